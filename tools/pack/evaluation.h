#pragma once

#include "formula/formulaevaluator.h"

#include <map>
#include <string>
#include <vector>

namespace holvane::pack {

// Computes `expression` (a formula's right side) with an evaluator of
// `profile`, angles in degrees, each variable taken from `values` (decimal
// text). Returns an empty text with `result` set, or what went wrong: a
// variable without a value, the evaluator's message, invalid arithmetic or
// a result that is no finite number.
std::string evaluateExpression(const formula::EvaluatorProfile &profile, const std::string &expression,
    const std::map<std::string, std::string> &values, double &result);

// The distinct variables of `expression` as `profile` tokenizes it, in order
// of first appearance.
std::vector<std::string> expressionVariables(const formula::EvaluatorProfile &profile, const std::string &expression);

} // namespace holvane::pack
