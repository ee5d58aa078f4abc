/*
 * Drives the calculator window through CalculatorFixture to check how computed results are saved
 * to, trimmed in, cleared from and printed out of the history table. Each test computes with the
 * fixture's formula and value helpers and answers confirmation questions queued on messages. It
 * reads the outcome back through historyRows(), messageTexts() and widget texts. fillHistory
 * writes old rows straight into 计算结果.DB so that trimming and page breaks can be reached.
 * reportText prints the report to a PDF and reads it back as text with the pdftotext program.
 */
#include "calculator/calculatorfixture.h"
#include "calculator/tfrmreport.h"
#include "store/table.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace holvane::test {
namespace {

using Rows = std::vector<std::vector<std::string>>;

class History : public CalculatorFixture {
protected:
    // Computes 6 / 4 with formula 2, so the result box TeThemeEdit1 shows 1.5 and a save adds
    // exactly the rows kPressureBlock lists.
    void computePressure()
    {
        selectFormula(2);
        setValues({ QStringLiteral("6"), QStringLiteral("4") });
        click("TeThemeSpeedButton21");
    }
    // The answer is queued before the click because the save asks its question during the click;
    // false makes the save write nothing.
    void saveAnswering(bool yes)
    {
        messages.answerNext(yes);
        click("TeThemeSpeedButton17");
    }
    // Appends rows straight to the history file, with 项目 set to 旧0, 旧1 and so on, so a test can
    // start from any count; the table is closed before the calculator reads the file.
    void fillHistory(int rows)
    {
        store::Table table;
        table.setPath(appDir / "计算器" / "data", "计算结果.DB");
        table.open();
        for (int i = 0; i < rows; ++i) {
            table.append();
            table.setText("项目", "旧" + std::to_string(i));
            table.post();
        }
        table.close();
    }
    std::string reportText()
    {
        calculator::TFrmreport report(context());
        QPrinter printer(QPrinter::HighResolution);
        // Printing to a PDF file under temp lets the report be read back as text.
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = QString::fromStdString((temp / "report.pdf").string());
        printer.setOutputFileName(pdf);
        // The page setup decides how many rows fit on a page, so it is applied before printing.
        calculator::setReportPage(printer);
        report.printReport(printer);
        QProcess extract;
        // -layout keeps each line's words in their columns and "-" sends the text to standard
        // output; pages are separated by form feeds.
        extract.start(QStringLiteral("pdftotext"), { QStringLiteral("-layout"), pdf, QStringLiteral("-") });
        // Waits at most 30 seconds; a timeout fails the test, but whatever output was produced is
        // still returned.
        EXPECT_TRUE(extract.waitForFinished(30000));
        // The CJK face shares glyphs between ideographs and radicals, so the
        // extracted text may name the radical (⽬ for 目); NFKC maps it back.
        // 页 comes out as the radical ⻚, which has no decomposition.
        return QString::fromUtf8(extract.readAllStandardOutput())
            .normalized(QString::NormalizationForm_KC)
            .replace(QChar(0x2EDA), QChar(0x9875))
            .toStdString();
    }
};

// The seven rows one computePressure save adds: name, formula, one row per variable, the result
// marked o, the date, and a separator of 10 and 49 asterisks with an empty mark.
const Rows kPressureBlock(const std::string &date)
{
    return { { "公式名称", "压强", "i" }, { "公式", "F/A", "i" }, { "F", "6", "i" }, { "A", "4", "i" },
        { "计算结果", "1.5", "o" }, { "计算日期", date, "i" }, { std::string(10, '*'), std::string(49, '*'), "" } };
}

// The saved date row is compared with this text exactly, so both must use the system locale's
// short date format.
std::string today()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
}

TEST_F(History, SaveAppendsTheBlockAndDisablesItself)
{
    computePressure();
    saveAnswering(true);
    EXPECT_EQ(historyRows(), kPressureBlock(today()));
    // The 24 trailing spaces are part of the expected question text.
    EXPECT_EQ(messageTexts(),
        std::vector<QString> { QStringLiteral("您是否要保存到历史计算结果表？") + QString(24, QLatin1Char(' ')) });
    // Besides appending, saving empties the result box and disables the save button, while the
    // history table stays open.
    EXPECT_EQ(text("TeThemeEdit1"), QString());
    EXPECT_FALSE(calc().findChild<QPushButton *>(QStringLiteral("TeThemeSpeedButton17"))->isEnabled());
    EXPECT_TRUE(calc().historyTable().isOpen());
}

// A value still in its cell editor when "计算" or "保存" is pressed (by its
// shortcut, so the focus stays in the grid) is the value used.
TEST_F(History, ComputeAndSaveUseTheValueStillBeingTyped)
{
    computePressure();
    ASSERT_EQ(text("TeThemeEdit1"), QStringLiteral("1.5"));
    // Opens the editor on row 2, column 1 (the value of A) and sets its text without committing
    // it, as a shortcut press leaves it while the focus stays in the grid.
    const auto typeIntoOpenEditor = [this](const QString &value) {
        calculator::ParameterGrid &g = grid();
        const QModelIndex a = g.model()->index(2, 1);
        g.setCurrentIndex(a);
        g.edit(a);
        auto *editor = qobject_cast<QLineEdit *>(g.indexWidget(a));
        ASSERT_NE(editor, nullptr);
        editor->setText(value);
    };
    typeIntoOpenEditor(QStringLiteral("8"));
    click("TeThemeSpeedButton21");
    // 6 / 8 = 0.75 shows the uncommitted 8 was used, and cellText(1, 2) shows it was written into
    // the cell too.
    EXPECT_EQ(text("TeThemeEdit1"), QStringLiteral("0.75"));
    EXPECT_EQ(grid().cellText(1, 2), QStringLiteral("8"));

    // Typed after computing: the shown result no longer belongs to the
    // values, so nothing is saved until the next computation.
    typeIntoOpenEditor(QStringLiteral("2"));
    // A changed after the last computation, so the save is refused and the stale result is
    // cleared.
    click("TeThemeSpeedButton17");
    EXPECT_TRUE(historyRows().empty());
    EXPECT_EQ(messageTexts().back(), QStringLiteral("参数值已改动，请重新计算后再保存！"));
    EXPECT_TRUE(text("TeThemeEdit1").isEmpty());
    click("TeThemeSpeedButton21");
    saveAnswering(true);
    // Recomputed with A = 2, the block holds 2 at index 3 and 6 / 2 = 3 at index 4.
    Rows expected = kPressureBlock(today());
    expected[3][1] = "2";
    expected[4][1] = "3";
    EXPECT_EQ(historyRows(), expected);
}

// The index moves the formula table without showing the record it reaches
// until a tree node was expanded: "计算" and "保存" keep to the formula shown.
TEST_F(History, ComputeAndSaveUseTheShownFormulaNotTheRecordMovedTo)
{
    auto *tabs = calc().findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    tabs->setCurrentIndex(1);
    auto *keyword = calc().findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *index = calc().findChild<QTableView *>(QStringLiteral("DBGrid1"));
    // Typing the keyword moves the formula table, and a click on the row at its recNo() displays
    // that record.
    const auto showByIndex = [&](const QString &name) {
        keyword->setText(name);
        emit index->clicked(index->model()->index(calc().formulaTable().recNo(), 0));
    };

    showByIndex(QStringLiteral("压强"));
    // Typing alone moves the table to 阶梯轴直径, yet the grid still shows F/A; the computation and
    // save below must follow F/A.
    keyword->setText(QStringLiteral("阶梯"));
    ASSERT_EQ(calc().formulaTable().text("公式名"), "阶梯轴直径");
    ASSERT_EQ(grid().cellText(1, 0), QStringLiteral("F/A"));
    setValues({ QStringLiteral("6"), QStringLiteral("4") });
    click("TeThemeSpeedButton21");
    saveAnswering(true);
    EXPECT_EQ(historyRows(), kPressureBlock(today()));

    // The shown formula's value relations (D>d) are checked, not those of
    // the record moved to (none).
    showByIndex(QStringLiteral("阶梯"));
    keyword->setText(QStringLiteral("压"));
    ASSERT_EQ(calc().formulaTable().text("公式名"), "压强");
    ASSERT_EQ(grid().cellText(1, 0), QStringLiteral("D-d"));
    // 10 and 12 fail D>d, so the shown formula refuses them with the relation message and shows no
    // result.
    setValues({ QStringLiteral("10"), QStringLiteral("12") });
    messages.clear();
    click("TeThemeSpeedButton21");
    EXPECT_EQ(messageTexts(), std::vector<QString> { QStringLiteral("数值输入关系错误，请检查后重新输入！") });
    EXPECT_TRUE(text("TeThemeEdit1").isEmpty());
}

TEST_F(History, SaveAnsweredNoWritesNothing)
{
    // Answering no leaves the history empty and keeps 1.5 in the result box.
    computePressure();
    saveAnswering(false);
    EXPECT_TRUE(historyRows().empty());
    EXPECT_EQ(text("TeThemeEdit1"), QStringLiteral("1.5"));
}

TEST_F(History, MoreThanFourHundredRowsLoseTheOldestThreeHundred)
{
    // With 401 rows stored, the save drops the oldest 300 (旧0 to 旧299) and adds its block: 101 + 7
    // = 108 rows, headed by 旧300.
    fillHistory(401);
    computePressure();
    saveAnswering(true);
    Rows rows = historyRows();
    ASSERT_EQ(rows.size(), 101u + 7u);
    EXPECT_EQ(rows.front()[0], "旧300");

    // Tops up to exactly 400 rows (292 more); at 400 nothing is dropped, so the save gives 407.
    fillHistory(400 - static_cast<int>(rows.size()));
    computePressure();
    saveAnswering(true);
    EXPECT_EQ(historyRows().size(), 407u);
}

TEST_F(History, FormulaWithoutVariablesHasNothingToSave)
{
    // c=1+2 has no variables: it computes to 3, but saving is refused and the history table is
    // never opened.
    addUserFormula(12, "常数", "c=1+2");
    selectFormula(12);
    click("TeThemeSpeedButton21");
    ASSERT_EQ(text("TeThemeEdit1"), QStringLiteral("3"));
    saveAnswering(true);
    EXPECT_EQ(messageTexts().back(), QStringLiteral("没有参数！"));
    EXPECT_TRUE(historyRows().empty());
    EXPECT_FALSE(calc().historyTable().isOpen());
}

TEST_F(History, ClearingAsksAndReports)
{
    computePressure();
    saveAnswering(true);
    messages.clear();
    auto *clear = calc().findChild<QAction *>(QStringLiteral("CustomItem12"));
    // No answer is queued, so this first question is not taken as yes and the seven rows remain.
    clear->trigger();
    EXPECT_EQ(historyRows().size(), 7u);
    messages.answerNext(true);
    clear->trigger();
    EXPECT_TRUE(historyRows().empty());
    // The refused question, the accepted one, and the notice with caption 提示.
    ASSERT_EQ(messages.messages().size(), 3u);
    EXPECT_EQ(messages.messages()[1].text, QStringLiteral("您确定要清除历史计算结果表？"));
    EXPECT_EQ(messages.messages()[2].text, QStringLiteral("清空完毕!"));
    EXPECT_EQ(messages.messages()[2].caption, QStringLiteral("提示"));
}

TEST_F(History, ReportOfAnEmptyHistoryHasItsBands)
{
    // With no saved rows the report still prints its title, column heads, the i/o note and a page
    // number line.
    const std::string text = reportText();
    for (const char *part : { "计算结果报表", "项目名称", "备注", "注:i 表示输入参数;o 表示输出参数。", "第" })
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST_F(History, ReportListsTheSavedRowsOverPages)
{
    computePressure();
    saveAnswering(true);
    // The 7 saved rows plus 30 old ones make 37, more than one page holds.
    fillHistory(30);
    const std::string text = reportText();
    for (const char *part : { "压强", "F/A", "1.5", "计算结果", "旧29", "**********" })
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    // 37 rows do not fit on one page: the second page has its header.
    EXPECT_NE(text.find('\f'), std::string::npos);
    // Each page's number line, its parts set apart by spaces.
    std::vector<std::string> numberLines;
    for (const QString &line : QString::fromStdString(text).split(QLatin1Char('\n'))) {
        // -layout pads words with runs of spaces; simplified() collapses them so each number line
        // reads exactly 第 1 页.
        const QString words = line.simplified();
        if (words.startsWith(QStringLiteral("第")))
            numberLines.push_back(words.toStdString());
    }
    EXPECT_EQ(numberLines, (std::vector<std::string> { "第 1 页", "第 2 页" })) << text;
}

TEST_F(History, ResultOutputShowsThePreview)
{
    // CustomItem5 opens the preview; processEvents lets it show before the top-level widgets are
    // searched for a visible QPrintPreviewDialog.
    calc().findChild<QAction *>(QStringLiteral("CustomItem5"))->trigger();
    QApplication::processEvents();
    QPrintPreviewDialog *preview = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QPrintPreviewDialog *>(w); d && d->isVisible())
            preview = d;
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("结果报表"));
    preview->close();
    // Opening the preview raises no message.
    EXPECT_TRUE(messageTexts().empty());
}

} // namespace
} // namespace holvane::test
