#include "search/searchkind.h"

namespace holvane::search {

std::string kindLabel(Kind kind)
{
    switch (kind) {
    case Kind::Title:
        return "标题";
    case Kind::Memo:
        return "说明";
    case Kind::Text:
        return "正文";
    case Kind::TableRow:
        return "表格行";
    case Kind::TableFields:
        return "表头";
    case Kind::Card:
        return "卡片";
    case Kind::CalculatorItem:
        return "计算项目";
    case Kind::Formula:
        return "公式库";
    }
    return {};
}

bool isKind(int value)
{
    return value >= 0 && value <= static_cast<int>(Kind::Formula);
}

} // namespace holvane::search
