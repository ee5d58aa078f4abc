#pragma once

#include "app/indexquery.h"
#include "store/query.h"

#include <QTabWidget>

#include <filesystem>
#include <functional>

class QLineEdit;
class QMenu;
class QTableView;
class QTreeView;

namespace holvane::app {

class DataSource;
class MessageService;
class TableModel;

// The navigator on the main window's left (PageControl): the catalogue
// tree, the index and the keyword search over the catalogue's pages. The
// main window drives the tree from the catalogue table; the two lists are
// the navigator's own.
class MainNavigator : public QTabWidget {
    Q_OBJECT
public:
    MainNavigator(MessageService &messages, QWidget *parent = nullptr);
    ~MainNavigator() override;

    QTreeView *tree() const { return m_tree; }
    IndexQuery &indexQuery() { return m_indexQuery; }
    store::Query &searchQuery() { return m_searchQuery; }
    DataSource *indexSource() const { return m_dsIndex; }
    DataSource *searchSource() const { return m_dsSearch; }

    // Opens the index over the catalogue in `catalogue`, ordered by name;
    // the search reads the names when first typed into.
    void openQueries(const std::filesystem::path &catalogue);
    void closeQueries();

    // A keystroke in the index: the first name that starts with the text.
    void locateInIndex();
    // A keystroke in the search: the pages whose names hold the keyword.
    void filterSearch();

    // A click on a listed page; the cursor stands on its record.
    std::function<void(store::Cursor &record)> openRecord;

private:
    void buildTreeFontMenu();
    void followCursorInGrid(QTableView *grid, const store::Cursor &cursor);
    void guard(const std::function<void()> &work);

    MessageService &m_messages;
    IndexQuery m_indexQuery;
    store::Query m_searchQuery;
    DataSource *m_dsIndex = nullptr;
    DataSource *m_dsSearch = nullptr;
    TableModel *m_indexModel = nullptr;
    TableModel *m_searchModel = nullptr;
    QTreeView *m_tree = nullptr;
    QLineEdit *s_Index = nullptr;
    QLineEdit *E_search = nullptr;
    QTableView *DBGrid2 = nullptr;
    QTableView *DBGrid3 = nullptr;
    QMenu *PM_Tree = nullptr;
};

} // namespace holvane::app
