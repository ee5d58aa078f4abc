#pragma once

#include "store/cursor.h"
#include "store/recordcache.h"
#include "store/roworder.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace holvane::store {

class AliasRegistry;
class TableLock;
namespace sqlite {
class Connection;
class Statement;
} // namespace sqlite

enum class TableState { Inactive, Browse, Edit, Insert };

// A table of the handbook or of the program: one SQLite file per table, named
// as the table, found without regard to case in its directory. Records are in
// key order (a table with key fields) or in the order they were added.
//
// Every post and delete is one transaction: a process killed at any moment
// leaves the file readable with every record posted before.
//
// An open table holds the order of its records (their row ids) and reads the
// records themselves when they are asked for, a few hundred at a time (a few
// at a time when they hold pictures, a few thousand when a cursor walks
// through), keeping only the latest few thousand. A post or delete changes
// the file and that order in place, so it costs the same at any size.
class Table final : public Cursor {
public:
    Table();
    ~Table() override;

    // Where the table lives: an alias's directory, or a directory path. The
    // name may omit ".DB". A name with a path separator or ".." is refused.
    void setAlias(const AliasRegistry &aliases, const std::string &alias, const std::string &tableName);
    void setPath(const std::filesystem::path &directory, const std::string &tableName);
    void setExclusive(bool exclusive) { m_exclusive = exclusive; }
    const std::string &tableName() const { return m_tableName; }
    // The table file, once found by open().
    const std::filesystem::path &filePath() const { return m_file; }

    // Opens and moves to the first record (a notification follows).
    void open();
    // Opens for adding records: the table's order is read only when a read or
    // a move needs it, so appending to a closed table costs the same however
    // many records it holds.
    void openForAppending();
    // A table whose last change may be lost to a power failure, but never the
    // table itself: written ahead to a log and synchronised at checkpoints,
    // for tables written on every click. Set before opening.
    void setRelaxedDurability(bool relaxed) { m_relaxed = relaxed; }
    void close();
    // Reads the records again, keeping the current one where it still exists.
    void refresh();

    TableState state() const { return m_state; }
    void edit();
    void append();
    void post();
    void cancel();
    // Deletes the current record; the next one becomes current.
    void remove();
    void emptyTable();

    // Many changes as one transaction, for loading a table: inside a batch,
    // posted records take their places only when the batch ends, and the table
    // then stands on its first record. Closing the table inside a batch
    // discards the batch.
    void beginBatch();
    void endBatch();

    // Set a field of the record being edited or appended.
    void setValue(int field, const Value &value);
    void setValue(std::string_view field, const Value &value);
    void setText(int field, std::string_view text);
    void setText(std::string_view field, std::string_view text);

    // Creates a new, empty table file in `directory` with the fields given;
    // its first `keyFields` fields form the key that orders it. Throws when a
    // file of that name exists.
    static void create(const std::filesystem::path &directory, const std::string &tableName,
        const std::vector<FieldDef> &fields, int keyFields = 0);

protected:
    const Value *currentCells() const override;
    int rowCountAll() const override;
    std::int64_t rowidAt(int row) const override;
    const Value *cellsOf(int row) const override;
    void scanRows(const std::function<bool(int row, const Value *cells)> &visit) const override;
    void scanRowFields(
        const std::vector<int> &fields, const std::function<void(int row, const Value *values)> &visit) const override;
    void prepareRows() const override;

private:
    void openFile(bool readOrder);
    void requireOpen(const char *what) const;
    void requireEditing(const char *what) const;
    void readOrder();
    std::string orderClause() const;
    // Reads the run of records that holds `row`, the cursor's walk deciding
    // where it starts and how long it is, and returns the row's cells.
    const Value *readRunHolding(int row) const;
    // Reads `count` records from `first` on, into cells with room for `room`.
    std::vector<Value> readRun(int first, int count, int room) const;
    // Where a record of the file goes in the order held: its row among them.
    int rowFor(std::int64_t rowid) const;
    bool keyChanged() const;
    void placeAfterChange(int row, int fallbackPosition);

    std::filesystem::path m_directory;
    std::string m_tableName;
    std::filesystem::path m_file;
    bool m_exclusive = false;
    bool m_readOnly = false;
    bool m_batch = false;
    bool m_relaxed = false;
    // Opened for appending and the order not read yet; the record last posted
    // is then the current one once it is.
    mutable bool m_orderPending = false;
    std::int64_t m_pendingRowid = -1;
    int m_keyFields = 0;
    TableState m_state = TableState::Inactive;
    std::vector<Value> m_buffer;
    // The record as it was when editing began, to see whether its key moved.
    std::vector<Value> m_original;
    // Tables without a key, or keyed by an integer that is the row id, are in
    // row id order: no search is needed to place a record.
    bool m_rowidOrder = true;
    RowOrder m_order;
    mutable RecordCache m_cache;
    // Where the run read last starts and ends, how long it was, and the size
    // of a record in it (0 before the first read).
    mutable int m_runStart = -1;
    mutable int m_runEnd = -1;
    mutable int m_runLength = 0;
    mutable size_t m_recordBytes = 0;
    std::unique_ptr<TableLock> m_lock;
    std::unique_ptr<sqlite::Connection> m_db;
    mutable std::unique_ptr<sqlite::Statement> m_readRange;
    mutable std::unique_ptr<sqlite::Statement> m_readOne;
    mutable std::unique_ptr<sqlite::Statement> m_readFrom;
};

} // namespace holvane::store
