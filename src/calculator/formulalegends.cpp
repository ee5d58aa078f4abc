#include "calculator/formulalegends.h"

#include "store/table.h"

namespace holvane::calculator {

namespace {

constexpr const char *kName = "公式名";
constexpr const char *kLegend = "图例";
// As wide as 公式名 in the formula library.
constexpr int kNameBytes = 100;

} // namespace

FormulaLegends::FormulaLegends(std::filesystem::path folder)
    : m_folder(std::move(folder))
{
}

std::string FormulaLegends::legend(const std::string &name) const
{
    if (!std::filesystem::exists(m_folder / kTable))
        return {};
    store::Table table;
    table.setPath(m_folder, kTable);
    table.open();
    return table.locate(kName, name) ? table.text(kLegend) : std::string();
}

void FormulaLegends::setLegend(const std::string &name, const std::string &legend)
{
    if (!std::filesystem::exists(m_folder / kTable)) {
        if (legend.empty())
            return;
        store::Table::create(m_folder, kTable,
            { { kName, store::FieldType::Text, kNameBytes }, { kLegend, store::FieldType::Memo, 0 } });
    }
    store::Table table;
    table.setPath(m_folder, kTable);
    table.open();
    if (table.locate(kName, name)) {
        if (legend.empty()) {
            table.remove();
            return;
        }
        table.edit();
    } else {
        if (legend.empty())
            return;
        table.append();
        table.setText(kName, name);
    }
    table.setText(kLegend, legend);
    table.post();
}

} // namespace holvane::calculator
