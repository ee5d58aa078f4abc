// The handbook's tables of limits, fits and threads against the standards
// they cite. Expected values come from the standards' rules (ISO 286 IT/2 for
// JS and js, GB/T 196 pitch diameter) or are worked out here from the
// handbook's own limit table, never from the generators that wrote them.
#include "cataloguepacker.h"
#include "sourcetext.h"
#include "tablesource.h"
#include "treesource.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace holvane;

namespace {

const fs::path kContent = fs::path(HOLVANE_SOURCE_DIR) / "content";

using Cells = std::vector<std::string>;

std::vector<Cells> tableRows(const std::string &relative)
{
    const pack::SourceText text(kContent, kContent / relative);
    const pack::TableSource table(text);
    std::vector<Cells> rows;
    for (const pack::TableSource::Row &row : table.rows())
        rows.push_back(row.cells);
    return rows;
}

// A size range by its limits in mm, as the tables write them ("18", "30").
using Range = std::pair<std::string, std::string>;

// The IT value in µm of a grade and range, from the handbook's IT table.
std::map<std::pair<int, Range>, double> standardTolerances()
{
    std::map<std::pair<int, Range>, double> it;
    for (const Cells &row : tableRows("mydat/biaozhungongcha.table"))
        for (int grade = 5; grade <= 11; ++grade)
            it[{ grade, { row[0], row[1] } }] = std::stod(row[static_cast<size_t>(2 + grade - 5)]);
    return it;
}

struct Limits {
    double upper;
    double lower;
};

// Zone and range -> deviations in µm, from the handbook's limit table.
std::map<std::pair<std::string, Range>, Limits> limitTable()
{
    std::map<std::pair<std::string, Range>, Limits> limits;
    for (const Cells &row : tableRows("mydat/jixianpiancha.table"))
        limits[{ row[0], { row[1], row[2] } }] = { std::stod(row[3]), std::stod(row[4]) };
    return limits;
}

int gradeOf(const std::string &zone)
{
    return std::stoi(zone.substr(zone.find_first_of("0123456789")));
}

bool isJs(const std::string &zone)
{
    return zone.rfind("JS", 0) == 0 || zone.rfind("js", 0) == 0;
}

// ISO 286: ±IT/2; for grades 7 to 11 an odd IT is first rounded down to the
// even number below, so that the deviations are whole micrometres.
double halfTolerance(double it, int grade)
{
    const bool odd = std::fmod(it, 2.0) != 0;
    return (odd && grade >= 7 && grade <= 11) ? (it - 1) / 2 : it / 2;
}

TEST(LimitTable, EveryToleranceIsTheItOfItsGradeAndRange)
{
    const auto it = standardTolerances();
    int rows = 0;
    for (const Cells &row : tableRows("mydat/jixianpiancha.table")) {
        const std::string &zone = row[0];
        SCOPED_TRACE(zone + " " + row[1] + "-" + row[2]);
        const double expected = it.at({ gradeOf(zone), { row[1], row[2] } });
        const double upper = std::stod(row[3]), lower = std::stod(row[4]);
        EXPECT_EQ(std::stod(row[5]), expected);
        if (isJs(zone)) {
            EXPECT_EQ(upper, halfTolerance(expected, gradeOf(zone)));
            EXPECT_EQ(lower, -halfTolerance(expected, gradeOf(zone)));
        } else {
            EXPECT_EQ(upper - lower, expected);
        }
        ++rows;
    }
    EXPECT_GT(rows, 1000);
}

// The rows the standard's own tables print, where the half micrometre shows.
TEST(LimitTable, JsRowsAsTheStandardPrintsThem)
{
    const auto limits = limitTable();
    const struct {
        const char *zone;
        Range range;
        double half;
    } cases[] = {
        { "js6", { "18", "30" }, 6.5 },
        { "JS5", { "3", "6" }, 2.5 },
        { "js5", { "400", "500" }, 13.5 },
        { "JS6", { "6", "10" }, 4.5 },
        { "js6", { "180", "250" }, 14.5 },
        { "js7", { "18", "30" }, 10 },
        { "JS8", { "80", "120" }, 27 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.range.first + "-" + c.range.second);
        const Limits &l = limits.at({ c.zone, c.range });
        EXPECT_EQ(l.upper, c.half);
        EXPECT_EQ(l.lower, -c.half);
    }
}

// The cells of every table of a text page, as the text browser shows them.
std::vector<std::vector<Cells>> pageTables(const std::string &key)
{
    const fs::path file = kContent / "myhtm" / key / (key + ".htm");
    QTextDocument document;
    document.setHtml(QString::fromStdString(pack::readSourceFile(file, key + ".htm")));
    std::vector<std::vector<Cells>> tables;
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        std::vector<Cells> rows;
        for (int r = 0; r < table->rows(); ++r) {
            Cells cells;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                QTextCursor cursor(table->document());
                cursor.setPosition(cell.firstPosition());
                cursor.setPosition(cell.lastPosition(), QTextCursor::KeepAnchor);
                cells.push_back(cursor.selectedText().trimmed().toStdString());
            }
            rows.push_back(cells);
        }
        tables.push_back(rows);
    }
    return tables;
}

struct Fit {
    double maxClearance; // ES - ei
    double minClearance; // EI - es; negative: interference
};

Fit fitOf(const std::string &fit, const Range &range)
{
    static const auto limits = limitTable();
    const size_t slash = fit.find('/');
    const Limits &hole = limits.at({ fit.substr(0, slash), range });
    const Limits &shaft = limits.at({ fit.substr(slash + 1), range });
    return { hole.upper - shaft.lower, hole.lower - shaft.upper };
}

TEST(Fits, OverviewPageShowsTheFitsOfTheLimitTable)
{
    const auto tables = pageTables("jixianpeihe");
    const std::vector<Cells> *fits = nullptr;
    for (const auto &table : tables)
        if (!table.empty() && table[0][0] == "配合" && table.size() > 2 && table[1][1] == "Xmax")
            fits = &table;
    ASSERT_NE(fits, nullptr) << "no table of fits by size range";

    // Row 0: the size ranges over column pairs ("18～30 mm"); row 1: Xmax, Xmin.
    std::vector<std::string> shown;
    for (size_t r = 2; r < fits->size(); ++r) {
        const Cells &row = (*fits)[r];
        shown.push_back(row[0]);
        for (size_t c = 1; c + 1 < row.size(); c += 2) {
            const std::string heading = (*fits)[0][c];
            const size_t dash = heading.find("～");
            const Range range { heading.substr(0, dash), heading.substr(dash + 3, heading.find(' ') - dash - 3) };
            SCOPED_TRACE(row[0] + " " + range.first + "-" + range.second);
            const Fit expected = fitOf(row[0], range);
            EXPECT_EQ(std::stod(row[c]), expected.maxClearance);
            EXPECT_EQ(std::stod(row[c + 1]), expected.minClearance);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string> { "H7/g6", "H7/h6", "H7/k6", "H7/n6", "H7/p6" }));
}

TEST(Fits, FitTableRowsFollowFromTheLimitTable)
{
    static const auto limits = limitTable();
    int rows = 0;
    for (const Cells &row : tableRows("mydat/changyongpeihe.table")) {
        const Range range { row[1], row[2] };
        SCOPED_TRACE(row[0] + " " + range.first + "-" + range.second);
        const size_t slash = row[0].find('/');
        const Limits &hole = limits.at({ row[0].substr(0, slash), range });
        const Limits &shaft = limits.at({ row[0].substr(slash + 1), range });
        EXPECT_EQ(std::stod(row[3]), hole.upper);
        EXPECT_EQ(std::stod(row[4]), hole.lower);
        EXPECT_EQ(std::stod(row[5]), shaft.upper);
        EXPECT_EQ(std::stod(row[6]), shaft.lower);
        const Fit expected = fitOf(row[0], range);
        EXPECT_EQ(std::stod(row[7]), expected.maxClearance);
        EXPECT_EQ(std::stod(row[8]), expected.minClearance);
        ++rows;
    }
    EXPECT_EQ(rows, 5 * 13);
}

// Interference and clearance by hand for one size, from the standard's
// published deviations: Ø25 H7 +21/0, p6 +35/+22, g6 -7/-20.
TEST(Fits, PublishedFitsAt25Millimetres)
{
    const Range range { "18", "30" };
    EXPECT_EQ(fitOf("H7/g6", range).maxClearance, 41);
    EXPECT_EQ(fitOf("H7/g6", range).minClearance, 7);
    EXPECT_EQ(fitOf("H7/p6", range).maxClearance, -1);
    EXPECT_EQ(fitOf("H7/p6", range).minClearance, -35);
}

// The keyword search looks for the words in page names: each word a designer
// would type for fits leads to a page of the limits-and-fits section.
TEST(Fits, SearchWordsNameLimitsAndFitsPages)
{
    const pack::SourceText text(kContent, kContent / "catalogue.tree");
    const pack::TreeSource catalogue(text, pack::catalogueKeys());
    for (const std::string word : { "H7", "配合", "公差带" }) {
        SCOPED_TRACE(word);
        int pages = 0;
        for (const pack::TreeSource::Node &node : catalogue.nodes()) {
            const pack::TreeSource::Attribute *frame = node.attribute("frame");
            const pack::TreeSource::Attribute *key = node.attribute("table");
            if (node.name.find(word) != std::string::npos && frame && key
                && (key->value == "jixianpeihe" || key->value == "jixianpiancha" || key->value == "changyongpeihe"))
                ++pages;
        }
        EXPECT_GT(pages, 0);
    }
}

std::string threeDecimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// GB/T 196: d2 = d - 2·(3/8)·H with H = (√3/2)·P.
double pitchDiameter(double d, double p)
{
    return d - 0.75 * std::sqrt(3.0) / 2 * p;
}

TEST(Threads, ThreadTableHasTheStandardPitchDiameters)
{
    int rows = 0;
    for (const Cells &row : tableRows("mydat/luowen.table")) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(row[3], threeDecimals(pitchDiameter(std::stod(row[1]), std::stod(row[2]))));
        ++rows;
    }
    EXPECT_GT(rows, 10);
}

TEST(Threads, ScrewClampingPageHasTheStandardPitchDiametersAndLeadAngles)
{
    const double pi = std::acos(-1.0);
    int rows = 0;
    for (const auto &table : pageTables("luoxuan")) {
        if (table.empty() || table[0][0] != "螺纹")
            continue;
        for (size_t r = 1; r < table.size(); ++r) {
            const Cells &row = table[r];
            SCOPED_TRACE(row[0]);
            const double d = std::stod(row[0].substr(1));
            const double p = std::stod(row[1]);
            const double d2 = pitchDiameter(d, p);
            EXPECT_EQ(row[2], threeDecimals(d2));
            EXPECT_EQ(row[3], threeDecimals(std::atan(p / (pi * d2)) * 180 / pi));
            ++rows;
        }
    }
    EXPECT_GT(rows, 4);
}

} // namespace
