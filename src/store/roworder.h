#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace holvane::store {

// The row ids of a table's records in the table's order. While they run
// without gaps (a table written in one go and since only appended to or cut
// at its end, in row id order) only the first and the count are held; any
// other change writes the ids out one by one.
class RowOrder {
public:
    void clear() { assignRange(1, 0); }
    void assignRange(std::int64_t first, int count);
    void assign(std::vector<std::int64_t> ids);

    int size() const { return m_range ? m_count : static_cast<int>(m_ids.size()); }
    std::int64_t at(int row) const { return m_range ? m_first + row : m_ids[static_cast<size_t>(row)]; }
    void insert(int row, std::int64_t rowid);
    void erase(int row);
    // The row holding `rowid`, -1 when none does.
    int find(std::int64_t rowid) const;
    // With the ids in increasing order: how many of them are at most `rowid`.
    int countUpTo(std::int64_t rowid) const;

private:
    void writeOut();

    bool m_range = true;
    std::int64_t m_first = 1;
    int m_count = 0;
    std::vector<std::int64_t> m_ids;
};

} // namespace holvane::store
