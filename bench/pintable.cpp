#include "pintable.h"

#include "store/fielddef.h"
#include "store/table.h"

#include <sqlite3.h>
#include <vector>

namespace holvane::bench {

using namespace holvane::store;

void insertRows(const std::filesystem::path &file, const char *insert, int rows,
    const std::function<void(sqlite3_stmt *st, int i)> &bind)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, insert, -1, &st, nullptr);
    for (int i = 0; i < rows; ++i) {
        bind(st, i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

std::filesystem::path writePinTable(const std::filesystem::path &directory, const std::string &name, int rows)
{
    const std::vector<FieldDef> fields
        = { { "序号", FieldType::Int32, 0 }, { "d", FieldType::Text, 12 }, { "D1", FieldType::Float, 0 },
              { "L", FieldType::Float, 0 }, { "材料", FieldType::Text, 20 }, { "备注", FieldType::Memo, 0 } };
    Table::create(directory, name, fields);
    const std::filesystem::path f = directory / (name + ".DB");
    const char *materials[] = { "T8A 淬火", "20钢 渗碳淬火", "45钢 调质", "GCr15" };
    insertRows(f, "INSERT INTO records VALUES (?, ?, ?, ?, ?, ?)", rows, [&](sqlite3_stmt *st, int i) {
        const std::string d = std::to_string(3 + i % 40) + " g6";
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, d.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 3, 4.5 + i % 40);
        sqlite3_bind_double(st, 4, 12.0 + i % 25);
        sqlite3_bind_text(st, 5, materials[i % 4], -1, SQLITE_STATIC);
        if (i % 10 == 0)
            sqlite3_bind_text(st, 6, "按标准选用，直径小于10时不带台肩", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(st, 6);
    });
    return f;
}

ScanTotals scanThroughStore(const std::filesystem::path &directory, const std::string &name)
{
    ScanTotals totals;
    Table t;
    t.setPath(directory, name);
    t.open();
    for (t.first(); !t.eof(); t.next()) {
        totals.sum += static_cast<double>(t.value(0).integer()) + t.value(2).real() + t.value(3).real();
        totals.bytes += t.value(1).rawBytes().size() + t.value(4).rawBytes().size() + t.value(5).rawBytes().size();
    }
    return totals;
}

ScanTotals scanThroughSqlite(const std::filesystem::path &file)
{
    ScanTotals totals;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rowid, * FROM records ORDER BY rowid", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        totals.sum += sqlite3_column_int(st, 1) + sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4);
        for (int c : { 2, 5, 6 }) {
            const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
            const std::string s(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, c)));
            totals.bytes += s.size();
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return totals;
}

} // namespace holvane::bench
