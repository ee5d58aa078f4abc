#include "app/contentarea.h"
#include "app/favouritesdialog.h"
#include "app/mainsettings.h"
#include "app/pageprint.h"
#include "app/pageregistration.h"
#include "app/screenscaling.h"
#include "app/tfrmmsg.h"
#include "appfixture.h"
#include "pdfreading.h"
#include "query/tfrm_cxjg.h"
#include "query/tfrm_cxls.h"
#include "query/tfrm_find.h"
#include "query/tfrm_search.h"
#include "store/table.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>

namespace holvane::test {
namespace {

namespace fs = std::filesystem;

// One run of the program on the fixture's AppDir, keeping its settings in
// the config folder of a temporary HOME: a context and a main window, shown.
struct ProgramRun {
    ProgramRun(
        const fs::path &appDir, const fs::path &aliases, app::MessageService &messages, app::DesktopService &desktop)
    {
        const app::ProgramFolders folders { appDir, appDir, appDir, app::userConfigFolder() };
        fs::create_directories(folders.config);
        context = std::make_unique<app::AppContext>(folders, messages, desktop, aliases);
        context->splashWaitMs = 0;
        form = std::make_unique<app::TMainForm>(*context);
        form->showAtStart();
        QApplication::processEvents();
    }
    ~ProgramRun()
    {
        form.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        context.reset();
    }
    template<typename T> T *find(const char *name) { return form->findChild<T *>(QString::fromLatin1(name)); }
    void selectNode(long long cid)
    {
        ASSERT_TRUE(form->openCatalogueNode(cid));
        QApplication::processEvents();
    }
    // The user quits: the window closes and keeps its settings.
    void quit()
    {
        form->close();
        QApplication::processEvents();
    }
    QString title() { return find<QLabel>("Lbl_title")->text(); }
    QMenu *favouritesMenu() { return find<QMenu>("N_favourites"); }
    // The favourites listed in the "收藏" menu, in order.
    std::vector<QAction *> favouriteItems()
    {
        std::vector<QAction *> items;
        for (QAction *item : favouritesMenu()->actions())
            if (item->property("favourite").isValid())
                items.push_back(item);
        return items;
    }
    QStringList favouriteNames()
    {
        QStringList names;
        for (QAction *item : favouriteItems())
            names << item->text();
        return names;
    }

    std::unique_ptr<app::AppContext> context;
    std::unique_ptr<app::TMainForm> form;
};

class DesktopRuns : public AppFixture {
protected:
    DesktopRuns()
        : m_home(qgetenv("HOME"))
        , m_configHome(qgetenv("XDG_CONFIG_HOME"))
    {
        fs::create_directories(temp / "home");
        qputenv("HOME", QByteArray::fromStdString((temp / "home").string()));
        qunsetenv("XDG_CONFIG_HOME");
    }
    ~DesktopRuns() override
    {
        qputenv("HOME", m_home);
        if (m_configHome.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_configHome);
    }
    std::unique_ptr<ProgramRun> start()
    {
        return std::make_unique<ProgramRun>(appDir, temp / "aliases.conf", messages, desktop);
    }
    fs::path configFile() { return temp / "home" / ".config" / "holvane" / "holvane.conf"; }

private:
    QByteArray m_home;
    QByteArray m_configHome;
};

TEST_F(DesktopRuns, TheNextRunRestoresPlaceSplittersTabFontAndPage)
{
    int lowerHeight = 0;
    {
        auto run = start();
        run->form->resize(900, 650);
        run->form->move(40, 30);
        QApplication::processEvents();
        auto *navigator = run->find<QSplitter>("Splitter1");
        navigator->setSizes({ 300, navigator->width() - 300 - navigator->handleWidth() });
        run->selectNode(21); // a text page with a memo: the lower panes show
        // The user drags Splitter2 to give the lower panes 180 pixels.
        auto *lower = run->find<QSplitter>("Splitter2");
        lower->setSizes({ lower->height() - 180, 180 });
        emit lower->splitterMoved(lower->height() - 180, 1);
        lowerHeight = lower->sizes().value(1);
        run->find<QTabWidget>("PageControl")->setCurrentIndex(1);
        QMenu *fontMenu = run->find<QMenu>("PM_Tree")->actions().value(0)->menu();
        fontMenu->actions().value(0)->trigger(); // "大": 18 points
        run->quit();
    }
    ASSERT_TRUE(fs::exists(configFile()));
    EXPECT_FALSE(fs::exists(appDir / "holvane.conf"));

    auto run = start();
    EXPECT_EQ(run->form->size(), QSize(900, 650));
    EXPECT_EQ(run->find<QSplitter>("Splitter1")->sizes().value(0), 300);
    EXPECT_EQ(run->find<QTabWidget>("PageControl")->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(run->find<QTreeView>("m_tree")->font().pointSizeF(), 18 * app::programScale());
    EXPECT_EQ(run->title(), QStringLiteral("1.1 夹具的组成"));
    EXPECT_EQ(run->form->currentPageName(), QStringLiteral("Txt_show"));
    EXPECT_EQ(run->find<QSplitter>("Splitter2")->sizes().value(1), lowerHeight);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DesktopRuns, ALastPageNoLongerInTheCatalogueLeavesTheCover)
{
    {
        auto run = start();
        run->selectNode(23);
        EXPECT_EQ(run->title(), QStringLiteral("1.3 定位简图"));
        run->quit();
    }
    setNodeField(23, "CID", "9923");
    auto run = start();
    EXPECT_EQ(run->form->currentPageName(), QStringLiteral("Cover"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DesktopRuns, AFirstRunWithoutSettingsStartsMaximisedOnTheCover)
{
    auto run = start();
    EXPECT_TRUE(run->form->isMaximized());
    EXPECT_EQ(run->form->currentPageName(), QStringLiteral("Cover"));
}

TEST_F(DesktopRuns, FavouritesAreAddedOpenedOrganisedAndKeptAcrossRuns)
{
    {
        auto run = start();
        run->selectNode(21);
        run->find<QAction>("N_addFavourite")->trigger();
        run->selectNode(23);
        run->find<QAction>("N_addFavourite")->trigger();
        run->find<QAction>("N_addFavourite")->trigger(); // listed once only
        EXPECT_EQ(
            run->favouriteNames(), (QStringList { QStringLiteral("1.1 夹具的组成"), QStringLiteral("1.3 定位简图") }));
        run->quit();
    }
    {
        auto run = start();
        ASSERT_EQ(run->favouriteItems().size(), 2u);
        run->selectNode(22);
        const std::vector<long long> before = historyIds();
        run->favouriteItems()[0]->trigger();
        QApplication::processEvents();
        // As a catalogue click: the page opens and joins the history.
        EXPECT_EQ(run->title(), QStringLiteral("1.1 夹具的组成"));
        EXPECT_EQ(run->form->currentPageName(), QStringLiteral("Txt_show"));
        EXPECT_EQ(historyIds().size(), before.size() + 1);
        EXPECT_EQ(historyIds().back(), 21);

        run->find<QAction>("N_organiseFavourites")->trigger();
        auto *dialog = run->find<app::FavouritesDialog>("FavouritesDialog");
        ASSERT_NE(dialog, nullptr);
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("favouriteList"));
        list->item(0)->setText(QStringLiteral("常用：夹具组成"));
        list->setCurrentRow(1);
        dialog->findChild<QPushButton *>(QStringLiteral("removeButton"))->click();
        EXPECT_EQ(run->favouriteNames(), (QStringList { QStringLiteral("常用：夹具组成") }));
        dialog->findChild<QPushButton *>(QStringLiteral("closeButton"))->click();
        run->quit();
    }
    auto run = start();
    EXPECT_EQ(run->favouriteNames(), (QStringList { QStringLiteral("常用：夹具组成") }));
    run->selectNode(22);
    run->find<QAction>("N_removeFavourite")->trigger(); // 22 is no favourite
    EXPECT_EQ(run->favouriteItems().size(), 1u);
    run->favouriteItems()[0]->trigger();
    QApplication::processEvents();
    EXPECT_EQ(run->title(), QStringLiteral("1.1 夹具的组成"));
    run->find<QAction>("N_removeFavourite")->trigger();
    EXPECT_TRUE(run->favouriteItems().empty());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DesktopRuns, AFavouriteNoLongerInTheCatalogueIsReportedAndTheCoverIsNoFavourite)
{
    {
        auto run = start();
        run->find<QAction>("N_addFavourite")->trigger(); // the cover
        EXPECT_EQ(messages.texts(), (std::vector<QString> { QStringLiteral("请先打开要收藏的页面。") }));
        EXPECT_TRUE(run->favouriteItems().empty());
        run->selectNode(23);
        run->find<QAction>("N_addFavourite")->trigger();
        run->quit();
    }
    setNodeField(23, "CID", "9923");
    auto run = start();
    ASSERT_EQ(run->favouriteItems().size(), 1u);
    run->favouriteItems()[0]->trigger();
    QApplication::processEvents();
    EXPECT_EQ(messages.texts().back(), QStringLiteral("收藏的页面“1.3 定位简图”已不在目录中。"));
    EXPECT_EQ(run->form->currentPageName(), QStringLiteral("Cover"));
}

// Keys are pressed on the active main window, as a user does.
class DesktopKeys : public AppFixture {
protected:
    void activate(QWidget &target)
    {
        target.show();
        target.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&target));
    }
    void press(QWidget &target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&target, key, modifiers);
        QApplication::processEvents();
    }
    QString title() { return find<QLabel>("Lbl_title")->text(); }
    // The menu item of a command, found under the main window's menu bar.
    QAction *menuItem(const QString &caption)
    {
        for (QMenu *menu : window().menuBar()->findChildren<QMenu *>())
            for (QAction *item : menu->actions())
                if (item->text() == caption)
                    return item;
        return nullptr;
    }
};

TEST_F(DesktopKeys, EachKeyIsShownInItsMenuItem)
{
    const struct {
        const char *caption;
        QKeySequence keys;
    } cases[] = {
        { "上一页", QKeySequence(QStringLiteral("Alt+Left")) },
        { "下一页", QKeySequence(QStringLiteral("Alt+Right")) },
        { "教程", QKeySequence(QStringLiteral("F1")) },
        { "添加收藏", QKeySequence(QStringLiteral("Ctrl+D")) },
        { "打印...", QKeySequence(QStringLiteral("Ctrl+P")) },
    };
    for (const auto &c : cases) {
        QAction *item = menuItem(QString::fromUtf8(c.caption));
        ASSERT_NE(item, nullptr) << c.caption;
        EXPECT_EQ(item->shortcut(), c.keys) << c.caption;
    }
}

TEST_F(DesktopKeys, AltArrowsStepBackAndForward)
{
    activate(window());
    selectNode(21);
    selectNode(22);
    press(window(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(title(), QStringLiteral("1.1 夹具的组成"));
    press(window(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(title(), QStringLiteral("1.2 夹紧力曲线"));
    // They work with the toolbar hidden too.
    window().findChild<QAction *>(QStringLiteral("N_toolbar"))->trigger();
    press(window(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(title(), QStringLiteral("1.1 夹具的组成"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(DesktopKeys, F1OpensTheHelpAndCtrlDKeepsThePage)
{
    activate(window());
    press(window(), Qt::Key_F1);
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(
        desktop.opened[0].toLocalFile().toStdString(), (appDir / "help" / fs::u8path("帮助文档.html")).u8string());

    selectNode(23);
    press(window(), Qt::Key_D, Qt::ControlModifier);
    QMenu *favourites = find<QMenu>("N_favourites");
    EXPECT_EQ(favourites->actions().last()->text(), QStringLiteral("1.3 定位简图"));
}

TEST_F(DesktopKeys, TheEditKeysStillWork)
{
    activate(window());
    auto *edit = find<QLineEdit>("s_Index");
    find<QTabWidget>("PageControl")->setCurrentIndex(1);
    edit->setText(QStringLiteral("夹紧力"));
    edit->setFocus();
    QApplication::processEvents();
    press(*edit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("夹紧力"));
    press(*edit, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(edit->text().isEmpty());
    press(*edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), QStringLiteral("夹紧力"));
}

// The secondary windows belong to the main window: above it only (no
// stay-on-top over other programs), minimised with it, and Esc closes them.
TEST_F(DesktopKeys, SecondaryWindowsBelongToTheMainWindowAndEscCloses)
{
    window();
    const struct {
        const char *name;
        std::function<QWidget *(app::AppContext &, QWidget *)> make;
    } cases[] = {
        { "查询结果", [](app::AppContext &c, QWidget *o) { return new query::Tfrm_cxjg(c, o); } },
        { "结果历史", [](app::AppContext &c, QWidget *o) { return new query::Tfrm_cxls(c, o); } },
        { "数据查询", [](app::AppContext &c, QWidget *o) { return new query::Tfrm_find(c, o); } },
        { "数据搜索", [](app::AppContext &c, QWidget *o) { return new query::Tfrm_search(c, o); } },
        { "消息", [](app::AppContext &, QWidget *o) { return new app::Tfrmmsg(o); } },
    };
    for (const auto &c : cases) {
        QWidget *secondary = c.make(context(), &window());
        EXPECT_EQ(secondary->parentWidget(), &window()) << c.name;
        EXPECT_TRUE(secondary->isWindow()) << c.name;
        EXPECT_FALSE(secondary->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << c.name;
        activate(*secondary);
        press(*secondary, Qt::Key_Escape);
        EXPECT_FALSE(secondary->isVisible()) << c.name;
        delete secondary;
    }
}

// The printed page is read back with poppler's tools (pdfreading.h).
// HOLVANE_PRINT_OUT names a folder to keep the PDF and the rendered first
// page in, for looking at them.
class PagePrinting : public DesktopKeys { };

TEST_F(PagePrinting, TheTextPageBecomesAPdfWithSelectableChineseText)
{
    selectNode(21);
    std::function<void(QPrinter &)> paint;
    ASSERT_TRUE(window().printablePage(paint));
    const QString pdf = QString::fromStdString((temp / "page.pdf").u8string());
    ASSERT_TRUE(app::exportPdf(paint, pdf, title()));

    EXPECT_TRUE(
        runTool(QStringLiteral("pdfinfo"), { pdf }).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("夹具的组成"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("夹具由定位元件、夹紧装置和夹具体组成。"))) << text.toStdString();

    const QString png = QString::fromStdString((temp / "page").u8string());
    runTool(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
            QStringLiteral("1"), QStringLiteral("-png"), pdf, png });
    const QImage first(png + QStringLiteral("-1.png"));
    ASSERT_FALSE(first.isNull());
    int inked = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            inked += qGray(first.pixel(x, y)) < 128;
    EXPECT_GT(inked, 100);
    if (const QString keep = qEnvironmentVariable("HOLVANE_PRINT_OUT"); !keep.isEmpty()) {
        QFile::copy(pdf, keep + QStringLiteral("/text-page.pdf"));
        QFile::copy(png + QStringLiteral("-1.png"), keep + QStringLiteral("/text-page-1.png"));
    }
}

TEST_F(PagePrinting, CtrlPOpensThePreviewAndAPageThatDoesNotPrintIsReported)
{
    activate(window());
    press(window(), Qt::Key_P, Qt::ControlModifier); // the cover
    EXPECT_EQ(messages.texts(), (std::vector<QString> { QStringLiteral("这一页暂不能打印。") }));
    EXPECT_EQ(find<QPrintPreviewDialog>("PagePreview"), nullptr);
    selectNode(21);
    press(window(), Qt::Key_P, Qt::ControlModifier);
    auto *preview = find<QPrintPreviewDialog>("PagePreview");
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    EXPECT_NE(preview->findChild<QAction *>(QStringLiteral("exportPdf")), nullptr);
    preview->close();
}

// A table of `rows` rows and `columns` columns, each cell naming its place.
std::unique_ptr<QStandardItemModel> numberedTable(int rows, int columns)
{
    auto table = std::make_unique<QStandardItemModel>(rows, columns);
    for (int column = 0; column < columns; ++column)
        table->setHorizontalHeaderItem(column, new QStandardItem(QStringLiteral("列名%1").arg(column + 1)));
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            table->setItem(row, column, new QStandardItem(QStringLiteral("r%1c%2").arg(row + 1).arg(column + 1)));
    return table;
}

TEST_F(PagePrinting, ALongTableRepeatsItsHeaderOnEveryPageAndAWideOneLiesLandscape)
{
    const struct {
        int rows, columns;
        bool landscape;
    } cases[] = { { 1534, 3, false }, { 40, 14, true } };
    for (const auto &c : cases) {
        const auto table = numberedTable(c.rows, c.columns);
        const QString pdf = QString::fromStdString((temp / "table.pdf").u8string());
        QFile::remove(pdf);
        ASSERT_TRUE(
            app::exportPdf([&](QPrinter &printer) { app::printTable(*table, QStringLiteral("定位销尺寸"), printer); },
                pdf, QStringLiteral("定位销尺寸")));
        const QString info = runTool(QStringLiteral("pdfinfo"), { pdf });
        const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        ASSERT_TRUE(pages.hasMatch());
        const int pageCount = pages.captured(1).toInt();
        const QRegularExpressionMatch size
            = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
        ASSERT_TRUE(size.hasMatch());
        EXPECT_EQ(size.captured(1).toDouble() > size.captured(2).toDouble(), c.landscape) << c.columns;

        const QString text = pdfText(pdf);
        EXPECT_EQ(text.count(QStringLiteral("定位销尺寸")), 1);
        const QString lastHeading = QStringLiteral("列名%1").arg(c.columns);
        EXPECT_EQ(text.count(lastHeading), pageCount) << "the header on every page";
        EXPECT_TRUE(text.contains(QStringLiteral("r1c1")));
        EXPECT_TRUE(text.contains(QStringLiteral("r%1c%2").arg(c.rows).arg(c.columns)));
        if (c.rows > 1000)
            EXPECT_GT(pageCount, 20);
        if (const QString keep = qEnvironmentVariable("HOLVANE_PRINT_OUT"); !keep.isEmpty()) {
            const QString name = keep + QStringLiteral("/table-%1x%2").arg(c.rows).arg(c.columns);
            QFile::copy(pdf, name + QStringLiteral(".pdf"));
            runTool(QStringLiteral("pdftoppm"),
                { QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"),
                    QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf, name });
        }
    }
}

TEST_F(PagePrinting, TheTablePageShownPrintsItsRows)
{
    app::registerPages(context());
    selectNode(31);
    ASSERT_EQ(window().currentPageName(), QStringLiteral("Pic_Dbgrid"));
    std::function<void(QPrinter &)> paint;
    ASSERT_TRUE(window().printablePage(paint));
    const QString pdf = QString::fromStdString((temp / "page.pdf").u8string());
    ASSERT_TRUE(app::exportPdf(paint, pdf, title()));
    const QString text = pdfText(pdf);
    const auto *grid = window().tableFrame()->findChild<QTableView *>();
    const QAbstractItemModel *shown = grid->model();
    ASSERT_GT(shown->rowCount(), 0);
    EXPECT_TRUE(text.contains(title()));
    EXPECT_TRUE(text.contains(shown->headerData(0, Qt::Horizontal).toString()));
    EXPECT_TRUE(text.contains(shown->index(shown->rowCount() - 1, 0).data().toString()));
}

// The record-card and curve pages print as they show, under their title.
TEST_F(PagePrinting, TheCardAndCurvePagesPrintAsTheyShow)
{
    app::registerPages(context());
    const struct {
        int node;
        const char *page;
    } cases[] = { { 33, "tbl_dbctrl" }, { 22, "Cuver_show" } };
    for (const auto &c : cases) {
        selectNode(c.node);
        ASSERT_EQ(window().currentPageName(), QString::fromLatin1(c.page));
        std::function<void(QPrinter &)> paint;
        ASSERT_TRUE(window().printablePage(paint)) << c.page;
        const QString pdf = QString::fromStdString((temp / (std::string(c.page) + ".pdf")).u8string());
        ASSERT_TRUE(app::exportPdf(paint, pdf, title()));
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(title().normalized(QString::NormalizationForm_KC))) << c.page;
        const QString png = QString::fromStdString((temp / c.page).u8string());
        runTool(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"),
                QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf, png });
        const QImage first(png + QStringLiteral("-1.png"));
        ASSERT_FALSE(first.isNull());
        int inked = 0;
        for (int y = 0; y < first.height(); ++y)
            for (int x = 0; x < first.width(); ++x)
                inked += qGray(first.pixel(x, y)) < 128;
        EXPECT_GT(inked, 100) << c.page;
        if (const QString keep = qEnvironmentVariable("HOLVANE_PRINT_OUT"); !keep.isEmpty()) {
            QFile::copy(pdf, keep + QStringLiteral("/%1.pdf").arg(QString::fromLatin1(c.page)));
            QFile::copy(
                png + QStringLiteral("-1.png"), keep + QStringLiteral("/%1-1.png").arg(QString::fromLatin1(c.page)));
        }
    }
    EXPECT_TRUE(messages.messages().empty());
}

} // namespace
} // namespace holvane::test
