/*
 * Tests entering, showing, computing and deleting user formulas through the TfrmNr entry window
 * opened from the calculator. The helpers open that window once and reuse it, and they fill its
 * name and expression boxes. They choose generated image files by setting desktop.nextOpenName,
 * the path the next open-file dialog returns, and they answer confirmations with queued replies.
 * Results are read from userFormulaIds(), the formula table and the calculator's labels and tree.
 * Some tests write cygs.DB directly and call reloadFormulas() so the window sees those records.
 */
#include "calculator/calculatorfixture.h"
#include "calculator/tfrmnr.h"
#include "store/table.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace holvane::test {
namespace {

using calculator::TfrmNr;

class UserFormulas : public CalculatorFixture {
protected:
    // Saves a 40×30 BMP of one colour under temp and returns its path; the colours let a test tell
    // the picture (red) from the diagram (blue) by one pixel.
    QString bitmap(const char *name, QColor colour)
    {
        QImage image(40, 30, QImage::Format_RGB888);
        image.fill(colour);
        const QString path = QString::fromStdString((temp / name).string());
        image.save(path, "BMP");
        return path;
    }
    // Opens the entry window through CustomItem1 on first use and keeps the pointer, so the
    // helpers act on the same window until closeEntry.
    TfrmNr &entry()
    {
        if (!m_entry) {
            calc().findChild<QAction *>(QStringLiteral("CustomItem1"))->trigger();
            m_entry = calc().findChild<TfrmNr *>();
        }
        return *m_entry;
    }
    void type(const QString &name, const QString &expression)
    {
        entry().findChild<QLineEdit *>(QStringLiteral("TeThemeEdit2"))->setText(name);
        entry().findChild<QLineEdit *>(QStringLiteral("TeThemeEdit1"))->setText(expression);
    }
    // Each choice sets nextOpenName before its button so the dialog returns that file; the picture
    // is chosen before the diagram.
    void choose(bool diagram, bool picture)
    {
        if (picture) {
            desktop.nextOpenName = bitmap("picture.bmp", Qt::red);
            entry().TeThemeButton5Click();
        }
        if (diagram) {
            desktop.nextOpenName = bitmap("diagram.bmp", Qt::blue);
            entry().TeThemeButton1Click();
        }
    }
    // The reply is queued before TeThemeButton2Click asks for confirmation; false refuses the
    // entry.
    void enter(bool yes = true)
    {
        messages.answerNext(yes);
        entry().TeThemeButton2Click();
    }
    // Deletes the formula selected in the calculator through CustomItem9, answering its
    // confirmation with yes unless told otherwise.
    void deleteSelected(bool yes = true)
    {
        messages.answerNext(yes);
        calc().findChild<QAction *>(QStringLiteral("CustomItem9"))->trigger();
    }

    void closeEntry()
    {
        entry().close();
        // Delivers pending deferred deletions so a window deleted on close is gone before the next
        // entry() searches with findChild.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_entry = nullptr;
    }

private:
    // Not owned: the window is a child found under calc().
    TfrmNr *m_entry = nullptr;
};

TEST_F(UserFormulas, EnteredFormulaJoinsTheUserCategory)
{
    TfrmNr &nr = entry();
    EXPECT_FALSE(calc().formulaTable().isOpen()); // closed while the entry is open
    // The path fields read 222 and 223 before and after entering, so entering resets the chosen
    // paths while the name box keeps its text.
    EXPECT_EQ(nr.diagramPath(), QStringLiteral("222"));
    EXPECT_EQ(nr.picturePath(), QStringLiteral("223"));
    type(QStringLiteral("表面压强"), QStringLiteral("P=F/A"));
    choose(true, true);
    enter();
    EXPECT_EQ(messageTexts(), std::vector<QString> { QStringLiteral("您确定要录入吗？") });
    // The new formula takes CID 12, after the existing user formula 11.
    EXPECT_EQ(userFormulaIds(), (std::vector<long long> { 11, 12 }));
    EXPECT_EQ(nr.diagramPath(), QStringLiteral("222"));
    EXPECT_EQ(nr.picturePath(), QStringLiteral("223"));
    EXPECT_EQ(nr.findChild<QLineEdit *>(QStringLiteral("TeThemeEdit2"))->text(), QStringLiteral("表面压强"));

    // TeThemeButton4 leaves the entry; processEvents lets the calculator reopen its formula table.
    nr.findChild<QPushButton *>(QStringLiteral("TeThemeButton4"))->click();
    QApplication::processEvents();
    ASSERT_TRUE(calc().formulaTable().isOpen());
    selectFormula(12);
    EXPECT_EQ(calc().formulaTable().text("Gongshi"), "P=F/A");
    EXPECT_EQ(grid().cellText(0, 1), QStringLiteral("F"));
    EXPECT_EQ(grid().cellText(0, 2), QStringLiteral("A"));
    // Red in Image2 and blue in DBImage2 show that the picture and the diagram went to their own
    // fields.
    const QImage shown = calc().findChild<QLabel *>(QStringLiteral("Image2"))->pixmap().toImage();
    EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor(Qt::red));
    const QImage diagram = calc().findChild<QLabel *>(QStringLiteral("DBImage2"))->pixmap().toImage();
    EXPECT_EQ(QColor(diagram.pixel(1, 1)), QColor(Qt::blue));
    auto *tree = calc().findChild<QTreeView *>(QStringLiteral("DCInfoTree1"));
    EXPECT_EQ(tree->currentIndex().parent().data().toString(), QStringLiteral("用户公式"));
}

// The library table is kept in the order records were added, so its last
// record need not hold the greatest CID: a new formula takes the greatest
// plus one, and no CID is used twice.
TEST_F(UserFormulas, ANewFormulaTakesTheGreatestIdPlusOne)
{
    // With 11 deleted no user formula is left, so the new CID cannot come from a user formula.
    selectFormula(11);
    deleteSelected();
    ASSERT_TRUE(userFormulaIds().empty());
    {
        store::Table table;
        table.setPath(appDir / "计算器" / "data", "cygs.DB");
        table.open();
        // CID 13 is appended before 12, so the last record does not hold the greatest CID; as the
        // {14} below shows, these records are not listed by userFormulaIds().
        for (const auto &[cid, name] : { std::pair { 13, "库中后加的公式甲" }, std::pair { 12, "库中后加的公式乙" } }) {
            table.append();
            table.setValue("CID", store::Value(cid));
            table.setValue("PID", store::Value(4));
            table.setText("公式名", name);
            table.post();
        }
    }
    // Reloads so the calculator sees the two records written directly to the file.
    calc().reloadFormulas();
    type(QStringLiteral("表面压强"), QStringLiteral("P=F/A"));
    choose(true, true);
    enter();
    // Greatest CID 13 plus one gives 14.
    EXPECT_EQ(userFormulaIds(), std::vector<long long> { 14 });

    store::Table table;
    table.setPath(appDir / "计算器" / "data", "cygs.DB");
    table.open();
    std::vector<std::int64_t> ids;
    for (table.first(); !table.eof(); table.next())
        ids.push_back(table.value("CID").integer());
    std::sort(ids.begin(), ids.end());
    // After sorting, any reused CID sits next to its twin, where adjacent_find finds it.
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
}

TEST_F(UserFormulas, AChosenPictureGoesToTheClipboardAndTheDialogStartsInTheProgramFolder)
{
    // Old text on the clipboard shows that choosing a picture replaces it.
    desktop.setClipboardText(QStringLiteral("旧内容"));
    desktop.nextOpenName = bitmap("picture.bmp", Qt::red);
    entry().TeThemeButton5Click();
    // The dialog must start in appDir, compared in its UTF-8 form.
    EXPECT_EQ(desktop.lastStartDir, QString::fromStdString(appDir.u8string()));
    EXPECT_EQ(QColor(desktop.clipboardImage().pixel(1, 1)), QColor(Qt::red));

    // A cancelled dialog leaves the clipboard emptied and the path unchosen.
    entry().TeThemeButton1Click();
    // This dialog returned no file, leaving the clipboard empty and the diagram path at 222.
    EXPECT_TRUE(desktop.clipboardImage().isNull());
    EXPECT_TRUE(desktop.clipboardText().isEmpty());
    EXPECT_EQ(entry().diagramPath(), QStringLiteral("222"));
}

TEST_F(UserFormulas, NameAndExpressionTakeNoMoreThanTheirFieldsGbkBytes)
{
    // Sends one key press per character, so the box's byte limit applies as it does to typing, and
    // returns what the box then holds.
    const auto typeInto = [this](const char *box, const QString &text) {
        auto *edit = entry().findChild<QLineEdit *>(QString::fromLatin1(box));
        for (QChar ch : text) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(edit, &key);
        }
        return edit->text();
    };
    // 公式名 holds 100 bytes: fifty Chinese characters, then nothing more.
    EXPECT_EQ(typeInto("TeThemeEdit2", QString(51, QChar(0x5706))), QString(50, QChar(0x5706)));
    // A full box refuses even a one-byte character.
    EXPECT_EQ(typeInto("TeThemeEdit2", QStringLiteral("a")).size(), 50);
    // Gongshi holds 255 bytes.
    const QString expression = QStringLiteral("y=") + QString(253, QLatin1Char('a'));
    EXPECT_EQ(typeInto("TeThemeEdit1", expression + QStringLiteral("bc")), expression);
}

TEST_F(UserFormulas, EntryChecksInTheirOrder)
{
    // Formula 12 named Pressure with p=f/a lets the second case show that the duplicate check
    // ignores case.
    addUserFormula(12, "Pressure", "p=f/a");
    // Each case passes every check listed before it, so the messages show the order: duplicate,
    // empty name or expression, split Chinese variable name, then the confirmation.
    const struct {
        const char *name;
        const char *expression;
        bool diagram;
        bool picture;
        const char *message;
    } cases[] = {
        { "压强", "P=F/A", true, true, "该公式已存在！" }, { "PRESSURE", "p=f/a", true, true, "该公式已存在！" },
        { "", "", true, true, "请先在上面的编辑框中按要求输入！" },
        { "面积", "", true, true, "请先在上面的编辑框中按要求输入！" },
        { "面积", "S=x长方形*b", true, true,
            "公式中的汉字变量名会被拆开（变量名过长或含有运算符字节），请改用较短的变量名！" },
        { "面积", "S=a*b", false, false, "您确定要录入吗？" }, // pictures may be left out
        { "面积", "S=a*b", true, true, "您确定要录入吗？" }, // answered No
    };
    for (const auto &c : cases) {
        messages.clear();
        type(QString::fromUtf8(c.name), QString::fromUtf8(c.expression));
        choose(c.diagram, c.picture);
        // Every case answers no, so even those that reach the confirmation add nothing.
        enter(false);
        EXPECT_EQ(messageTexts(), std::vector<QString> { QString::fromUtf8(c.message) }) << c.name << c.expression;
        // Each case starts from a new window, with nothing chosen.
        closeEntry();
    }
    // Only formula 12 from addUserFormula has joined 11.
    EXPECT_EQ(userFormulaIds(), (std::vector<long long> { 11, 12 }));
}

TEST_F(UserFormulas, AFormulaWithoutPicturesIsSavedListedComputedAndDeleted)
{
    type(QStringLiteral("矩形面积"), QStringLiteral("S=a*b"));
    enter();
    EXPECT_EQ(messageTexts(), std::vector<QString> { QStringLiteral("您确定要录入吗？") });
    closeEntry();
    ASSERT_EQ(userFormulaIds(), (std::vector<long long> { 11, 12 }));

    selectFormula(12);
    auto *picture = calc().findChild<QLabel *>(QStringLiteral("Image2"));
    // Without a picture, Image2 shows the formula text instead and the diagram label stays empty.
    EXPECT_TRUE(picture->pixmap().isNull());
    EXPECT_EQ(picture->text(), QStringLiteral("S=a*b"));
    EXPECT_TRUE(calc().findChild<QLabel *>(QStringLiteral("DBImage2"))->pixmap().isNull());
    auto *tree = calc().findChild<QTreeView *>(QStringLiteral("DCInfoTree1"));
    EXPECT_EQ(tree->currentIndex().data().toString(), QStringLiteral("矩形面积"));
    setValues({ QStringLiteral("3"), QStringLiteral("2.5") });
    click("TeThemeSpeedButton21");
    // 3 × 2.5 = 7.5.
    EXPECT_EQ(text("TeThemeEdit1"), QStringLiteral("7.5"));

    // Another formula with a picture replaces the text with its picture.
    selectFormula(2);
    EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_TRUE(picture->text().isEmpty());

    selectFormula(12);
    messages.clear();
    deleteSelected();
    EXPECT_EQ(userFormulaIds(), std::vector<long long> { 11 });
}

TEST_F(UserFormulas, TheLegendIsKeptAndShownWithItsFormula)
{
    const QString legend = QStringLiteral("W 夹紧力 (N)\nQ 作用力 (N)\na 楔角 (°)");
    // The legend file sits beside the formula table and is created only once a legend is entered.
    const std::filesystem::path legends = calc().formulaTable().filePath().parent_path() / "公式图例.DB";
    // A formula without a legend leaves the library as it was.
    type(QStringLiteral("矩形面积"), QStringLiteral("S=a*b"));
    enter();
    EXPECT_FALSE(std::filesystem::exists(legends));
    type(QStringLiteral("斜楔夹紧力"), QStringLiteral("W=Q/(tan(phi1)+tan(a+phi2))"));
    // The trailing newline is dropped: the legend shown later equals the text without it.
    entry().findChild<QPlainTextEdit *>(QStringLiteral("LegendEdit"))->setPlainText(legend + QStringLiteral("\n"));
    enter();
    closeEntry();
    ASSERT_EQ(userFormulaIds(), (std::vector<long long> { 11, 12, 13 }));

    auto *shown = calc().findChild<QPlainTextEdit *>(QStringLiteral("FormulaLegend"));
    // The legend box shows only for a formula that has a legend: 13, not 12 or library formula 2.
    selectFormula(13);
    EXPECT_TRUE(shown->isVisibleTo(&calc()));
    EXPECT_EQ(shown->toPlainText(), legend);
    selectFormula(12);
    EXPECT_FALSE(shown->isVisibleTo(&calc()));
    selectFormula(2);
    EXPECT_FALSE(shown->isVisibleTo(&calc()));

    // Another window opens the library afresh.
    calculator::Tjsform &other = openAnother();
    selectFormula(13, &other);
    EXPECT_EQ(other.findChild<QPlainTextEdit *>(QStringLiteral("FormulaLegend"))->toPlainText(), legend);

    // Deleting the formula takes its legend: a new one of the same name
    // starts without.
    selectFormula(13);
    // After 13 is deleted the greatest CID is 12 again, so the new formula reuses 13 and must show
    // no legend.
    deleteSelected();
    type(QStringLiteral("斜楔夹紧力"), QStringLiteral("W=Q*a"));
    enter();
    closeEntry();
    selectFormula(13);
    EXPECT_EQ(calc().formulaTable().text("Gongshi"), "W=Q*a");
    EXPECT_FALSE(shown->isVisibleTo(&calc()));
    EXPECT_TRUE(shown->toPlainText().isEmpty());
}

TEST_F(UserFormulas, PngPicturesAreAccepted)
{
    QImage image(40, 30, QImage::Format_RGB888);
    image.fill(Qt::green);
    const QString path = QString::fromStdString((temp / "picture.png").string());
    ASSERT_TRUE(image.save(path, "PNG"));
    desktop.nextOpenName = path;
    entry().TeThemeButton5Click();
    // A PNG chosen through the picture button is kept as the picture path unchanged.
    EXPECT_EQ(entry().picturePath(), path);
    type(QStringLiteral("圆面积"), QStringLiteral("S=3.14159265*sqr(r)"));
    enter();
    closeEntry();
    selectFormula(12);
    const QImage shown = calc().findChild<QLabel *>(QStringLiteral("Image2"))->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor(Qt::green));
}

TEST_F(UserFormulas, ClearingKeepsTheChosenPictures)
{
    choose(true, true);
    type(QStringLiteral("面积"), QStringLiteral("S=a*b"));
    // TeThemeButton3Click empties the name box and the picture shown in Image1.
    entry().TeThemeButton3Click();
    EXPECT_EQ(entry().findChild<QLineEdit *>(QStringLiteral("TeThemeEdit2"))->text(), QString());
    EXPECT_TRUE(entry().findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
    type(QStringLiteral("面积"), QStringLiteral("S=a*b"));
    enter();
    // The formula retyped after clearing still enters as CID 12.
    EXPECT_EQ(userFormulaIds(), (std::vector<long long> { 11, 12 }));
}

TEST_F(UserFormulas, DeletingRenumbersTheUserFormulasAfterIt)
{
    // User formulas 40 to 42 follow 11, and library formula 43 (PID 1) is appended after them.
    addUserFormula(40, "四十", "a=1*x");
    addUserFormula(41, "四十一", "a=2*x");
    addUserFormula(42, "四十二", "a=3*x");
    // A library formula stored after the user formulas (a library extended
    // in place) keeps its number: only user formulas are renumbered.
    {
        store::Table table;
        table.setPath(appDir / "计算器" / "data", "cygs.DB");
        table.open();
        table.append();
        table.setValue("CID", store::Value(43));
        table.setValue("PID", store::Value(1));
        table.setText("公式名", "库中后加的公式");
        table.post();
    }
    calc().reloadFormulas();
    selectFormula(41);
    deleteSelected();
    EXPECT_EQ(messageTexts(), std::vector<QString> { QStringLiteral("您真的要删除该记录吗？") });
    // Deleting 41 moves 42 down to 41, so the list reads 11, 40, 41, while 43 and library formula
    // 6 keep their numbers.
    EXPECT_EQ(userFormulaIds(), (std::vector<long long> { 11, 40, 41 }));
    selectFormula(41);
    EXPECT_EQ(calc().formulaTable().text("公式名"), "四十二");
    selectFormula(43);
    EXPECT_EQ(calc().formulaTable().text("公式名"), "库中后加的公式");
    selectFormula(6);
    EXPECT_EQ(calc().formulaTable().text("公式名"), "阶梯轴直径");
}

TEST_F(UserFormulas, OnlyUserFormulasCanBeDeleted)
{
    // For library formulas 1 and 2 the only message is the refusal; no confirmation is asked.
    for (long long cid : { 1LL, 2LL }) {
        messages.clear();
        selectFormula(cid);
        deleteSelected(false);
        EXPECT_EQ(messageTexts(), std::vector<QString> { QStringLiteral("此公式不能被删除!") }) << cid;
    }
    // User formula 11 does ask, and answering no keeps it.
    selectFormula(11);
    deleteSelected(false);
    EXPECT_EQ(userFormulaIds(), std::vector<long long> { 11 });
}

TEST_F(UserFormulas, DeletingTheLastUserFormulaSaysSo)
{
    selectFormula(11);
    messages.clear();
    // Deleting the last user formula adds a second notice after the confirmation.
    deleteSelected();
    EXPECT_EQ(messageTexts(),
        (std::vector<QString> { QStringLiteral("您真的要删除该记录吗？"), QStringLiteral("已无用户自定义公式！") }));
    EXPECT_TRUE(userFormulaIds().empty());
}

} // namespace
} // namespace holvane::test
