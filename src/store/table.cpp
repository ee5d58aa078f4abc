#include "store/table.h"

#include "store/aliasregistry.h"
#include "store/fieldvalue.h"
#include "store/names.h"
#include "store/sqlite.h"
#include "store/storeerror.h"
#include "store/tablelock.h"

#include <algorithm>
#include <map>
#include <sqlite3.h>
#include <unistd.h>

namespace holvane::store {
namespace {

// Marks an SQLite file as one of our tables ("HLVN").
constexpr int kApplicationId = 0x484C564E;

// Records are read in runs: a few screenfuls of a view (kRun records), fewer
// when the records are large (pictures), so that a run holds about kRunBytes;
// records of a size not yet seen are read kFirstRun at a time. A cursor
// walking on past the run read last gets runs twice as long each time, up
// to kLongestRun records and about kLongRunBytes, so a scan begins few reads.
constexpr int kRun = 256;
constexpr int kFirstRun = 16;
constexpr size_t kRunBytes = 1u << 20;
constexpr int kLongestRun = 2048;
constexpr size_t kLongRunBytes = 1u << 20;

std::string columnList(const std::vector<FieldDef> &fields)
{
    std::string out;
    for (const FieldDef &f : fields) {
        if (!out.empty())
            out += ", ";
        out += sqlite::quoteIdentifier(f.name);
    }
    return out;
}

int applicationId(sqlite::Connection &db)
{
    sqlite::Statement st(db, "PRAGMA application_id");
    return st.step() ? static_cast<int>(st.column(0).integer()) : 0;
}

} // namespace

Table::Table() = default;

Table::~Table()
{
    close();
}

void Table::setAlias(const AliasRegistry &aliases, const std::string &alias, const std::string &tableName)
{
    setPath(aliases.directory(alias), tableName);
}

void Table::setPath(const std::filesystem::path &directory, const std::string &tableName)
{
    if (isOpen())
        throw StoreError("数据表“" + m_tableName + "”已打开，不能更换");
    checkPlainName(tableName, "数据表");
    m_directory = directory;
    m_tableName = tableName;
    setLabel(tableName);
}

void Table::open()
{
    openFile(true);
}

void Table::openForAppending()
{
    openFile(false);
}

void Table::openFile(bool readOrderNow)
{
    if (isOpen())
        return;
    checkPlainName(m_tableName, "数据表");
    std::error_code ec;
    if (!std::filesystem::is_directory(m_directory, ec))
        throw StoreError("无法打开数据表“" + m_tableName + "”：目录“" + m_directory.string() + "”不存在");
    m_file = findNoCase(m_directory, tableFileName(m_tableName));
    if (m_file.empty())
        throw StoreError("无法打开数据表“" + m_tableName + "”：目录“" + m_directory.string() + "”中没有该表");
    setLabel(m_file.filename().string());
    try {
        m_lock = std::make_unique<TableLock>(m_file, m_exclusive, m_tableName);
        m_readOnly = ::access(m_file.c_str(), W_OK) != 0 || ::access(m_directory.c_str(), W_OK) != 0;
        m_db = std::make_unique<sqlite::Connection>(m_file.string(), m_readOnly, m_tableName);
        if (applicationId(*m_db) != kApplicationId)
            throw StoreError("无法打开数据表“" + m_tableName + "”：文件“" + m_file.string() + "”不是数据表");
        if (m_relaxed && !m_readOnly) {
            // Commits append to the log without waiting for the disk; the
            // last connection's close copies the log into the table and
            // removes it, so no opening has to read a log back. A power
            // failure may lose the last changes, never the table.
            m_db->exec("PRAGMA journal_mode = WAL");
            m_db->exec("PRAGMA synchronous = NORMAL");
        } else {
            m_db->exec("PRAGMA synchronous = FULL");
        }
        // Opening counts the records, which reads every page of the table;
        // a cache of 8 MB keeps those pages for the reads that follow in a
        // table of a few hundred thousand records.
        m_db->exec("PRAGMA cache_size = -8192");

        std::vector<FieldDef> fields;
        std::map<int, int> keyOrder;
        std::string keyType;
        sqlite::Statement info(*m_db, "PRAGMA table_info(records)");
        while (info.step()) {
            fields.push_back(fieldFromDeclaredType(info.column(1).text(), info.column(2).rawBytes()));
            const Value pk = info.column(5);
            if (pk.isInteger() && pk.integer() > 0) {
                keyOrder[static_cast<int>(pk.integer())] = static_cast<int>(fields.size()) - 1;
                keyType = info.column(2).rawBytes();
            }
        }
        if (fields.empty())
            throw StoreError("无法打开数据表“" + m_tableName + "”：文件“" + m_file.string() + "”没有记录表");
        m_keyFields = static_cast<int>(keyOrder.size());
        // A single key declared exactly INTEGER is SQLite's row id itself.
        m_rowidOrder = m_keyFields == 0 || (m_keyFields == 1 && equalsNoCase(keyType, "INTEGER"));
        setFields(std::move(fields));
        m_readRange = std::make_unique<sqlite::Statement>(
            *m_db, "SELECT rowid, * FROM records WHERE rowid BETWEEN ? AND ? ORDER BY rowid");
        m_readOne = std::make_unique<sqlite::Statement>(*m_db, "SELECT * FROM records WHERE rowid = ?");
        if (!m_rowidOrder) {
            std::string key;
            for (int i = 0; i < m_keyFields; ++i)
                key += sqlite::quoteIdentifier(this->fields()[static_cast<size_t>(i)].name) + ", ";
            key += "rowid";
            m_readFrom = std::make_unique<sqlite::Statement>(*m_db,
                "SELECT rowid, * FROM records WHERE (" + key + ") >= (SELECT " + key + " FROM records WHERE rowid = ?)"
                    + orderClause() + " LIMIT ?");
        }
        m_orderPending = !readOrderNow;
        if (readOrderNow)
            readOrder();
    } catch (const StoreError &e) {
        m_readRange.reset();
        m_readOne.reset();
        m_readFrom.reset();
        m_db.reset();
        m_lock.reset();
        m_order.clear();
        m_orderPending = false;
        clearRecords();
        // SQLite's own reason for a damaged file is terse; say what it means.
        const std::string what = e.what();
        if (what.find("malformed") != std::string::npos || what.find("not a database") != std::string::npos)
            throw StoreError(
                "无法打开数据表“" + m_tableName + "”：文件“" + m_file.string() + "”已损坏或不是数据表（" + what + "）");
        throw;
    }
    m_state = TableState::Browse;
    setOpen(true);
    if (readOrderNow)
        first();
    else
        notifyScroll();
}

void Table::close()
{
    m_batch = false;
    m_readRange.reset();
    m_readOne.reset();
    m_readFrom.reset();
    m_db.reset();
    m_lock.reset();
    m_order.clear();
    m_cache.reset(0);
    m_orderPending = false;
    m_pendingRowid = -1;
    clearRecords();
    m_buffer.clear();
    m_state = TableState::Inactive;
    setOpen(false);
}

std::string Table::orderClause() const
{
    std::string order;
    for (int i = 0; i < m_keyFields; ++i)
        order += sqlite::quoteIdentifier(fields()[static_cast<size_t>(i)].name) + ", ";
    return " ORDER BY " + order + "rowid";
}

void Table::readOrder()
{
    m_orderPending = false;
    m_order.clear();
    m_cache.reset(fieldCount());
    m_runStart = -1;
    m_runEnd = -1;
    m_runLength = kFirstRun;
    m_recordBytes = 0;
    if (m_rowidOrder) {
        // Counting reads no record; a table whose row ids have no gaps needs
        // no list of them. The least and greatest row id are asked in two
        // subqueries: SQLite answers each from one end of the table, where
        // min() and max() in one query would read every record.
        sqlite::Statement count(*m_db, "SELECT count(*) FROM records");
        sqlite::Statement range(*m_db, "SELECT (SELECT min(rowid) FROM records), (SELECT max(rowid) FROM records)");
        const std::int64_t n = count.step() ? sqlite3_column_int64(count.handle(), 0) : 0;
        if (n == 0
            || (range.step()
                && sqlite3_column_int64(range.handle(), 1) - sqlite3_column_int64(range.handle(), 0) + 1 == n)) {
            m_order.assignRange(n ? sqlite3_column_int64(range.handle(), 0) : 1, static_cast<int>(n));
            applyFilter();
            return;
        }
    }
    std::vector<std::int64_t> ids;
    sqlite::Statement st(*m_db, "SELECT rowid FROM records" + orderClause());
    while (st.step())
        ids.push_back(sqlite3_column_int64(st.handle(), 0));
    m_order.assign(std::move(ids));
    applyFilter();
}

void Table::prepareRows() const
{
    if (!m_orderPending)
        return;
    // Reading the order changes no record and no position a caller has seen.
    auto *self = const_cast<Table *>(this);
    self->readOrder();
    int position = 0;
    if (m_pendingRowid >= 0) {
        const int row = m_order.find(m_pendingRowid);
        if (row >= 0)
            position = std::max(positionOfRow(row), 0);
    }
    self->m_pendingRowid = -1;
    self->placeOn(position);
}

int Table::rowCountAll() const
{
    return m_order.size();
}

std::int64_t Table::rowidAt(int row) const
{
    return m_order.at(row);
}

namespace {

// Leaves a shared statement ready for its next use, whatever happens.
struct ResetAfterUse {
    sqlite::Statement &st;
    ~ResetAfterUse() { st.reset(); }
};

} // namespace

std::vector<Value> Table::readRun(int first, int count, int room) const
{
    const size_t n = static_cast<size_t>(fieldCount());
    // Read into the cells of a run let go, so texts reuse their storage.
    std::vector<Value> cells = m_cache.takeSpare();
    if (cells.capacity() < static_cast<size_t>(count) * n)
        cells.reserve(static_cast<size_t>(std::max(count, room)) * n);
    cells.resize(static_cast<size_t>(count) * n);
    Value *out = cells.data();
    auto read = [&](const sqlite::Statement &st, int from) {
        for (size_t i = 0; i < n; ++i)
            st.readColumn(static_cast<int>(i) + from, out[i]);
        out += n;
    };
    auto nulls = [&] {
        for (size_t i = 0; i < n; ++i)
            out[i] = Value();
        out += n;
    };
    if (m_rowidOrder) {
        // Rows in row id order: one range, merged with the order held (a
        // record another program deleted meanwhile reads as empty).
        sqlite::Statement &st = *m_readRange;
        ResetAfterUse done { st };
        st.bind(1, Value(m_order.at(first)));
        st.bind(2, Value(m_order.at(first + count - 1)));
        bool more = st.step();
        std::int64_t at = more ? sqlite3_column_int64(st.handle(), 0) : 0;
        for (int row = first; row < first + count; ++row) {
            const std::int64_t wanted = m_order.at(row);
            while (more && at < wanted) {
                more = st.step();
                at = more ? sqlite3_column_int64(st.handle(), 0) : 0;
            }
            if (more && at == wanted)
                read(st, 1);
            else
                nulls();
        }
        return cells;
    }
    // Rows in key order: one read from the run's first record on in that
    // order; should the file have changed meanwhile, the rest of the run is
    // read record by record.
    int row = first;
    {
        sqlite::Statement &st = *m_readFrom;
        ResetAfterUse done { st };
        st.bind(1, Value(m_order.at(first)));
        st.bind(2, Value(count));
        for (; row < first + count && st.step(); ++row) {
            if (sqlite3_column_int64(st.handle(), 0) != m_order.at(row))
                break;
            read(st, 1);
        }
    }
    sqlite::Statement &one = *m_readOne;
    for (; row < first + count; ++row) {
        ResetAfterUse done { one };
        one.bind(1, Value(m_order.at(row)));
        if (one.step())
            read(one, 0);
        else
            nulls();
    }
    return cells;
}

const Value *Table::cellsOf(int row) const
{
    if (const Value *cells = m_cache.find(row))
        return cells;
    return readRunHolding(row);
}

const Value *Table::readRunHolding(int row) const
{
    int first = row;
    const int current = recNo() >= 0 ? rowAt(recNo()) : -1;
    const bool walkingOn = row == m_runEnd;
    if (walkingOn) {
        if (m_runLength < kLongestRun && m_cache.lastAddedBytes() * 2 <= kLongRunBytes)
            m_runLength *= 2;
        // A cursor walking on keeps the run it walks from, not the ones it
        // walked through before: a scan holds two runs, not the cache's
        // fill, and reads into the cells let go.
        m_cache.letGoOfRunEndingAt(m_runStart, current);
    } else {
        m_runLength
            = m_recordBytes == 0 ? kFirstRun : static_cast<int>(std::clamp<size_t>(kRunBytes / m_recordBytes, 1, kRun));
        first = row / m_runLength * m_runLength;
    }
    const int count = std::min(m_runLength, rowCountAll() - first);
    m_runStart = first;
    m_runEnd = first + count;
    // A walk's runs grow to the longest run: room for it is taken once, not
    // at every doubling.
    const int room = walkingOn ? std::min(kLongestRun, rowCountAll() - first) : count;
    const Value *cells = m_cache.add(first, readRun(first, count, room), row, current);
    m_recordBytes = std::max<size_t>(1, m_cache.lastAddedBytes() / static_cast<size_t>(count));
    return cells;
}

void Table::scanRows(const std::function<bool(int row, const Value *cells)> &visit) const
{
    const int n = fieldCount();
    const int rows = rowCountAll();
    std::vector<Value> cells(static_cast<size_t>(n));
    int row = 0;
    {
        sqlite::Statement st(*m_db, "SELECT rowid, * FROM records" + orderClause());
        for (; row < rows && st.step(); ++row) {
            // Another program changed the table since its order was read:
            // the rest is read record by record in the order held.
            if (sqlite3_column_int64(st.handle(), 0) != m_order.at(row))
                break;
            for (int i = 0; i < n; ++i)
                st.readColumn(i + 1, cells[static_cast<size_t>(i)]);
            if (!visit(row, cells.data()))
                return;
        }
    }
    scanRowsFrom(row, visit);
}

void Table::scanRowFields(
    const std::vector<int> &fields, const std::function<void(int row, const Value *values)> &visit) const
{
    const int rows = rowCountAll();
    std::vector<Value> values(fields.size());
    std::string columns = "rowid";
    for (const int f : fields)
        columns += ", " + sqlite::quoteIdentifier(this->fields()[static_cast<size_t>(f)].name);
    int row = 0;
    {
        // Only the columns asked for: the pictures of a table of formulas
        // stay on the disk.
        sqlite::Statement st(*m_db, "SELECT " + columns + " FROM records" + orderClause());
        for (; row < rows && st.step(); ++row) {
            if (sqlite3_column_int64(st.handle(), 0) != m_order.at(row))
                break;
            for (size_t i = 0; i < fields.size(); ++i)
                st.readColumn(static_cast<int>(i) + 1, values[i]);
            visit(row, values.data());
        }
    }
    // Another program changed the table since its order was read: the rest
    // is read record by record in the order held.
    scanRowFieldsFrom(row, fields, visit);
}

int Table::rowFor(std::int64_t rowid) const
{
    if (m_rowidOrder)
        return m_order.countUpTo(rowid);
    // Binary search in key order, SQLite itself deciding which of two
    // records comes first, so the order is the one it reads tables in.
    sqlite::Statement st(*m_db, "SELECT rowid FROM records WHERE rowid IN (?, ?)" + orderClause() + " LIMIT 1");
    int low = 0;
    int high = rowCountAll();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        ResetAfterUse done { st };
        st.bind(1, Value(m_order.at(middle)));
        st.bind(2, Value(rowid));
        const bool before = st.step() && sqlite3_column_int64(st.handle(), 0) != rowid;
        if (before)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void Table::refresh()
{
    requireOpen("刷新");
    const std::int64_t current = recNo() >= 0 ? rowidAt(rowAt(recNo())) : -1;
    const int position = recNo();
    readOrder();
    moveToRowid(current, position);
}

void Table::requireOpen(const char *what) const
{
    if (!isOpen())
        throw StoreError("数据表“" + m_tableName + "”未打开，不能" + what);
}

void Table::requireEditing(const char *what) const
{
    requireOpen(what);
    if (m_state != TableState::Edit && m_state != TableState::Insert)
        throw StoreError("数据表“" + m_tableName + "”不在编辑状态，不能" + what);
}

const Value *Table::currentCells() const
{
    if (m_state == TableState::Edit || m_state == TableState::Insert)
        return m_buffer.data();
    // Every value read goes through here: with the class final, the calls
    // below are direct, and a scan's record is found in the run read last.
    prepareRows();
    const int position = heldPosition();
    return position < 0 ? nullptr : cellsOf(rowAt(position));
}

void Table::edit()
{
    requireOpen("编辑");
    if (m_readOnly)
        throw StoreError("数据表“" + m_tableName + "”是只读的，不能修改");
    if (m_state != TableState::Browse)
        return;
    if (recNo() < 0) {
        append();
        return;
    }
    const Value *cells = Cursor::currentCells();
    m_buffer.assign(cells, cells + fieldCount());
    m_state = TableState::Edit;
}

void Table::append()
{
    requireOpen("添加记录");
    if (m_readOnly)
        throw StoreError("数据表“" + m_tableName + "”是只读的，不能修改");
    m_buffer.assign(static_cast<size_t>(fieldCount()), Value());
    m_state = TableState::Insert;
}

void Table::cancel()
{
    if (m_state == TableState::Edit || m_state == TableState::Insert) {
        m_buffer.clear();
        m_state = TableState::Browse;
        notifyScroll();
    }
}

void Table::setValue(int index, const Value &value)
{
    requireEditing("写入字段");
    m_buffer[static_cast<size_t>(index)] = fitValue(field(index), value, label());
}

void Table::setValue(std::string_view name, const Value &value)
{
    setValue(fieldIndexOrThrow(name), value);
}

void Table::setText(int index, std::string_view text)
{
    requireEditing("写入字段");
    m_buffer[static_cast<size_t>(index)] = valueFromText(field(index), text, label());
}

void Table::setText(std::string_view name, std::string_view text)
{
    setText(fieldIndexOrThrow(name), text);
}

void Table::post()
{
    requireEditing("保存记录");
    const std::vector<FieldDef> &defs = fields();
    const bool inserting = m_state == TableState::Insert;
    // An insert into a table opened for appending leaves its order unread.
    const int position = inserting && !m_orderPending ? recNo() : -1;
    const int editedRow = inserting ? -1 : rowAt(recNo());
    std::int64_t rowid = 0;
    if (!m_batch)
        m_db->exec("BEGIN IMMEDIATE");
    try {
        if (m_state == TableState::Insert) {
            std::string marks;
            for (size_t i = 0; i < defs.size(); ++i)
                marks += i ? ", ?" : "?";
            sqlite::Statement st(*m_db, "INSERT INTO records (" + columnList(defs) + ") VALUES (" + marks + ")");
            for (size_t i = 0; i < defs.size(); ++i)
                st.bind(static_cast<int>(i) + 1, m_buffer[i]);
            st.step();
            rowid = sqlite3_last_insert_rowid(m_db->handle());
        } else {
            std::string sets;
            for (size_t i = 0; i < defs.size(); ++i)
                sets += (i ? ", " : "") + sqlite::quoteIdentifier(defs[i].name) + " = ?";
            // An integer key is the row id itself: a changed key moves it.
            sqlite::Statement st(*m_db, "UPDATE records SET " + sets + " WHERE rowid = ? RETURNING rowid");
            for (size_t i = 0; i < defs.size(); ++i)
                st.bind(static_cast<int>(i) + 1, m_buffer[i]);
            rowid = rowidAt(editedRow);
            st.bind(static_cast<int>(defs.size()) + 1, Value(rowid));
            if (st.step())
                rowid = sqlite3_column_int64(st.handle(), 0);
            while (st.step()) { }
        }
        if (!m_batch)
            m_db->exec("COMMIT");
    } catch (const StoreError &e) {
        const bool duplicateKey = sqlite3_extended_errcode(m_db->handle()) == SQLITE_CONSTRAINT_PRIMARYKEY;
        if (!m_batch)
            sqlite3_exec(m_db->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        if (duplicateKey)
            throw StoreError("数据表“" + label() + "”：关键字重复，记录未保存");
        throw;
    }
    m_buffer.clear();
    m_state = TableState::Browse;
    if (m_batch)
        return;
    if (m_orderPending) {
        m_pendingRowid = rowid;
        notifyScroll();
        return;
    }
    // The record takes its place in the order held; an edited one leaves its
    // old place first, since its key (or the filter's verdict) may change.
    const int fallback = inserting ? position : positionOfRow(editedRow);
    if (!inserting) {
        m_order.erase(editedRow);
        m_cache.rowRemoved(editedRow);
        rowRemoved(editedRow);
    }
    const int row = rowFor(rowid);
    m_order.insert(row, rowid);
    m_cache.rowInserted(row);
    const int seen = rowInserted(row);
    settleAt(seen >= 0 ? seen : fallback);
}

void Table::remove()
{
    requireOpen("删除记录");
    if (m_state != TableState::Browse)
        cancel();
    if (recNo() < 0)
        throw StoreError("数据表“" + m_tableName + "”没有记录，不能删除");
    if (m_readOnly)
        throw StoreError("数据表“" + m_tableName + "”是只读的，不能修改");
    const int position = recNo();
    const int row = rowAt(position);
    sqlite::Statement st(*m_db, "DELETE FROM records WHERE rowid = ?");
    st.bind(1, Value(rowidAt(row)));
    st.step();
    m_order.erase(row);
    m_cache.rowRemoved(row);
    rowRemoved(row);
    settleAt(position);
}

void Table::emptyTable()
{
    requireOpen("清空");
    if (m_readOnly)
        throw StoreError("数据表“" + m_tableName + "”是只读的，不能修改");
    cancel();
    m_db->exec("DELETE FROM records");
    readOrder();
    first();
}

void Table::beginBatch()
{
    requireOpen("添加记录");
    if (m_readOnly)
        throw StoreError("数据表“" + m_tableName + "”是只读的，不能修改");
    if (m_batch)
        return;
    m_db->exec("BEGIN IMMEDIATE");
    m_batch = true;
}

void Table::endBatch()
{
    if (!m_batch)
        return;
    m_batch = false;
    m_db->exec("COMMIT");
    readOrder();
    first();
}

void Table::create(const std::filesystem::path &directory, const std::string &tableName,
    const std::vector<FieldDef> &fields, int keyFields)
{
    checkPlainName(tableName, "数据表");
    if (fields.empty())
        throw StoreError("数据表“" + tableName + "”没有字段");
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    const std::filesystem::path file = directory / tableFileName(tableName);
    if (!findNoCase(directory, tableFileName(tableName)).empty())
        throw StoreError("数据表“" + tableName + "”已存在：" + file.string());

    std::string columns;
    for (const FieldDef &f : fields)
        columns += (columns.empty() ? "" : ", ") + sqlite::quoteIdentifier(f.name) + " " + declaredType(f);
    if (keyFields > 0) {
        std::vector<FieldDef> keys(fields.begin(), fields.begin() + std::min<size_t>(keyFields, fields.size()));
        columns += ", PRIMARY KEY (" + columnList(keys) + ")";
    }
    {
        sqlite::Connection db(file.string(), false, tableName);
        db.exec("PRAGMA application_id = " + std::to_string(kApplicationId));
        db.exec("CREATE TABLE records (" + columns + ")");
    }
}

} // namespace holvane::store
