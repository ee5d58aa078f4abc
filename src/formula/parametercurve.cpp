#include "formula/parametercurve.h"

#include "formula/numberformat.h"

namespace holvane::formula {
namespace {

// Keeps the first message of a point, which the refusal quotes.
class FirstMessage : public MessageSink {
public:
    void show(const std::string &text) override
    {
        if (first.empty())
            first = text;
    }
    std::string first;
};

} // namespace

Curve ComputeCurve(
    CompiledFormula &formula, const std::vector<double> &values, int varying, double from, double to, int count)
{
    Curve curve;
    if (count < 2) {
        curve.refusal = "曲线至少要有 2 个点！";
        return curve;
    }
    if (varying < 0 || varying >= formula.variableCount()) {
        curve.refusal = "公式中没有所选的参数！";
        return curve;
    }
    formula.fixAllBut(values.data(), static_cast<int>(values.size()), varying);
    curve.points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The last point is `to` itself, not a sum of steps that misses it.
        const double x = i == count - 1 ? to : from + (to - from) * i / (count - 1);
        FirstMessage messages;
        double y = 0;
        bool ok = false;
        try {
            ok = formula.evaluateAlong(x, messages, y);
        } catch (const ArithmeticError &) {
            messages.first = "结果超出计算范围";
        }
        if (!ok) {
            curve.points.clear();
            curve.refusal = "参数为 " + NumberToText(x) + " 时公式无法计算"
                + (messages.first.empty() ? std::string("！") : "：" + messages.first);
            return curve;
        }
        curve.points.push_back({ x, y });
    }
    return curve;
}

std::string CurveText(const Curve &curve, const std::string &xName, const std::string &yName)
{
    std::string text = xName + '\t' + yName + '\n';
    for (const CurvePoint &p : curve.points)
        text += NumberToText(p.x) + '\t' + NumberToText(p.y) + '\n';
    return text;
}

} // namespace holvane::formula
