#pragma once

#include <string>

// A formula's legend: one line per variable, the name first, then what it
// means, the unit last in brackets, e.g. "a  楔角 (°)" or "Q：轴向力（N）".
namespace holvane::formula {

// The unit the legend gives variable `name` (UTF-8): the text inside the last
// pair of brackets ((), （） or []) on the line that starts with the name.
// Empty when the legend has no such line or the line no unit.
std::string LegendUnit(const std::string &legend, const std::string &name);

} // namespace holvane::formula
