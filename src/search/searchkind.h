#pragma once

#include <string>

namespace holvane::search {

// Where in a page a piece of indexed text stands. The values are stored in the
// index; new kinds go at the end.
enum class Kind {
    Title = 0, // the catalogue node's name
    Memo = 1, // the text under the page
    Text = 2, // a text page's body
    TableRow = 3, // one row of a data table
    TableFields = 4, // a data table's field titles
    Card = 5, // one record card
    CalculatorItem = 6, // a design calculator's item: name and legend
    Formula = 7, // a formula of the engineering calculator's library
};

// The name the user reads for a kind: 标题, 说明, 正文, 表格行, 表头, 卡片,
// 计算项目, 公式库.
std::string kindLabel(Kind kind);

bool isKind(int value);

} // namespace holvane::search
