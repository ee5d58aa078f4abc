// Tables written for the store benchmarks: a handbook-like data table of
// locating pins among them, and one scan of it through the store and through SQLite's C API, so the Google
// Benchmark pair and the whole-process pair run the same code.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

struct sqlite3_stmt;

namespace holvane::bench {

// Inserts `rows` records into a table file through SQLite directly, in one
// transaction (the store posts one transaction per record, which is not what
// the benchmarks measure): `bind` binds record i to `insert`.
void insertRows(const std::filesystem::path &file, const char *insert, int rows,
    const std::function<void(sqlite3_stmt *st, int i)> &bind);

// Writes table `name` of `rows` records into `directory` through SQLite
// directly, in one transaction; returns its file.
std::filesystem::path writePinTable(const std::filesystem::path &directory, const std::string &name, int rows);

// What a scan read: a sum of the numbers and a count of the text bytes.
struct ScanTotals {
    double sum = 0;
    std::size_t bytes = 0;
};

// Opens the table through the store, reads every field of every record and
// closes it.
ScanTotals scanThroughStore(const std::filesystem::path &directory, const std::string &name);
// The same through the C API: every column read as its type, texts copied
// out as the store does.
ScanTotals scanThroughSqlite(const std::filesystem::path &file);

} // namespace holvane::bench
