// Scans a table of locating pins as a process of its own, so that the store
// and SQLite's C API can be timed as whole runs, one against the other:
//   scan_table write DIRECTORY ROWS      writes DIRECTORY/Pins.DB
//   scan_table store DIRECTORY ROUNDS    opens and scans it through the store
//   scan_table sqlite DIRECTORY ROUNDS   the same through the C API
#include "pintable.h"

#include "store/storeerror.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace holvane::bench;

int main(int argc, char **argv)
{
    if (argc != 4
        || (std::string(argv[1]) != "write" && std::string(argv[1]) != "store" && std::string(argv[1]) != "sqlite")) {
        std::fprintf(stderr, "usage: scan_table write|store|sqlite DIRECTORY ROWS|ROUNDS\n");
        return 2;
    }
    const std::string what = argv[1];
    const std::filesystem::path directory = argv[2];
    const int count = std::atoi(argv[3]);
    try {
        if (what == "write") {
            writePinTable(directory, "Pins", count);
            return 0;
        }
        ScanTotals totals;
        for (int i = 0; i < count; ++i) {
            const ScanTotals once
                = what == "store" ? scanThroughStore(directory, "Pins") : scanThroughSqlite(directory / "Pins.DB");
            totals.sum += once.sum;
            totals.bytes += once.bytes;
        }
        std::printf("%s: %d rounds, sum %.1f, %zu text bytes\n", what.c_str(), count, totals.sum, totals.bytes);
        return 0;
    } catch (const holvane::store::StoreError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
