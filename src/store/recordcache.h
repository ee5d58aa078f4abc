#pragma once

#include "store/value.h"

#include <cstdint>
#include <vector>

namespace holvane::store {

// The records of a table that were read lately, in runs of consecutive rows,
// so a view that shows a few dozen rows of a million holds only those. Rows
// are positions in the table's order; when a record goes in or out, the runs
// after it move with it and the run that held its place is let go.
class RecordCache {
public:
    // How many runs are kept, and how many bytes they may hold together
    // (tables of pictures); the run used longest ago goes first.
    static constexpr size_t kMaxRuns = 16;
    static constexpr size_t kMaxBytes = 32u << 20;

    void reset(int width);
    int width() const { return m_width; }
    // The record's cells, or nullptr when it is not held.
    const Value *find(int row)
    {
        // A scan asks for the rows of one run in turn: try the last one first.
        if (m_last < m_runs.size() && m_runs[m_last].holds(row))
            return cellOf(m_runs[m_last], row);
        return findInRuns(row);
    }
    // Keeps the cells of `cells.size() / width` rows from `firstRow` on and
    // returns those of `wanted`. The run holding `keep` is never let go.
    const Value *add(int firstRow, std::vector<Value> cells, int wanted, int keep);
    // Lets go of the run that ends just before `row` unless it holds `keep`.
    void letGoOfRunEndingAt(int row, int keep);
    // The cells of the run let go last, to be read into again (their texts
    // keep their storage); empty when none is at hand.
    std::vector<Value> takeSpare() { return std::move(m_spare); }
    // The bytes of the run added last.
    size_t lastAddedBytes() const { return m_lastAddedBytes; }
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);

private:
    struct Run {
        int first = 0;
        int count = 0;
        std::uint64_t used = 0;
        size_t bytes = 0;
        std::vector<Value> cells;
        bool holds(int row) const { return row >= first && row < first + count; }
    };
    const Value *cellOf(const Run &run, int row) const
    {
        return &run.cells[static_cast<size_t>(row - run.first) * static_cast<size_t>(m_width)];
    }
    const Value *findInRuns(int row);
    void dropHolding(int row);

    int m_width = 0;
    std::uint64_t m_clock = 0;
    size_t m_bytes = 0;
    std::vector<Run> m_runs;
    size_t m_last = 0;
    size_t m_lastAddedBytes = 0;
    std::vector<Value> m_spare;
};

} // namespace holvane::store
