#pragma once

#include <filesystem>
#include <string>

namespace holvane::calculator {

// The legends of the user's formulas (their variables and units), kept in a
// table of their own beside the formula library, one record per formula
// name. The library's own table keeps its fields: it is rebuilt from the
// installed library when that changes, which carries only the fields the
// installed library has, and a library from before legends opens as it is.
class FormulaLegends {
public:
    static constexpr const char *kTable = "公式图例.DB";

    // `folder`: the folder of the user's formula library.
    explicit FormulaLegends(std::filesystem::path folder);

    // The legend of formula `name`; empty when it has none.
    std::string legend(const std::string &name) const;
    // Keeps `legend` for formula `name`, replacing an earlier one; an empty
    // legend removes it. Makes the table when it does not exist yet.
    void setLegend(const std::string &name, const std::string &legend);

private:
    std::filesystem::path m_folder;
};

} // namespace holvane::calculator
