#pragma once

#include "app/indexquery.h"
#include "app/pageframe.h"
#include "app/pageprint.h"
#include "store/query.h"
#include "store/table.h"

#include <QImage>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class QLabel;
class QSplitter;
class QStatusBar;
class QTableView;
class QTreeView;

namespace holvane::search {
struct Hit;
}

namespace holvane::app {

class AppContext;
class ContentArea;
class CellFind;
class DataSource;
class FindTarget;
class HistoryWriter;
class MainCommands;
class MainNavigator;
class PictureSurface;
class TextFind;
class TreeModel;

// The handbook's main window (form MainForm). It composes the commands
// (tool area, menu, shortcuts), the navigator (catalogue, index, search)
// and the content area (title bar, page notebook, memo and picture panes),
// and holds what joins them: the catalogue table, the navigation history
// and ShowPage, which every way of opening a page goes through.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(AppContext &context, QWidget *parent = nullptr);
    ~TMainForm() override;

    AppContext &context() { return m_ctx; }

    // Shows the page of a type code in the content area, with the memo and
    // picture panes under it. Errors propagate (the caller's error guard
    // shows them); the navigator, FrameGuard and PageType are restored first.
    void ShowPage(int code);
    // The catalogue's current record changed: open its page when TreeFollow.
    void openCatalogueRecord();
    // A double click on a catalogue node opens its page again.
    void reopenCatalogueNode();
    // "隐藏目录"/"展开目录": collapses or expands the selected branch.
    void toggleCatalogueBranch();
    // "返回计算": back to the embedded design calculator.
    void returnToCalculator();
    // A calculator menu item, by the calculator's window class name.
    void openCalculatorFromMenu(const char *window);
    // Opens the page of a record listed by the index or the search, and
    // adds it to the navigation history.
    void openListedRecord(store::Cursor &record);

    // "放大", "缩小" and "还原" for both pictures (toolbar and PopupMenu1).
    void zoomIn();
    void zoomOut();
    void naturalSize();
    // Enlarges the picture pane to the whole content area, or restores it.
    void togglePictureEnlarged();
    // For the record-card page: shows the picture in the picture pane and
    // enlarges the pane.
    void enlargePicture(const QImage &picture);
    PictureSurface *picturePane() const;
    PictureSurface *picturePage() const;
    bool pictureNormal() const;

    // "下一页" and "上一页": one step towards more recent or older pages of
    // the navigation history.
    void nextPage();
    void previousPage();
    // Shows an address in the text page, and lists it in the address box.
    void OpenAddress(const QString &text);
    // Every navigation of the text page, before it happens.
    void beforeNavigate(const QString &address);
    bool NavFromAddressBox = false;

    IndexQuery &Q_tree();
    store::Query &QF_tree();

    // Opens the page of a catalogue node as a click on it in the tree does;
    // false when the catalogue has no such node.
    bool openCatalogueNode(long long cid);
    // The catalogue node whose page was shown last (0: none) and its name.
    long long shownNode() const { return m_shownNode; }
    QString shownNodeName() const { return m_shownNodeName; }

    // Shows the window where the user left it, else maximised.
    void showAtStart();
    // Keeps the window's place, splitters, navigator tab, tree font and the
    // page shown for the next run; done when the window closes.
    void saveSettings() const;

    // "打印" (Ctrl+P): the print preview of the page shown, with "导出PDF".
    // The text, table, record-card, curve and picture pages print, and a
    // design calculator prints its report; the others (the cover, the
    // engineering calculator's page) do not, which is reported.
    void printCurrentPage();
    // The page shown, as printed; false for a page that does not print, with
    // `why` set when the page says why (a calculator with nothing computed).
    bool printablePage(PrintPainter &paint, QString *why = nullptr) const;

    // "查找" (Ctrl+F): the find bar under a text or table page; on other
    // pages the navigator's full-text search.
    void findInPage();
    // What the find bar searches on the page shown; null for a page
    // without text to find.
    FindTarget *findTarget();
    // "放大文字" (1), "缩小文字" (-1) and "文字原大" (0) on the text page.
    void zoomText(int steps);

    // "工程计算器": a new engineering calculator window, shown.
    QWidget *openEngineeringCalculator();
    // "版本说明": the about box, shown modally.
    void showAbout();

    store::Table &T_Tree() { return m_tree_table; }
    store::Table &T_History() { return m_history; }
    DataSource *ds_TTree() const { return m_dsTree; }
    TreeModel *treeModel() const { return m_treeModel; }
    QTreeView *m_treeView() const;

    bool TreeFollow = false;
    bool FrameGuard = true;
    int CalcState = 0;
    QString CalcTitle;

    // The design calculator embedded in PPrg, while it lives.
    QWidget *calculatorWindow() const { return m_calculator; }
    // The table and record-card frames shown last, while they live.
    PageFrame *tableFrame() const { return m_tableFrame; }
    PageFrame *cardFrame() const { return m_cardFrame; }
    // The objectName of the notebook page in view.
    QString currentPageName() const;
    // The work bitmap holding the picture loaded last.
    const QImage &workBitmap() const { return m_workBitmap; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();

    void buildLayout();
    void wireCatalogue();
    void showPicture(PictureSurface *surface, const QString &path);
    void showTextPage();
    void embedCalculator();
    void closeCalculator();
    void rebuildFrame(QPointer<PageFrame> &frame, int code, QWidget *host);
    void loadCurveFrame();
    void followTreeToRecord();
    void showHistoryRecord();
    void openRecordPage(const store::Cursor &record);
    // Opens a full-text hit's page as a catalogue click does and shows the
    // words there: selected in a text page, the row current in a table.
    void openSearchHit(const search::Hit &hit);
    // The grid of the table page in view, with its table; null on any other
    // page.
    QTableView *shownTableGrid() const;
    // The memo pane shows the memo of the navigator tab's current record.
    void bindMemoToTab();
    void restoreSettings();
    void noteShownNode(const store::Cursor &record);
    void guard(const std::function<void()> &work);

    AppContext &m_ctx;
    store::Table m_tree_table;
    store::Table m_history;
    std::unique_ptr<HistoryWriter> m_historyWriter;
    DataSource *m_dsTree = nullptr;
    TreeModel *m_treeModel = nullptr;
    bool m_shown = false;
    bool m_syncingTree = false;
    bool m_quietExpand = false;
    QImage m_workBitmap;
    QImage m_zoomBitmap;

    MainCommands *m_commands = nullptr;
    MainNavigator *PageControl = nullptr;
    ContentArea *m_content = nullptr;
    QSplitter *Splitter1 = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *m_statusPanel = nullptr;
    QTreeView *m_tree = nullptr;

    long long m_shownNode = 0;
    QString m_shownNodeName;
    long long m_restoredPage = 0;
    bool m_placeRestored = false;

    QPointer<QWidget> m_calculator;
    QPointer<PageFrame> m_tableFrame;
    QPointer<PageFrame> m_cardFrame;
    QPointer<PageFrame> m_curveFrame;
    TextFind *m_textFind = nullptr;
    QPointer<CellFind> m_cellFind;
};

} // namespace holvane::app
