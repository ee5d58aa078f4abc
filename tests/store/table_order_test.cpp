// A table holds the order of its records and reads the records when asked:
// posts and deletes change that order in place. These cases follow a table
// through many changes against an independent model of what it must show.
#include "store/table.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace holvane::store;
using holvane::test::TempDir;

namespace {

const std::vector<FieldDef> kFields = { { "K", FieldType::Int32, 0 }, { "Name", FieldType::Text, 20 } };

// Keyed by K (an integer key is SQLite's row id), by K and Name (a key
// searched in the file), or in the order records were added.
struct OrderCase {
    const char *name;
    int keyFields;
    friend std::ostream &operator<<(std::ostream &os, const OrderCase &c) { return os << c.name; }
};

class TableOrder : public testing::TestWithParam<OrderCase> {
protected:
    void SetUp() override
    {
        Table::create(dir.path(), "T", kFields, GetParam().keyFields);
        table.setPath(dir.path(), "T");
        // Posts here need not wait for the disk; they take the same path.
        table.setRelaxedDurability(true);
        table.open();
    }

    void add(int k)
    {
        table.append();
        table.setValue("K", k);
        table.setText("Name", "n" + std::to_string(k));
        table.post();
    }

    // Every record as the cursor shows it, read by position and by stepping.
    std::vector<int> shown()
    {
        std::vector<int> byPosition;
        for (int p = 0; p < table.recordCount(); ++p)
            byPosition.push_back(static_cast<int>(table.valueAt(p, 0).integer()));
        std::vector<int> byStepping;
        for (table.first(); !table.eof(); table.next())
            byStepping.push_back(static_cast<int>(table.value("K").integer()));
        EXPECT_EQ(byPosition, byStepping);
        return byPosition;
    }

    // The same records read straight from the file.
    std::vector<int> inFile()
    {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(table.filePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        const std::string order = GetParam().keyFields == 2 ? "K, Name, rowid"
            : GetParam().keyFields                          ? "K, rowid"
                                                            : "rowid";
        sqlite3_prepare_v2(db, ("SELECT K FROM records ORDER BY " + order).c_str(), -1, &st, nullptr);
        std::vector<int> out;
        while (sqlite3_step(st) == SQLITE_ROW)
            out.push_back(sqlite3_column_int(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        return out;
    }

    TempDir dir;
    Table table;
};

TEST_P(TableOrder, ManyChangesKeepTheOrderOfTheFile)
{
    // Enough records to span several reads, added out of key order.
    std::mt19937 rng(11);
    std::vector<int> keys(700);
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<int>(i) * 3;
    std::shuffle(keys.begin(), keys.end(), rng);
    for (const int k : keys) {
        add(k);
        ASSERT_EQ(table.value("K"), Value(k)) << "the posted record is current";
    }
    std::vector<int> expected = keys;
    if (GetParam().keyFields)
        std::sort(expected.begin(), expected.end());
    ASSERT_EQ(shown(), expected);

    // Deletes and key-changing edits spread over the table.
    for (int round = 0; round < 120; ++round) {
        const int p = static_cast<int>(rng() % static_cast<unsigned>(table.recordCount()));
        table.moveTo(p);
        if (round % 2 == 0) {
            table.remove();
            EXPECT_EQ(table.recNo(), std::min(p, table.recordCount() - 1)) << "the next record becomes current";
        } else {
            const int k = 100000 + round;
            table.edit();
            table.setValue("K", k);
            table.post();
            EXPECT_EQ(table.value("K"), Value(k)) << "the edited record stays current";
            EXPECT_EQ(table.valueAt(table.recNo(), 0), Value(k));
        }
    }
    EXPECT_EQ(shown(), inFile());

    Table again;
    again.setPath(dir.path(), "T");
    again.open();
    std::vector<int> reopened;
    for (again.first(); !again.eof(); again.next())
        reopened.push_back(static_cast<int>(again.value("K").integer()));
    EXPECT_EQ(reopened, inFile());
}

TEST_P(TableOrder, FilterFollowsPostsEditsAndDeletes)
{
    for (int k = 0; k < 400; ++k)
        add(k);
    table.setFilter([](const RecordView &r) { return r.value("K").integer() % 5 == 0; });
    table.setFiltered(true);
    ASSERT_EQ(table.recordCount(), 80);

    add(1000);
    EXPECT_EQ(table.value("K"), Value(1000));
    EXPECT_EQ(table.recordCount(), 81);
    table.moveTo(3);
    add(1001);
    EXPECT_EQ(table.recordCount(), 81) << "a record the filter hides is not counted";
    EXPECT_EQ(table.recNo(), 3) << "and the cursor stays where it was";

    table.moveTo(10);
    ASSERT_EQ(table.value("K"), Value(50));
    table.edit();
    table.setValue("K", 10001);
    table.post();
    EXPECT_EQ(table.recordCount(), 80) << "an edit the filter now refuses leaves the view";
    EXPECT_EQ(table.value("K"), Value(55));

    table.remove();
    EXPECT_EQ(table.value("K"), Value(60));
    std::vector<int> expected;
    for (const int k : inFile()) {
        if (k % 5 == 0)
            expected.push_back(k);
    }
    EXPECT_EQ(shown(), expected);
    EXPECT_TRUE(table.locate("K", "395"));
    EXPECT_EQ(table.recNo(), static_cast<int>(expected.size()) - 2);
}

TEST_P(TableOrder, ReadingAFewFieldsFollowsTheOrderHeldAndTheFilter)
{
    std::mt19937 rng(5);
    std::vector<int> keys(900);
    for (size_t i = 0; i < keys.size(); ++i)
        keys[i] = static_cast<int>(i);
    std::shuffle(keys.begin(), keys.end(), rng);
    for (const int k : keys)
        add(k);
    table.setFilter([](const RecordView &r) { return r.value("K").integer() % 3 == 0; });
    table.setFiltered(true);
    std::vector<int> expected;
    for (const int k : inFile()) {
        if (k % 3 == 0)
            expected.push_back(k);
    }

    // A record another program adds meanwhile (first in key order) is not in
    // the order held.
    Table other;
    other.setPath(dir.path(), "T");
    other.open();
    other.append();
    other.setValue("K", -3);
    other.setText("Name", "late");
    other.post();
    other.close();

    std::vector<int> positions;
    std::vector<int> read;
    std::vector<std::string> names;
    table.readFields({ 1, 0 }, [&](int position, const Value *values) {
        positions.push_back(position);
        names.push_back(values[0].text());
        read.push_back(static_cast<int>(values[1].integer()));
    });
    EXPECT_EQ(read, expected);
    ASSERT_EQ(positions.size(), expected.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(positions[i], static_cast<int>(i));
        EXPECT_EQ(names[i], "n" + std::to_string(expected[i]));
    }
}

// Stepping on reads ever longer runs; reads by position afterwards, in any
// order, still see the file's records.
TEST_P(TableOrder, ALongScanAndReadsByPositionAgree)
{
    table.beginBatch();
    for (int k = 6000; k > 0; --k)
        add(k * 7 % 6007);
    table.endBatch();
    const std::vector<int> file = inFile();
    std::vector<int> stepped;
    for (table.first(); !table.eof(); table.next())
        stepped.push_back(static_cast<int>(table.value("K").integer()));
    EXPECT_EQ(stepped, file);
    std::mt19937 rng(3);
    for (int i = 0; i < 300; ++i) {
        const int p = static_cast<int>(rng() % file.size());
        ASSERT_EQ(table.valueAt(p, 0), Value(file[static_cast<size_t>(p)])) << "position " << p;
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, TableOrder,
    testing::Values(OrderCase { "ByKey", 1 }, OrderCase { "ByTwoFields", 2 }, OrderCase { "AsAdded", 0 }),
    [](const testing::TestParamInfo<OrderCase> &info) { return info.param.name; });

TEST(TableAppending, OpenedForAppendingAddsWithoutReadingAndThenShowsTheRecord)
{
    TempDir dir;
    Table::create(dir.path(), "Log", kFields);
    {
        Table t;
        t.setPath(dir.path(), "Log");
        t.open();
        t.beginBatch();
        for (int k = 0; k < 300; ++k) {
            t.append();
            t.setValue("K", k);
            t.post();
        }
        t.endBatch();
    }
    Table t;
    t.setPath(dir.path(), "Log");
    t.openForAppending();
    for (int k : { 300, 301 }) {
        t.append();
        t.setValue("K", k);
        t.setText("Name", "appended");
        t.post();
    }
    // The first read places the cursor on the record posted last.
    EXPECT_EQ(t.value("K"), Value(301));
    EXPECT_EQ(t.recNo(), 301);
    EXPECT_EQ(t.recordCount(), 302);
    t.prior();
    EXPECT_EQ(t.value("K"), Value(300));
    t.close();

    Table fresh;
    fresh.setPath(dir.path(), "Log");
    fresh.openForAppending();
    EXPECT_EQ(fresh.recNo(), 0) << "without a post it stands on the first record, as open does";
    EXPECT_EQ(fresh.value("K"), Value(0));
}

TEST(TableAppending, RecordsChangedByAnotherTableReadEmptyUntilRefresh)
{
    TempDir dir;
    Table::create(dir.path(), "Log", kFields);
    Table a, b;
    a.setPath(dir.path(), "Log");
    a.open();
    for (int k = 0; k < 3; ++k) {
        a.append();
        a.setValue("K", k);
        a.post();
    }
    b.setPath(dir.path(), "Log");
    b.open();
    a.moveTo(1);
    a.remove();
    EXPECT_EQ(b.recordCount(), 3);
    EXPECT_TRUE(b.valueAt(1, 0).isNull()) << "a record gone from the file reads as empty";
    EXPECT_EQ(b.valueAt(2, 0), Value(2));
    b.refresh();
    EXPECT_EQ(b.recordCount(), 2);
}

TEST(TableDurability, RelaxedTableWritesAheadAndKeepsItsRecords)
{
    TempDir dir;
    Table::create(dir.path(), "History", kFields);
    for (int k = 0; k < 3; ++k) {
        Table t;
        t.setPath(dir.path(), "History");
        t.setRelaxedDurability(true);
        t.open();
        t.append();
        t.setValue("K", k);
        t.post();
    }
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "History.DB").c_str(), &db), SQLITE_OK);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "wal");
    sqlite3_finalize(st);
    sqlite3_close(db);

    Table plain;
    plain.setPath(dir.path(), "History");
    plain.open();
    EXPECT_EQ(plain.recordCount(), 3) << "an ordinary opening reads what the log holds";
}

} // namespace

// Records whose fields change kind and length from one record to the next,
// read far beyond what the table keeps, so later runs are read into the
// cells of runs let go: every field must read as written, nothing left over
// from the record that held those cells before.
TEST(TableRuns, FieldsOfChangingKindsReadAsWrittenWhenRunsAreReadAgain)
{
    TempDir dir;
    Table::create(dir.path(), "Mixed",
        { { "K", FieldType::Int32, 0 }, { "Note", FieldType::Memo, 0 }, { "Pic", FieldType::Graphic, 0 } });
    constexpr int kCount = 20000;
    auto note = [](int k) {
        return k % 7 == 3 ? Value() : Value(std::string(static_cast<size_t>(k * 13 % 61), 'a' + k % 26));
    };
    auto pic = [](int k) {
        switch (k % 5) {
        case 0:
            return Value::bytes(std::string(static_cast<size_t>(40 + k % 90), static_cast<char>(k % 256)));
        case 1:
            return Value("p" + std::to_string(k));
        case 2:
            return Value();
        case 3:
            return Value(static_cast<std::int64_t>(k) * 1000);
        default:
            return Value(std::string(static_cast<size_t>(30 + k % 50), 'z'));
        }
    };
    {
        sqlite3 *db = nullptr;
        sqlite3_open((dir.path() / "Mixed.DB").c_str(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO records VALUES (?, ?, ?)", -1, &st, nullptr);
        for (int k = 0; k < kCount; ++k) {
            sqlite3_bind_int(st, 1, k);
            const Value n = note(k);
            if (n.isNull())
                sqlite3_bind_null(st, 2);
            else
                sqlite3_bind_text(st, 2, n.text().data(), static_cast<int>(n.text().size()), SQLITE_TRANSIENT);
            const Value p = pic(k);
            if (p.isBytes())
                sqlite3_bind_blob(st, 3, p.rawBytes().data(), static_cast<int>(p.rawBytes().size()), SQLITE_TRANSIENT);
            else if (p.isText())
                sqlite3_bind_text(st, 3, p.text().data(), static_cast<int>(p.text().size()), SQLITE_TRANSIENT);
            else if (p.isInteger())
                sqlite3_bind_int64(st, 3, p.integer());
            else
                sqlite3_bind_null(st, 3);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    Table t;
    t.setPath(dir.path(), "Mixed");
    t.open();
    ASSERT_EQ(t.recordCount(), kCount);
    auto check = [&](int k, const Value *cells) {
        ASSERT_NE(cells, nullptr);
        ASSERT_EQ(cells[0], Value(k));
        ASSERT_EQ(cells[1], note(k)) << "record " << k;
        ASSERT_EQ(cells[2], pic(k)) << "record " << k;
    };
    int k = 0;
    for (t.first(); !t.eof(); t.next(), ++k)
        check(k, t.recordAt(t.recNo()));
    EXPECT_EQ(k, kCount);
    std::mt19937 rng(11);
    for (int i = 0; i < 400; ++i) {
        const int p = static_cast<int>(rng() % kCount);
        check(p, t.recordAt(p));
    }
}
