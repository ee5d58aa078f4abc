#pragma once

#include <string>
#include <vector>

namespace holvane::pack {

// A legend entry whose meaning holds this mark ("Fx=轴向切削力(可为0)[N]")
// says that zero is a legitimate value of its variable: a torque-only load,
// a solid face with no inner diameter.
inline constexpr const char *kZeroAllowed = "可为0";

// Every variable the legend marks is set to zero in turn, the others kept at
// `otherValues` (one a variable, in order of first appearance; a variable
// without one takes 1), and the formula must still give a finite number.
// `library` evaluates as the engineering calculator does, otherwise as the
// design calculators do. Returns what fails, or an empty text.
std::string checkZeroInputs(const std::string &formula, const std::string &legendText,
    const std::vector<std::string> &otherValues, bool library);

} // namespace holvane::pack
