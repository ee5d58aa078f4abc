#include "app/maincommands.h"

#include "app/appcontext.h"
#include "app/calculatorkeys.h"
#include "app/desktopservice.h"
#include "app/errorguard.h"
#include "app/fontsetup.h"
#include "app/pictures.h"
#include "app/screenscaling.h"
#include "app/tmainform.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace holvane::app {

namespace fs = std::filesystem;

namespace {

// The handbook's page on the web ("手册在线").
const char *const kHandbookAddress = "https://www.holvane.example.org/handbook/";

} // namespace

MainCommands::MainCommands(TMainForm &form) : QObject(&form), m_form(form) {}

QToolButton *MainCommands::addToolButton(const char *name, const QString &caption, const QString &hint, int icon)
{
    const QIcon own = toolbarIcon(QString::fromLatin1(name));
    auto *action = new QAction(
        own.isNull() ? m_form.style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)) : own, caption, &m_form);
    action->setObjectName(QString::fromLatin1(name) + QStringLiteral("Action"));
    action->setToolTip(hint.isEmpty() ? caption : hint);
    auto *button = new QToolButton(ToolBar1);
    button->setObjectName(QString::fromLatin1(name));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setMinimumSize(scaled(67), scaled(38));
    button->setFont(songtiFont(15));
    ToolBar1->addWidget(button);
    return button;
}

QWidget *MainCommands::buildToolArea()
{
    CoolBar1 = new QWidget(&m_form);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    auto *bands = new QVBoxLayout(CoolBar1);
    bands->setContentsMargins(2, 2, 2, 2);
    bands->setSpacing(2);
    ToolBar1 = new QToolBar(CoolBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(scaled(20), scaled(20)));
    ToolBar1->setFont(songtiFont(15));
    bands->addWidget(ToolBar1);

    TMainForm &form = m_form;
    const auto wire = [&form](QToolButton *button, void (TMainForm::*handler)()) {
        connect(button->defaultAction(), &QAction::triggered, &form,
                [&form, handler] { guarded(form.context().messages(), [&] { (form.*handler)(); }); });
    };
    wire(addToolButton("BackBtn", QStringLiteral("下一页"), {}, QStyle::SP_ArrowForward), &TMainForm::nextPage);
    wire(addToolButton("ForwardBtn", QStringLiteral("上一页"), {}, QStyle::SP_ArrowBack), &TMainForm::previousPage);
    ToolBar1->addSeparator();
    wire(addToolButton("ToolButton2", QStringLiteral("放大"), {}, QStyle::SP_TitleBarMaxButton), &TMainForm::zoomIn);
    wire(addToolButton("ToolButton7", QStringLiteral("还原"), {}, QStyle::SP_TitleBarNormalButton),
         &TMainForm::naturalSize);
    wire(addToolButton("ToolButton3", QStringLiteral("缩小"), {}, QStyle::SP_TitleBarMinButton), &TMainForm::zoomOut);
    ToolBar1->addSeparator();
    TB_hide_ml = addToolButton("TB_hide_ml", QStringLiteral("隐藏目录"), QStringLiteral("展开目录"),
                               QStyle::SP_DirClosedIcon);
    connect(TB_hide_ml->defaultAction(), &QAction::triggered, &m_form, [this] { m_form.toggleCatalogueBranch(); });
    QToolButton *hideBtn = addToolButton("hideBtn", QStringLiteral("隐藏文字"), QStringLiteral("显示文字"),
                                         QStyle::SP_FileDialogDetailedView);
    connect(hideBtn->defaultAction(), &QAction::triggered, this, [this] { toggleCaptions(); });
    ToolBar1->addSeparator();
    addToolButton("ToolButton5", QStringLiteral("结果查询"), QStringLiteral("查询结果"),
                  QStyle::SP_FileDialogContentsView);
    addToolButton("ToolButton8", QStringLiteral("数据查询"), {}, QStyle::SP_FileDialogInfoView)->setEnabled(false);
    addToolButton("ToolButton13", QStringLiteral("数据搜索"), {}, QStyle::SP_FileDialogListView)->setEnabled(false);
    ToolBar1->addSeparator();
    QToolButton *tutorial = addToolButton("ToolButton12", QStringLiteral("教程"), {}, QStyle::SP_DialogHelpButton);
    connect(tutorial->defaultAction(), &QAction::triggered, this, [this] {
        const fs::path help = m_form.context().appDir() / "help" / fs::u8path("帮助文档.html");
        m_form.context().desktop().openUrl(QUrl::fromLocalFile(QString::fromStdString(help.u8string())));
    });
    QToolButton *online = addToolButton("ToolButton10", QStringLiteral("手册在线"), {}, QStyle::SP_DriveNetIcon);
    connect(online->defaultAction(), &QAction::triggered, &m_form,
            [this] { m_form.OpenAddress(QString::fromUtf8(kHandbookAddress)); });
    QToolButton *back = addToolButton("ToolButton14", QStringLiteral("返回计算"), {}, QStyle::SP_BrowserReload);
    back->defaultAction()->setEnabled(false);
    connect(back->defaultAction(), &QAction::triggered, &m_form, [this] { m_form.returnToCalculator(); });

    auto *addressBand = new QHBoxLayout;
    addressBand->setContentsMargins(4, 0, 4, 0);
    addressBand->addWidget(new QLabel(QStringLiteral("地址"), CoolBar1));
    URLs = new QComboBox(CoolBar1);
    URLs->setObjectName(QStringLiteral("URLs"));
    URLs->setEditable(true);
    // The list is kept by OpenAddress, most recent first; Enter only opens.
    URLs->setInsertPolicy(QComboBox::NoInsert);
    connect(URLs->lineEdit(), &QLineEdit::returnPressed, &m_form, [this] { m_form.OpenAddress(URLs->currentText()); });
    URLs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addressBand->addWidget(URLs);
    bands->addLayout(addressBand);
    return CoolBar1;
}

void MainCommands::toggleCaptions()
{
    const bool captions =
        ToolBar1->findChild<QToolButton *>(QStringLiteral("BackBtn"))->toolButtonStyle() == Qt::ToolButtonTextUnderIcon;
    for (QToolButton *b : ToolBar1->findChildren<QToolButton *>())
        if (b->defaultAction())
            b->setToolButtonStyle(captions ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
}

void MainCommands::buildMenu(QWidget *statusLine, QWidget *navigator)
{
    QMenuBar *bar = m_form.menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *file = bar->addMenu(QStringLiteral("文件"));
    QMenu *design = file->addMenu(QStringLiteral("机床夹具设计"));
    const auto calculatorMenu = [this](QMenu *menu, const std::vector<const char *> &windows) {
        for (const char *window : windows) {
            const CalculatorKey *row = calculatorByWindow(window);
            QAction *item = menu->addAction(QString::fromUtf8(row->menuCaption));
            item->setObjectName(QStringLiteral("menu_") + QString::fromLatin1(window));
            connect(item, &QAction::triggered, &m_form, [this, window] { m_form.openCalculatorFromMenu(window); });
        }
    };
    calculatorMenu(design->addMenu(QStringLiteral("典型定位装置设计")), locatingCalculatorMenu());
    calculatorMenu(design->addMenu(QStringLiteral("典型夹紧装置设计")), clampingCalculatorMenu());
    N18 = file->addAction(QStringLiteral("返回计算"));
    N18->setObjectName(QStringLiteral("N18"));
    N18->setEnabled(false);
    connect(N18, &QAction::triggered, &m_form, [this] { m_form.returnToCalculator(); });
    file->addSeparator();
    QAction *quit = file->addAction(QStringLiteral("退出"));
    quit->setObjectName(QStringLiteral("N_exit"));
    connect(quit, &QAction::triggered, &m_form, &QWidget::close);

    QMenu *view = bar->addMenu(QStringLiteral("视图"));
    const auto toggle = [view](const char *name, const QString &caption, QWidget *target) {
        QAction *item = view->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        item->setChecked(true);
        connect(item, &QAction::toggled, target, &QWidget::setVisible);
    };
    toggle("N_toolbar", QStringLiteral("工具栏"), CoolBar1);
    toggle("N_statusbar", QStringLiteral("状态栏"), statusLine);
    toggle("N_navigator", QStringLiteral("导航器"), navigator);
    view->addSeparator();
    for (const char *name : {"ToolButton2", "ToolButton7", "ToolButton3"})
        view->addAction(ToolBar1->findChild<QToolButton *>(QString::fromLatin1(name))->defaultAction());

    QAction *calculator = bar->addAction(QStringLiteral("工程计算器"));
    calculator->setObjectName(QStringLiteral("N_jsq"));
    connect(calculator, &QAction::triggered, &m_form,
            [this] { guarded(m_form.context().messages(), [this] { m_form.openEngineeringCalculator(); }); });

    QMenu *help = bar->addMenu(QStringLiteral("帮助"));
    help->addAction(ToolBar1->findChild<QToolButton *>(QStringLiteral("ToolButton12"))->defaultAction());
    QAction *about = help->addAction(QStringLiteral("版本说明"));
    about->setObjectName(QStringLiteral("N_about"));
    connect(about, &QAction::triggered, &m_form, [this] { m_form.showAbout(); });
}

void MainCommands::buildEditShortcuts()
{
    const auto shortcut = [this](const char *command, const QKeySequence &keys) {
        auto *action = new QAction(&m_form);
        action->setObjectName(QStringLiteral("Edit_") + QString::fromLatin1(command));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, [this, command] { editCommand(command); });
        m_form.addAction(action);
    };
    shortcut("copy", QKeySequence(Qt::CTRL | Qt::Key_C));
    shortcut("paste", QKeySequence(Qt::CTRL | Qt::Key_V));
    shortcut("cut", QKeySequence(Qt::CTRL | Qt::Key_X));
    shortcut("selectAll", QKeySequence(Qt::CTRL | Qt::Key_S));
}

void MainCommands::editCommand(const char *command)
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *combo = qobject_cast<QComboBox *>(focus))
        focus = combo->lineEdit();
    if (focus)
        QMetaObject::invokeMethod(focus, command);
}

void MainCommands::enableReturnToCalculator()
{
    ToolBar1->findChild<QToolButton *>(QStringLiteral("ToolButton14"))->defaultAction()->setEnabled(true);
    N18->setEnabled(true);
}

void MainCommands::enableTableQueries(bool enabled)
{
    for (const char *name : {"ToolButton8", "ToolButton13"})
        ToolBar1->findChild<QToolButton *>(QString::fromLatin1(name))->defaultAction()->setEnabled(enabled);
}

} // namespace holvane::app
