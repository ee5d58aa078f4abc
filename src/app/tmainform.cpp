#include "app/tmainform.h"

#include "app/appcontext.h"
#include "app/apperror.h"
#include "app/calculatorkeys.h"
#include "app/cellfind.h"
#include "app/contentarea.h"
#include "app/contentfetch.h"
#include "app/data/datasource.h"
#include "app/data/dbmemo.h"
#include "app/data/treemodel.h"
#include "app/desktopservice.h"
#include "app/errorguard.h"
#include "app/findbar.h"
#include "app/fontsetup.h"
#include "app/historywriter.h"
#include "app/maincommands.h"
#include "app/mainnavigator.h"
#include "app/mainsettings.h"
#include "app/messageservice.h"
#include "app/pagecode.h"
#include "app/pageprint.h"
#include "app/pictures.h"
#include "app/picturesurface.h"
#include "app/placeholderwindow.h"
#include "app/printablewindow.h"
#include "app/revealmatch.h"
#include "app/screenscaling.h"
#include "app/startup.h"
#include "app/taboutbox.h"
#include "app/textfind.h"
#include "app/webbrowser.h"
#include "search/searchindex.h"
#include "search/searchpaths.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <chrono>
#include <thread>

namespace holvane::app {

namespace fs = std::filesystem;

namespace {

// The window's size as laid out for a 1024 x 768 screen, before maximising.
constexpr QSize kDesignSize(1024, 738);
constexpr int kNavigatorWidth = 229;

const char *const kCalculatorFailed = "应用程序有误，请重新启动程序";
const char *const kPictureHint = "双击放大图形";

void fillWith(QWidget *host, QWidget *child)
{
    if (!host->layout()) {
        auto *layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    host->layout()->addWidget(child);
}

std::string recordText(const store::Cursor &cursor, const char *field)
{
    return cursor.value(field).isNull() ? std::string() : cursor.text(field);
}

} // namespace

TMainForm::TMainForm(AppContext &context, QWidget *parent) : QMainWindow(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    setFont(songtiFont(16));
    m_ctx.windows.mainForm = this;
    m_historyWriter = std::make_unique<HistoryWriter>(m_history, m_ctx.messages());
    buildLayout();
    resize(kDesignSize);
    FormCreate();
    restoreSettings();
}

TMainForm::~TMainForm()
{
    m_historyWriter->flush();
    closeCalculator();
    delete m_tableFrame.data();
    delete m_cardFrame.data();
    delete m_curveFrame.data();
    delete m_dsTree;
    m_dsTree = nullptr;
}

void TMainForm::guard(const std::function<void()> &work)
{
    guarded(m_ctx.messages(), work);
}

// ---- composition --------------------------------------------------------

void TMainForm::buildLayout()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainClient"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_commands = new MainCommands(*this);
    layout->addWidget(m_commands->buildToolArea());
    Splitter1 = new QSplitter(Qt::Horizontal, central);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    PageControl = new MainNavigator(m_ctx.messages(), Splitter1);
    m_tree = PageControl->tree();
    m_content = new ContentArea(Splitter1);
    Splitter1->addWidget(PageControl);
    Splitter1->addWidget(m_content);
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    const int navigator = std::max(scaled(kNavigatorWidth), PageControl->minimumWidth());
    Splitter1->setSizes({navigator, scaled(kDesignSize.width()) - navigator});
    layout->addWidget(Splitter1, 1);
    setCentralWidget(central);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    m_statusPanel = new QLabel(StatusBar1);
    m_statusPanel->setObjectName(QStringLiteral("StatusPanel"));
    m_statusPanel->setMinimumWidth(50);
    StatusBar1->addWidget(m_statusPanel, 1);
    setStatusBar(StatusBar1);

    m_commands->buildMenu(StatusBar1, PageControl);
    m_commands->buildEditShortcuts();

    WebBrowser *browser = m_content->WebBrowser1;
    browser->setBeforeNavigate([this](const QString &address) { beforeNavigate(address); });
    browser->setOpenWeb([this](const QUrl &address) { m_ctx.desktop().openUrl(address); });
    m_textFind = new TextFind(*browser);
    m_content->onPaneDoubleClick = [this] { togglePictureEnlarged(); };
    PageControl->openRecord = [this](store::Cursor &record) { openListedRecord(record); };
    PageControl->openHit = [this](const search::Hit &hit) { openSearchHit(hit); };
    PageControl->setSearchIndexFile(search::indexFile(m_ctx.appDir()));
    connect(PageControl, &QTabWidget::currentChanged, this, [this] { bindMemoToTab(); });
    wireCatalogue();
}

void TMainForm::wireCatalogue()
{
    m_dsTree = new DataSource;
    m_dsTree->setObjectName(QStringLiteral("ds_TTree"));
    // The memo follows the record before the page opens, so ShowPage sees
    // the node's memo when it lays out the panes.
    m_content->DBMemo1->bind(m_dsTree, QStringLiteral("CMemo"));
    m_dsTree->addListener([this] { openCatalogueRecord(); });
    m_dsTree->addListener([this] { followTreeToRecord(); });

    m_treeModel = new TreeModel("CID", "ParentID", "CName", this);
    m_tree->setModel(m_treeModel);
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (!current.isValid())
                    return;
                if (!m_syncingTree)
                    guard([&] { m_tree_table.moveTo(m_treeModel->positionOf(current)); });
                // Showing the node opens its ancestors; they are not selected
                // on the way. The selected node expands by itself.
                const bool quiet = std::exchange(m_quietExpand, true);
                m_tree->scrollTo(current);
                m_tree->expand(current);
                m_quietExpand = quiet;
            });
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex &index) {
        // The expanded node becomes the selected one, which opens its page.
        TreeFollow = true;
        if (m_quietExpand || m_tree->currentIndex() == index)
            return;
        m_tree->setCurrentIndex(index);
    });
    connect(m_tree, &QTreeView::doubleClicked, this, [this] { reopenCatalogueNode(); });
}

QTreeView *TMainForm::m_treeView() const
{
    return m_tree;
}

IndexQuery &TMainForm::Q_tree()
{
    return PageControl->indexQuery();
}

store::Query &TMainForm::QF_tree()
{
    return PageControl->searchQuery();
}

// ---- form events --------------------------------------------------------

void TMainForm::FormCreate()
{
    ScreenScaling(*this);
    guard([this] {
        registerProgramAliases(m_ctx);
        m_tree_table.setAlias(m_ctx.aliases(), "jMYDB", "VTree.DB");
        m_history.setAlias(m_ctx.aliases(), "jMydb", "History.DB");
        m_history.setExclusive(true);
        m_history.setRelaxedDurability(true);
    });
    m_workBitmap = QImage();
    m_zoomBitmap = QImage();
    if (m_ctx.splashWaitMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_ctx.splashWaitMs));
    guard([this] { emptyHistory(m_ctx.aliases()); });
}

void TMainForm::FormShow()
{
    FrameGuard = true;
    guard([this] {
        m_tree_table.open();
        m_tree_table.first();
        m_dsTree->setCursor(&m_tree_table);
        m_treeModel->setCursor(&m_tree_table);
    });
    // A catalogue that did not open has been reported once already.
    guard([this] {
        if (!m_tree_table.isOpen())
            return;
        PageControl->openQueries(m_ctx.aliases().directory("jMydb"));
    });
    m_content->restorePicturePane();
    TreeFollow = true;
    guard([this] { ShowPage(pagecode::Cover); });
    // The page shown last opens again; a node no longer in the catalogue
    // leaves the cover.
    if (m_restoredPage != 0)
        guard([this] { openCatalogueNode(std::exchange(m_restoredPage, 0)); });
}

void TMainForm::restoreSettings()
{
    const MainSettings settings = readMainSettings(settingsFile(m_ctx.folders()));
    if (!settings.geometry.isEmpty())
        m_placeRestored = restoreGeometry(settings.geometry);
    if (!settings.windowState.isEmpty())
        restoreState(settings.windowState);
    if (settings.navigatorSplit.size() == 2 && settings.navigatorSplit[0] > 0 && settings.navigatorSplit[1] > 0)
        Splitter1->setSizes(settings.navigatorSplit);
    m_content->setUserSplit(settings.lowerHeight, settings.memoShare);
    if (settings.navigatorTab < PageControl->count())
        PageControl->setCurrentIndex(settings.navigatorTab);
    if (settings.treeFontPoints > 0) {
        QFont font = m_tree->font();
        font.setPointSizeF(settings.treeFontPoints);
        m_tree->setFont(font);
    }
    m_content->WebBrowser1->setTextZoom(validTextZoom(settings.textZoom));
    m_restoredPage = settings.lastPage;
}

void TMainForm::saveSettings() const
{
    MainSettings settings;
    settings.geometry = saveGeometry();
    settings.windowState = saveState();
    settings.navigatorSplit = Splitter1->sizes();
    settings.lowerHeight = m_content->userLowerHeight();
    settings.memoShare = m_content->userMemoShare();
    settings.navigatorTab = PageControl->currentIndex();
    settings.treeFontPoints = m_tree->font().pointSizeF();
    settings.lastPage = m_shownNode;
    settings.textZoom = m_content->WebBrowser1->textZoom();
    writeMainSettings(settingsFile(m_ctx.folders()), settings);
}

void TMainForm::showAtStart()
{
    if (m_placeRestored)
        show();
    else
        showMaximized();
}

bool TMainForm::openCatalogueNode(long long cid)
{
    if (!m_tree_table.isOpen())
        return false;
    const int field = m_tree_table.fieldIndex("CID");
    if (field < 0)
        return false;
    for (int position = 0; position < m_tree_table.recordCount(); ++position) {
        if (m_tree_table.valueAt(position, field) != store::Value(static_cast<std::int64_t>(cid)))
            continue;
        TreeFollow = true;
        const QModelIndex node = m_treeModel->indexOfPosition(position);
        if (node.isValid() && node != m_tree->currentIndex())
            m_tree->setCurrentIndex(node);
        else
            openCatalogueRecord();
        return true;
    }
    return false;
}

void TMainForm::noteShownNode(const store::Cursor &record)
{
    const store::Value &cid = record.value("CID");
    m_shownNode = cid.isInteger() ? cid.integer() : 0;
    m_shownNodeName = QString::fromStdString(recordText(record, "CName"));
}

void TMainForm::FormClose()
{
    guard([this] { saveSettings(); });
    m_historyWriter->flush();
    if (m_calculator && (CalcState >= 12 && CalcState <= 15))
        closeCalculator();
    m_workBitmap = QImage();
    m_zoomBitmap = QImage();
    m_dsTree->setCursor(nullptr);
    m_treeModel->setCursor(nullptr);
    m_tree_table.close();
    PageControl->closeQueries();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
    QApplication::quit();
}

// ---- catalogue ----------------------------------------------------------

void TMainForm::openCatalogueRecord()
{
    if (TreeFollow && m_tree_table.isOpen() && m_tree_table.recNo() >= 0) {
        PageContext &page = m_ctx.page;
        page.ContentKey.clear();
        page.PictureKey.clear();
        page.ContentKey = QString::fromStdString(recordText(m_tree_table, "Ctable"));
        page.PictureKey = QString::fromStdString(recordText(m_tree_table, "Cimage"));
        const store::Value &order = m_tree_table.value("COrder");
        page.NodeOrder = order.isInteger() ? static_cast<int>(order.integer()) : 0;
        const std::string frame = recordText(m_tree_table, "CFrame");
        noteShownNode(m_tree_table);
        if (frame.empty()) {
            ShowPage(pagecode::Cover);
        } else {
            const int code = pageCodeFromText(frame);
            page.Title = QString::fromStdString(recordText(m_tree_table, "CName"));
            ShowPage(code);
            m_historyWriter->add(m_tree_table);
        }
    }
    m_content->restorePicturePane();
}

void TMainForm::followTreeToRecord()
{
    if (!m_tree_table.isOpen() || m_treeModel->rowCount() == 0)
        return;
    const QModelIndex node = m_treeModel->indexOfPosition(m_tree_table.recNo());
    if (!node.isValid() || node == m_tree->currentIndex())
        return;
    m_syncingTree = true;
    m_tree->setCurrentIndex(node);
    m_syncingTree = false;
}

void TMainForm::reopenCatalogueNode()
{
    guard([this] { openCatalogueRecord(); });
}

void TMainForm::toggleCatalogueBranch()
{
    const QModelIndex node = m_tree->currentIndex();
    if (!node.isValid())
        return;
    QAction *action = m_commands->TB_hide_ml->defaultAction();
    if (action->text() == QStringLiteral("隐藏目录")) {
        std::function<void(const QModelIndex &)> collapse = [&](const QModelIndex &index) {
            for (int row = 0; row < m_treeModel->rowCount(index); ++row)
                collapse(m_treeModel->index(row, 0, index));
            m_tree->collapse(index);
        };
        collapse(node);
        action->setText(QStringLiteral("展开目录"));
    } else {
        m_quietExpand = true;
        m_tree->expandRecursively(node);
        m_quietExpand = false;
        action->setText(QStringLiteral("隐藏目录"));
    }
}

// ---- navigation history and address box ---------------------------------

void TMainForm::nextPage()
{
    m_historyWriter->flush();
    if (!m_history.isOpen())
        m_history.open();
    m_history.next();
    if (m_history.eof())
        return;
    showHistoryRecord();
}

void TMainForm::previousPage()
{
    m_historyWriter->flush();
    if (!m_history.isOpen()) {
        m_history.open();
        m_history.last();
    }
    m_history.prior();
    if (m_history.bof())
        return;
    showHistoryRecord();
}

void TMainForm::showHistoryRecord()
{
    // The memo pane shows the memo of the page stepped to, not the
    // catalogue's current record.
    m_content->DBMemo1->showText(QString::fromStdString(recordText(m_history, "CMemo")));
    openRecordPage(m_history);
}

void TMainForm::openRecordPage(const store::Cursor &record)
{
    PageContext &page = m_ctx.page;
    page.ContentKey = QString::fromStdString(recordText(record, "Ctable"));
    page.PictureKey = QString::fromStdString(recordText(record, "Cimage"));
    // A table page's value pick reads the key columns of its own node.
    const store::Value &order = record.value("COrder");
    page.NodeOrder = order.isInteger() ? static_cast<int>(order.integer()) : 0;
    const std::string frame = recordText(record, "CFrame");
    noteShownNode(record);
    if (frame.empty()) {
        ShowPage(pagecode::Cover);
        return;
    }
    page.Title = QString::fromStdString(recordText(record, "CName"));
    ShowPage(pageCodeFromText(frame));
}

void TMainForm::OpenAddress(const QString &text)
{
    m_content->hideLowerPanes();
    m_content->Pan_M->show();
    NavFromAddressBox = true;
    m_content->showNotebookPage("Txt_show");
    m_content->WebBrowser1->setSource(addressFromText(text));
    m_content->findBar->setTarget(findTarget());
}

void TMainForm::beforeNavigate(const QString &address)
{
    if (NavFromAddressBox) {
        NavFromAddressBox = false;
        QComboBox *URLs = m_commands->URLs;
        const int listed = URLs->findText(address, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (listed >= 0)
            URLs->removeItem(listed);
        URLs->insertItem(0, address);
    }
    m_commands->URLs->setEditText(address);
    m_statusPanel->setText(address);
}

// ---- index and keyword search --------------------------------------------

void TMainForm::openListedRecord(store::Cursor &record)
{
    if (!record.isOpen() || record.recNo() < 0)
        return;
    openRecordPage(record);
    if (!recordText(record, "CFrame").empty())
        m_historyWriter->add(record);
}

void TMainForm::openSearchHit(const search::Hit &hit)
{
    if (!openCatalogueNode(hit.cid))
        throw AppError("目录中没有“" + hit.title + "”一页，检索索引与目录不一致");
    // The memo pane follows the search tab's title list; a hit shows its
    // own page's memo, as a step through the history does.
    m_content->DBMemo1->showText(QString::fromStdString(recordText(m_tree_table, "CMemo")));
    const search::TextFolding *folding = PageControl->searchFolding();
    if (!folding)
        return;
    const std::vector<std::u32string> words = PageControl->searchWords();
    switch (hit.kind) {
    case search::Kind::Text:
        revealInText(*m_content->WebBrowser1, *folding, words);
        break;
    case search::Kind::TableRow:
        if (QTableView *grid = shownTableGrid())
            revealInGrid(*grid, *folding, words);
        break;
    default:
        break;
    }
}

void TMainForm::bindMemoToTab()
{
    DataSource *sources[] = {m_dsTree, PageControl->indexSource(), PageControl->searchSource()};
    const int tab = PageControl->currentIndex();
    if (tab >= 0 && tab < 3)
        m_content->DBMemo1->bind(sources[tab], QStringLiteral("CMemo"));
}

// ---- small windows --------------------------------------------------------

void TMainForm::showAbout()
{
    TAboutBox box(aboutPicture(), [this](const QString &address) { OpenAddress(address); }, this);
    box.exec();
}

// ---- printing -------------------------------------------------------------

bool TMainForm::printablePage(PrintPainter &paint, QString *why) const
{
    const QString title = m_content->Lbl_title->text();
    if (currentPageName() == QStringLiteral("showprg")) {
        const auto *window = dynamic_cast<const PrintableWindow *>(m_calculator.data());
        QString reason;
        if (window && window->printable(paint, reason))
            return true;
        if (why)
            *why = reason;
        return false;
    }
    if (currentPageName() == QStringLiteral("Pic_Dbgrid")) {
        const QTableView *grid = shownTableGrid();
        if (!grid)
            return false;
        const QAbstractItemModel *table = grid->model();
        paint = [table, title](QPrinter &printer) { printTable(*table, title, printer); };
        return true;
    }
    QWidget *drawn = nullptr;
    if (currentPageName() == QStringLiteral("tbl_dbctrl"))
        drawn = m_cardFrame;
    else if (currentPageName() == QStringLiteral("Cuver_show"))
        drawn = m_curveFrame;
    if (drawn) {
        QPointer<QWidget> page = drawn;
        paint = [page, title](QPrinter &printer) {
            if (page)
                printWidgetPage(*page, title, printer);
        };
        return true;
    }
    if (currentPageName() == QStringLiteral("Pic_show")) {
        const QImage picture = m_content->picturePage()->image();
        if (picture.isNull())
            return false;
        paint = [picture, title](QPrinter &printer) { printPicture(picture, title, printer); };
        return true;
    }
    if (currentPageName() != QStringLiteral("Txt_show"))
        return false;
    const QTextDocument *page = m_content->WebBrowser1->document();
    paint = [page, title](QPrinter &printer) { printTextPage(*page, title, printer); };
    return true;
}

void TMainForm::printCurrentPage()
{
    PrintPainter paint;
    QString why;
    if (!printablePage(paint, &why)) {
        m_ctx.messages().inform(
            why.isEmpty() ? QStringLiteral("这一页暂不能打印。") : why, QString::fromUtf8(kProgramTitle));
        return;
    }
    previewPrint(this, m_content->Lbl_title->text(), paint, m_ctx.messages());
}

// ---- finding and text zoom ----------------------------------------------

FindTarget *TMainForm::findTarget()
{
    if (currentPageName() == QStringLiteral("Txt_show"))
        return m_textFind;
    QTableView *grid = shownTableGrid();
    if (!grid)
        return nullptr;
    // Each table page has a grid of its own, and its finder with it.
    if (!m_cellFind || m_cellFind->parent() != grid)
        m_cellFind = new CellFind(*grid);
    return m_cellFind;
}

void TMainForm::findInPage()
{
    if (FindTarget *target = findTarget()) {
        m_content->findBar->open(target);
        return;
    }
    // A page without text to find in: the handbook's full-text search.
    if (auto *navigator = findChild<QAction *>(QStringLiteral("N_navigator")))
        navigator->setChecked(true);
    PageControl->startFullTextSearch();
}

void TMainForm::zoomText(int steps)
{
    if (currentPageName() != QStringLiteral("Txt_show"))
        return;
    WebBrowser *page = m_content->WebBrowser1;
    page->setTextZoom(steps == 0 ? 1.0 : steppedTextZoom(page->textZoom(), steps));
}

// ---- pictures -----------------------------------------------------------

void TMainForm::zoomIn()
{
    m_content->zoomIn();
}

void TMainForm::zoomOut()
{
    m_content->zoomOut();
}

void TMainForm::naturalSize()
{
    m_content->naturalSize();
}

void TMainForm::togglePictureEnlarged()
{
    const QString frame = m_tree_table.isOpen() && m_tree_table.recNo() >= 0
                              ? QString::fromStdString(recordText(m_tree_table, "CFrame")).trimmed()
                              : QString();
    m_content->togglePictureEnlarged(frame == QStringLiteral("212") || frame == QStringLiteral("312"));
}

void TMainForm::enlargePicture(const QImage &picture)
{
    m_workBitmap = picture;
    m_content->enlargePicture(picture);
}

PictureSurface *TMainForm::picturePane() const
{
    return m_content->picturePane();
}

PictureSurface *TMainForm::picturePage() const
{
    return m_content->picturePage();
}

bool TMainForm::pictureNormal() const
{
    return m_content->pictureNormal();
}

// ---- pages --------------------------------------------------------------

QString TMainForm::currentPageName() const
{
    return m_content->currentPageName();
}

QTableView *TMainForm::shownTableGrid() const
{
    if (currentPageName() != QStringLiteral("Pic_Dbgrid") || !m_tableFrame)
        return nullptr;
    auto *grid = m_tableFrame->findChild<QTableView *>(QStringLiteral("DBGrid1"));
    return grid && grid->model() ? grid : nullptr;
}

void TMainForm::showPicture(PictureSurface *surface, const QString &path)
{
    if (!QFileInfo::exists(path))
        return;
    QImage picture(path);
    if (picture.isNull())
        return;
    m_workBitmap = picture;
    surface->setImage(m_workBitmap);
    if (surface == m_content->picturePage()) {
        surface->naturalSize();
        surface->updateDragHint();
    }
}

void TMainForm::ShowPage(int code)
{
    PageContext &page = m_ctx.page;
    bool clearedFrameGuard = false;
    const auto finish = [&] {
        page.PageType = PageContext::kPageTypeIdle;
        page.PictureKey.clear();
        PageControl->setEnabled(true);
    };
    try {
        // Whichever way a page is opened, the picture pane is back in its place.
        m_content->restorePicturePane();
        m_content->Label3->setToolTip(QString::fromUtf8(kPictureHint));
        PageControl->setEnabled(false);
        page.PageType = code;

        for (PageFrame *frame : {m_tableFrame.data(), m_cardFrame.data()})
            if (frame)
                frame->closeTables();

        m_content->applyPaneLayout(page.PictureKey);
        if (!page.PictureKey.isEmpty()) {
            const fs::path fetched
                = FetchPicture(m_ctx.folders(), "imgi.dat", "img", "futu.bmp", "ft.bmp", page.PictureKey.toStdString());
            page.PictureKey = QString::fromStdString(fetched.u8string());
            showPicture(m_content->picturePane(), page.PictureKey);
        }

        m_content->Lbl_title->setText(page.Title);
        m_commands->enableTableQueries(false);

        const auto fetchCurve = [&] {
            if (!page.ContentKey.isEmpty())
                page.ContentKey = QString::fromStdString(FetchPicture(
                    m_ctx.folders(), "curvei.dat", "curve", "quxian.bmp", "qx.bmp", page.ContentKey.toStdString())
                                                             .u8string());
        };

        switch (code) {
        case pagecode::Cover:
            m_content->P_title->show();
            m_content->showNotebookPage("Cover");
            break;
        case pagecode::Curve:
            m_content->hideLowerPanes();
            m_content->P_title->show();
            fetchCurve();
            loadCurveFrame();
            m_content->showNotebookPage("Cuver_show");
            break;
        case pagecode::Text:
            showTextPage();
            break;
        case pagecode::Calculator:
            // A calculator needs the whole content area.
            m_content->hideLowerPanes();
            embedCalculator();
            break;
        case pagecode::Picture:
            fetchCurve();
            m_content->showNotebookPage("Pic_show");
            showPicture(m_content->picturePage(), page.ContentKey);
            break;
        case pagecode::EngineeringCalculator:
            openEngineeringCalculator();
            break;
        case pagecode::Table:
        case pagecode::TableAlt:
            m_commands->enableTableQueries(true);
            if (FrameGuard) {
                FrameGuard = false;
                clearedFrameGuard = true;
                m_content->P_title->show();
                if (!page.ContentKey.isEmpty()) {
                    m_content->showNotebookPage("Pic_Dbgrid");
                    rebuildFrame(m_tableFrame, code, m_content->Pan_tbl);
                }
                FrameGuard = true;
            }
            break;
        case pagecode::Cards:
        case pagecode::CardsAlt:
            if (FrameGuard) {
                FrameGuard = false;
                clearedFrameGuard = true;
                m_content->P_title->show();
                m_content->showNotebookPage("tbl_dbctrl");
                rebuildFrame(m_cardFrame, code, m_content->Pan_DBCtrl);
                FrameGuard = true;
            }
            break;
        default:
            // No page of its own: the title and the panes change, the page stays.
            break;
        }
    } catch (...) {
        if (clearedFrameGuard)
            FrameGuard = true;
        finish();
        throw;
    }
    finish();
    // An open find bar finds on the new page; a page without text closes it.
    if (m_content->findBar->isVisible()) {
        if (FindTarget *target = findTarget())
            m_content->findBar->setTarget(target);
        else
            m_content->findBar->closeBar();
    }
}

void TMainForm::rebuildFrame(QPointer<PageFrame> &frame, int code, QWidget *host)
{
    delete frame.data();
    const PageRegistry::FrameFactory *factory = m_ctx.pages().frame(code);
    if (!factory)
        return;
    frame = (*factory)(m_ctx, host);
    fillWith(host, frame);
    frame->show();
    frame->loadPage();
}

void TMainForm::loadCurveFrame()
{
    if (!m_curveFrame) {
        const PageRegistry::FrameFactory *factory = m_ctx.pages().frame(pagecode::Curve);
        if (!factory)
            return;
        m_curveFrame = (*factory)(m_ctx, m_content->Fram_curve1);
        m_curveFrame->setObjectName(QStringLiteral("m_content->Fram_curve1"));
        fillWith(m_content->Fram_curve1, m_curveFrame);
    }
    m_curveFrame->loadPage();
}

void TMainForm::showTextPage()
{
    m_content->P_title->show();
    m_content->showNotebookPage("Txt_show");
    PageContext &page = m_ctx.page;
    const fs::path htm = fetchTextPage(m_ctx.folders(), page.ContentKey.toStdString());
    page.ContentKey = QString::fromStdString(htm.u8string());
    if (fs::exists(htm)) {
        m_content->WebBrowser1->setSource(QUrl::fromLocalFile(page.ContentKey));
        // The same file name shows again after the folder was refilled.
        m_content->WebBrowser1->reload();
    } else {
        m_content->WebBrowser1->setHtml(QStringLiteral("<p>找不到文本页“%1”。</p>").arg(page.ContentKey.toHtmlEscaped()));
    }
}

void TMainForm::closeCalculator()
{
    QWidget *calculator = m_calculator;
    m_calculator = nullptr;
    CalcState = 0;
    if (!calculator)
        return;
    calculator->hide();
    calculator->deleteLater();
}

void TMainForm::embedCalculator()
{
    m_content->showNotebookPage("showprg");
    m_content->P_title->show();
    setEnabled(false);
    try {
        m_commands->enableReturnToCalculator();
        closeCalculator();
        for (const CalculatorKey &row : calculatorsForKey(m_ctx.page.ContentKey.toUtf8().constData())) {
            const PageRegistry::WindowFactory *factory = m_ctx.pages().calculator(row.window);
            QWidget *window = factory ? (*factory)(m_ctx, this)
                                      : new PlaceholderWindow(QString::fromLatin1(row.window),
                                                              QString::fromUtf8(row.title));
            // Closing the calculator by its own button ends it for good; the
            // pointer then empties and CalcState names no window.
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setParent(m_content->PPrg, Qt::Widget);
            m_content->PPrg->layout()->addWidget(window);
            window->show();
            window->raise();
            m_calculator = window;
            CalcState = row.code;
            connect(window, &QObject::destroyed, this, [this, window] {
                if (m_calculator.isNull() || m_calculator.data() == window) {
                    m_calculator = nullptr;
                    CalcState = 0;
                }
            });
        }
        CalcTitle = m_content->Lbl_title->text();
    } catch (...) {
        m_ctx.ShowMessageWindow(QString::fromUtf8(kCalculatorFailed));
    }
    setEnabled(true);
}

void TMainForm::returnToCalculator()
{
    m_content->showNotebookPage("showprg");
    m_content->P_title->show();
    m_content->Lbl_title->setText(CalcTitle);
    m_content->hideLowerPanes();
}

void TMainForm::openCalculatorFromMenu(const char *window)
{
    const CalculatorKey *row = calculatorByWindow(window);
    if (!row)
        return;
    PageContext &page = m_ctx.page;
    page.PictureKey.clear();
    m_content->DBMemo1->showText(QString());
    page.Title = QString::fromUtf8(row->title);
    page.ContentKey = QString::fromUtf8(row->key);
    guard([this] { ShowPage(pagecode::Calculator); });
}

QWidget *TMainForm::openEngineeringCalculator()
{
    const PageRegistry::WindowFactory *factory = m_ctx.pages().window(pagecode::EngineeringCalculator);
    QWidget *window = factory ? (*factory)(m_ctx, this)
                              : new PlaceholderWindow(QStringLiteral("jsform"), QStringLiteral("工程计算器"), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    sizeToContents(*window);
    window->show();
    return window;
}

} // namespace holvane::app
