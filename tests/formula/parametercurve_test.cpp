// A formula's curve along one variable: every point as the evaluator gives
// it, the ends included, and the first failing value named when the range
// holds one.
#include "formula/evaluationoutcome.h"
#include "formula/parametercurve.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace holvane::formula;
using namespace holvane::formula::compare;

namespace {

TEST(ParameterCurve, WedgeClampForceFromFourToTwelveDegrees)
{
    const std::string wedge = "Q/(tan(phi1)+tan(a+phi2))";
    CompiledFormula f;
    f.compile(wedge, EvaluatorProfile::shared());
    const std::vector<double> values = { 1000, 5.7106, 6, 5.7106 };
    const Curve curve = ComputeCurve(f, values, 2, 4, 12);
    ASSERT_TRUE(curve.refusal.empty()) << curve.refusal;
    ASSERT_EQ(curve.points.size(), 50u);
    EXPECT_EQ(curve.points.front().x, 4);
    EXPECT_EQ(curve.points.back().x, 12);
    for (const CurvePoint &p : curve.points) {
        std::vector<double> at = values;
        at[2] = p.x;
        const Outcome expected = bySteps(wedge, EvaluatorProfile::shared(), AngleUnit::Degrees, at);
        ASSERT_TRUE(expected.ok);
        double y = 0;
        std::memcpy(&y, &expected.bits, sizeof y);
        EXPECT_EQ(p.y, y) << p.x;
    }
    // The force falls as the angle grows.
    EXPECT_GT(curve.points.front().y, curve.points.back().y);
}

TEST(ParameterCurve, RefusesARangeWhereTheFormulaFailsNamingTheFirstValue)
{
    const struct {
        const char *formula;
        double from;
        double to;
        int count;
        const char *refusal;
    } cases[] = {
        { "1/(a-6)", 0, 12, 13, "参数为 6 时公式无法计算：除数为0 错误!" },
        { "ln(a)", 2, -1, 4, "参数为 0 时公式无法计算：真数<=0， 错误!" },
        { "exp(a)", 700, 800, 11, "参数为 710 时公式无法计算：结果超出计算范围" },
        { "a+(", 0, 1, 5, "参数为 0 时公式无法计算！" },
        { "a*2", 0, 1, 1, "曲线至少要有 2 个点！" },
        { "2*3", 0, 1, 5, "公式中没有所选的参数！" },
    };
    for (const auto &c : cases) {
        CompiledFormula f;
        f.compile(c.formula, EvaluatorProfile::shared());
        const Curve curve = ComputeCurve(f, { 1 }, 0, c.from, c.to, c.count);
        EXPECT_EQ(curve.refusal, c.refusal) << c.formula;
        EXPECT_TRUE(curve.points.empty()) << c.formula;
    }
}

TEST(ParameterCurve, CopiesAsTabSeparatedText)
{
    CompiledFormula f;
    f.compile("a/3", EvaluatorProfile::shared());
    const Curve curve = ComputeCurve(f, { 1 }, 0, 0, 1, 3);
    EXPECT_EQ(CurveText(curve, "a", "y"), "a\ty\n0\t0\n0.5\t0.166666666666667\n1\t0.333333333333333\n");
}

} // namespace
