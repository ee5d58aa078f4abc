#include "design/curvestudy.h"

#include "design/designreport.h"
#include "formula/formulalegend.h"
#include "formula/numberformat.h"

#include <cmath>

namespace holvane::design {
namespace {

// Keeps nothing: the current point is marked only when it computes, and the
// curve says why it does not.
class Silent : public formula::MessageSink {
public:
    void show(const std::string &) override { }
};

} // namespace

void CurveStudy::setItem(
    const std::string &formula, const std::vector<std::string> &valueTexts, const std::string &legend)
{
    const std::string right = splitFormula(formula).second;
    m_resultName = design::resultName(formula);
    if (m_resultName.empty())
        m_resultName = "y";
    // The design calculators' evaluator: the shared profile, angles in degrees.
    m_formula.compile(right, formula::EvaluatorProfile::shared(), formula::AngleUnit::Degrees);
    m_valueTexts = valueTexts;
    m_legend = legend;
}

std::string CurveStudy::axisLabel(const std::string &name) const
{
    const std::string unit = formula::LegendUnit(m_legend, name);
    return unit.empty() ? name : name + " (" + unit + ")";
}

std::optional<double> CurveStudy::value(int k) const
{
    if (k < 0 || k >= static_cast<int>(m_valueTexts.size()))
        return std::nullopt;
    double v = 0;
    try {
        if (formula::TextToNumber(m_valueTexts[static_cast<size_t>(k)], v) && std::isfinite(v))
            return v;
    } catch (const formula::ArithmeticError &) {
    }
    return std::nullopt;
}

std::pair<double, double> CurveStudy::defaultRange(int k) const
{
    const std::optional<double> v = value(k);
    if (!v || *v == 0)
        return { 0, 1 };
    return *v > 0 ? std::pair { *v / 2, *v * 1.5 } : std::pair { *v * 1.5, *v / 2 };
}

bool CurveStudy::valuesFor(int varying, std::vector<double> &values, std::string &refusal) const
{
    values.assign(names().size(), 0);
    for (int k = 0; k < static_cast<int>(values.size()); ++k) {
        if (k == varying)
            continue;
        const std::optional<double> v = value(k);
        if (!v) {
            refusal = "参数:" + names()[static_cast<size_t>(k)] + " 没有数值，请先输入！";
            return false;
        }
        values[static_cast<size_t>(k)] = *v;
    }
    return true;
}

formula::Curve CurveStudy::compute(int varying, double from, double to, int count)
{
    formula::Curve curve;
    std::vector<double> values;
    if (!valuesFor(varying, values, curve.refusal))
        return curve;
    return formula::ComputeCurve(m_formula, values, varying, from, to, count);
}

std::optional<formula::CurvePoint> CurveStudy::currentPoint(int varying)
{
    std::vector<double> values;
    std::string refusal;
    const std::optional<double> x = value(varying);
    if (!x || !valuesFor(varying, values, refusal))
        return std::nullopt;
    values[static_cast<size_t>(varying)] = *x;
    Silent silent;
    double y = 0;
    try {
        if (m_formula.evaluate(values, silent, y))
            return formula::CurvePoint { *x, y };
    } catch (const formula::ArithmeticError &) {
    }
    return std::nullopt;
}

std::string CurveStudy::dataText(const formula::Curve &curve, int varying) const
{
    if (varying < 0 || varying >= static_cast<int>(names().size()))
        return {};
    return formula::CurveText(curve, axisLabel(names()[static_cast<size_t>(varying)]), resultLabel());
}

} // namespace holvane::design
