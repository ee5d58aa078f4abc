#pragma once

#include <QObject>
#include <QString>

class QAction;
class QComboBox;
class QToolBar;
class QToolButton;
class QWidget;

namespace holvane::app {

class ContentArea;
class TMainForm;

// The main window's commands: the tool area (CoolBar1 with the toolbar and
// the address box), the menu and the edit shortcuts. Each command calls
// the main window's handler for what it does.
class MainCommands : public QObject {
    Q_OBJECT
public:
    explicit MainCommands(TMainForm &form);

    // Builds the tool area; the menu needs the window's other parts, so it
    // is built after them.
    QWidget *buildToolArea();
    void buildMenu(QWidget *statusLine, QWidget *navigator);
    void buildEditShortcuts();

    QWidget *CoolBar1 = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QComboBox *URLs = nullptr;
    QToolButton *TB_hide_ml = nullptr;
    QAction *N18 = nullptr;

    // "返回计算" in the toolbar and the menu.
    void enableReturnToCalculator();
    // "数据查询" and "数据搜索", enabled only while a table page shows.
    void enableTableQueries(bool enabled);

private:
    QToolButton *addToolButton(const char *name, const QString &caption, const QString &hint, int icon);
    void toggleCaptions();
    void editCommand(const char *command);

    TMainForm &m_form;
};

} // namespace holvane::app
