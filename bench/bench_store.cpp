// The store's cursor against SQLite read directly, saves at growing table
// sizes, the result history's save, and archive restores against `unzip -p`
// (both as whole processes), on the same files in the same run.
#include "pintable.h"
#include "query/resulthistory.h"
#include "store/archive.h"
#include "store/table.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <spawn.h>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

using namespace holvane::store;

namespace {

constexpr int kRows = 100000;
constexpr int kMembers = 2000;

struct WorkDir {
    WorkDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "holvane-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        path = pattern;
    }
    ~WorkDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

const std::filesystem::path &workDir()
{
    static const WorkDir dir;
    return dir.path;
}

std::filesystem::path pinTable(const std::string &name, int rows)
{
    return holvane::bench::writePinTable(workDir(), name, rows);
}

std::filesystem::path bigTable()
{
    static const std::filesystem::path file = pinTable("Pins", kRows);
    return file;
}

void BM_StoreOpenAndScan(benchmark::State &state)
{
    bigTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(holvane::bench::scanThroughStore(workDir(), "Pins"));
    state.SetItemsProcessed(state.iterations() * kRows);
}
// Each side of the pair warms up first: whichever ran first in the process
// would otherwise pay for growing its memory in its timed runs.
BENCHMARK(BM_StoreOpenAndScan)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

// The same rows through the C API.
void BM_RawSqliteScan(benchmark::State &state)
{
    const std::filesystem::path file = bigTable();
    for (auto _ : state)
        benchmark::DoNotOptimize(holvane::bench::scanThroughSqlite(file));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RawSqliteScan)->MinWarmUpTime(0.5)->Unit(benchmark::kMillisecond);

// One table per size, kept open as a table page keeps it.
Table &sizedTable(int rows)
{
    static std::map<int, std::unique_ptr<Table>> tables;
    std::unique_ptr<Table> &t = tables[rows];
    if (!t) {
        const std::string name = "Pins" + std::to_string(rows) + "r";
        pinTable(name, rows);
        t = std::make_unique<Table>();
        t->setPath(workDir(), name);
        t->open();
    }
    return *t;
}

// Appending a record and posting it, at the end of a table of state.range(0) rows.
void BM_StoreAppend(benchmark::State &state)
{
    Table &t = sizedTable(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        t.append();
        t.setValue(0, Value(-++i));
        t.setText(1, "8 g6");
        t.setValue(2, Value(9.5));
        t.setText(4, "45钢 调质");
        t.post();
    }
}
BENCHMARK(BM_StoreAppend)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Editing a record in the middle of the table and posting it.
void BM_StorePost(benchmark::State &state)
{
    Table &t = sizedTable(static_cast<int>(state.range(0)));
    t.moveTo(static_cast<int>(state.range(0) / 2));
    double length = 12.0;
    for (auto _ : state) {
        t.edit();
        t.setValue(3, Value(length += 0.5));
        t.post();
    }
}
BENCHMARK(BM_StorePost)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A design calculator's "保存" into a result history of 100,000 records: the
// table is closed before and after, as the program keeps it.
void BM_HistorySave(benchmark::State &state)
{
    static const bool filled = [] {
        Table::create(workDir(), "cx_jl.db",
            { { "查询主题", FieldType::Text, 40 }, { "查询条件", FieldType::Text, 40 },
                { "查询日期", FieldType::Date, 0 }, { "查询结果", FieldType::Memo, 0 } });
        std::string report;
        for (int line = 0; line < 16; ++line)
            report += "第" + std::to_string(line + 1) + "项 夹紧力 W = 1234.5 N，摩擦系数 0.16，安全系数 2.5\n";
        holvane::bench::insertRows(
            workDir() / "cx_jl.db", "INSERT INTO records VALUES (?, ?, ?, ?)", 100000, [&](sqlite3_stmt *st, int i) {
                sqlite3_bind_text(st, 1, i % 3 ? "典型夹紧力计算" : "定位误差计算", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 2, "双击", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 3, "2026-12-01", -1, SQLITE_STATIC);
                sqlite3_bind_text(st, 4, report.c_str(), -1, SQLITE_STATIC);
            });
        return true;
    }();
    benchmark::DoNotOptimize(filled);
    Table t;
    t.setPath(workDir(), "cx_jl.db");
    const QString result = QStringLiteral("夹紧力 W = 2468.0 N\n所需夹紧力满足要求");
    for (auto _ : state)
        holvane::query::appendHistoryRecord(t, QStringLiteral("典型夹紧力计算"), QStringLiteral("计算"), result);
}
BENCHMARK(BM_HistorySave)->Unit(benchmark::kMillisecond);

// 2,000 pictures of about 30 KB, as in the picture archive.
std::filesystem::path bigArchive()
{
    static const std::filesystem::path file = [] {
        const std::filesystem::path f = workDir() / "imgi.dat";
        ArchiveWriter w(f);
        std::mt19937 rng(7);
        for (int i = 0; i < kMembers; ++i) {
            std::string bmp(30000, '\xFF');
            for (size_t p = 0; p < bmp.size(); p += 7)
                bmp[p] = static_cast<char>(rng() & 0x3F);
            w.add("fig" + std::to_string(i) + ".bmp", std::move(bmp));
        }
        w.commit();
        return f;
    }();
    return file;
}

const std::string kWanted = "FIG1234.BMP";

void BM_RestoreMember(benchmark::State &state)
{
    const std::filesystem::path archive = bigArchive();
    for (auto _ : state) {
        if (!restoreMember(archive, workDir() / "one" / kWanted))
            state.SkipWithError("member not restored");
    }
}
BENCHMARK(BM_RestoreMember)->Unit(benchmark::kMicrosecond);

void BM_RestoreExistingOnly(benchmark::State &state)
{
    const std::filesystem::path archive = bigArchive();
    const std::filesystem::path dir = workDir() / "img";
    std::filesystem::create_directories(dir);
    std::filesystem::path placeholder = dir / "futu.bmp";
    {
        std::FILE *f = std::fopen(placeholder.c_str(), "wb");
        std::fclose(f);
    }
    for (auto _ : state) {
        // As a picture fetch does: name the placeholder after the member, restore, rename back.
        std::filesystem::rename(placeholder, dir / "fig1234.bmp");
        restoreArchive(archive, dir, RestoreMode::ExistingOnly);
        std::filesystem::rename(dir / "fig1234.bmp", placeholder);
    }
}
BENCHMARK(BM_RestoreExistingOnly)->Unit(benchmark::kMicrosecond);

// Runs a program to its end, its output thrown away; false unless it exits 0.
bool runProgram(const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The anchor: `unzip -p` started directly, no shell between.
void BM_UnzipP(benchmark::State &state)
{
    const std::vector<std::string> args = { "unzip", "-p", bigArchive().string(), "fig1234.bmp" };
    for (auto _ : state) {
        if (!runProgram(args))
            state.SkipWithError("unzip failed");
    }
}
BENCHMARK(BM_UnzipP)->Unit(benchmark::kMicrosecond);

// Our restore of the same member as a whole process, started the same way.
void BM_RestoreMemberProcess(benchmark::State &state)
{
    const std::vector<std::string> args
        = { HOLVANE_RESTORE_MEMBER, bigArchive().string(), (workDir() / "one" / kWanted).string() };
    for (auto _ : state) {
        if (!runProgram(args))
            state.SkipWithError("restore failed");
    }
}
BENCHMARK(BM_RestoreMemberProcess)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
