#include "app/contentarea.h"
#include "app/mainsettings.h"
#include "app/screenscaling.h"
#include "appfixture.h"
#include "store/table.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QTabWidget>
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

} // namespace
} // namespace holvane::test
