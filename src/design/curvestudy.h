#pragma once

#include "formula/compiledformula.h"
#include "formula/parametercurve.h"

#include <optional>
#include <string>
#include <vector>

namespace holvane::design {

// What a parameter-curve window decides, without the window: an item's
// formula ("W=Q/(tan(phi1)+tan(a+phi2))") with the parameter grid's values,
// the curve along one of its variables, its default range, the item's current
// point, the units the legend gives, and the text "复制数据" copies.
class CurveStudy {
public:
    // `valueTexts[k]`: the grid's text for variable k (in order of first
    // appearance); `legend`: variables and units, may be empty.
    void setItem(
        const std::string &formula, const std::vector<std::string> &valueTexts, const std::string &legend = {});

    const std::vector<std::string> &names() const { return m_formula.variableNames(); }
    // The formula's left side without "=", "y" when it has none.
    const std::string &resultName() const { return m_resultName; }
    // "a (°)", or the name alone when the legend gives no unit.
    std::string axisLabel(const std::string &name) const;
    std::string resultLabel() const { return axisLabel(m_resultName); }

    // The grid's value of variable k, when it is a number.
    std::optional<double> value(int k) const;
    // Half to one and a half times the current value; 0 to 1 without one.
    std::pair<double, double> defaultRange(int k) const;

    // The curve along variable `varying`; refused when another variable has
    // no number, or at the first value where the formula fails.
    formula::Curve compute(int varying, double from, double to, int count);
    // The item's result at the grid's values, the point a curve marks.
    std::optional<formula::CurvePoint> currentPoint(int varying);
    // Tab-separated, a header line of names and units.
    std::string dataText(const formula::Curve &curve, int varying) const;

private:
    bool valuesFor(int varying, std::vector<double> &values, std::string &refusal) const;

    formula::CompiledFormula m_formula;
    std::vector<std::string> m_valueTexts;
    std::string m_resultName;
    std::string m_legend;
};

} // namespace holvane::design
