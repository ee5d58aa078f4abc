#pragma once

#include "formula/compiledformula.h"

#include <string>
#include <vector>

// A formula's result along one of its variables, the others fixed: the points
// a parameter curve plots and copies.
namespace holvane::formula {

struct CurvePoint {
    double x;
    double y;
};

struct Curve {
    std::vector<CurvePoint> points; // empty when refused
    // Why the curve was refused, for the user: the first value at which the
    // formula fails and the evaluator's reason. Empty when the curve holds.
    std::string refusal;
};

// `count` points (at least 2) from `from` to `to`, both ends included, of
// `formula` along variable `varying`, the others at `values`. Each point is
// what the evaluator gives for those values. The first point at which the
// formula gives no result refuses the whole curve.
Curve ComputeCurve(
    CompiledFormula &formula, const std::vector<double> &values, int varying, double from, double to, int count = 50);

// The points as tab-separated text, a header line of the two names, then one
// line a point in the program's number format.
std::string CurveText(const Curve &curve, const std::string &xName, const std::string &yName);

} // namespace holvane::formula
