/*
 * Holds a table's row ids either as a first id and a count or as a vector. Insert and erase keep
 * the compact form only at its end and with the next id; any other change calls writeOut, which
 * lists the range first.
 */
#include "store/roworder.h"

#include <algorithm>

namespace holvane::store {

void RowOrder::assignRange(std::int64_t first, int count)
{
    m_range = true;
    m_first = first;
    m_count = count;
    m_ids.clear();
    m_ids.shrink_to_fit();
}

void RowOrder::assign(std::vector<std::int64_t> ids)
{
    m_range = false;
    m_ids = std::move(ids);
}

void RowOrder::writeOut()
{
    if (!m_range)
        return;
    m_ids.resize(static_cast<size_t>(m_count));
    for (int i = 0; i < m_count; ++i)
        m_ids[static_cast<size_t>(i)] = m_first + i;
    m_range = false;
}

void RowOrder::insert(int row, std::int64_t rowid)
{
    // With the range 5..7, insert(3, 8) only raises the count to 4, while insert(1, 20) writes out
    // 5, 6, 7 and then puts 20 at row 1.
    if (m_range && row == m_count && (m_count == 0 || rowid == m_first + m_count)) {
        if (m_count == 0)
            m_first = rowid;
        ++m_count;
        return;
    }
    writeOut();
    m_ids.insert(m_ids.begin() + row, rowid);
}

void RowOrder::erase(int row)
{
    if (m_range && row == m_count - 1) {
        --m_count;
        return;
    }
    writeOut();
    m_ids.erase(m_ids.begin() + row);
}

int RowOrder::find(std::int64_t rowid) const
{
    if (m_range)
        return rowid >= m_first && rowid < m_first + m_count ? static_cast<int>(rowid - m_first) : -1;
    const auto it = std::find(m_ids.begin(), m_ids.end(), rowid);
    return it == m_ids.end() ? -1 : static_cast<int>(it - m_ids.begin());
}

int RowOrder::countUpTo(std::int64_t rowid) const
{
    // With first 5 and count 3, rowid 6 gives 6-5+1 = 2; a rowid below 5 gives 0 and one above 7
    // gives 3.
    if (m_range)
        return static_cast<int>(std::clamp<std::int64_t>(rowid - m_first + 1, 0, m_count));
    return static_cast<int>(std::upper_bound(m_ids.begin(), m_ids.end(), rowid) - m_ids.begin());
}

} // namespace holvane::store
