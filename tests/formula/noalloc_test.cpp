// The evaluator's hot path (Tokenize, BindVariables, Evaluate) allocates
// nothing once its buffers have grown to the formulas it sees; a compiled
// formula allocates nothing per evaluation.
#include "formula/compiledformula.h"
#include "formula/formulaevaluator.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
std::atomic<long> g_allocations { 0 };
}

void *operator new(std::size_t size)
{
    ++g_allocations;
    if (void *p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

using namespace holvane::formula;

namespace {

class Sink : public MessageSink {
public:
    void show(const std::string &) override { }
};

TEST(NoAllocation, TokenizeBindEvaluateReuseTheirState)
{
    Sink sink;
    for (const EvaluatorProfile &profile : { EvaluatorProfile::shared(), EvaluatorProfile::calculator() }) {
        FormulaEvaluator evaluator(profile, sink);
        const std::string formulas[] = {
            "K*sqrt((2*Mcut/D)^2+Fx^2)/(n*f)",
            "Q*L/(e*sin(g)+f1*(R-e*cos(g))+f0*r0)",
            "9.81*CFc*ap^xFc*f^yFc*v^nFc*(sigb/0.637)^nF*Kkr",
            "1/0",
        };
        ListValueGrid grid;
        for (const char *v : { "2.5", "45000.000000000001", "50", "600", "3", "0.2", "0.735", "0.75", "0.92", "100" })
            grid.addRow("v", v);
        double sum = 0;
        long before = 0;
        for (int round = 0; round < 3; ++round) {
            if (round == 1)
                before = g_allocations.load();
            for (const std::string &f : formulas) {
                evaluator.Tokenize(f);
                double v = 0;
                if (evaluator.BindVariables(grid) && evaluator.Evaluate(v))
                    sum += v;
            }
        }
        EXPECT_EQ(g_allocations.load() - before, 0);
        // The counter counts.
        const long counted = g_allocations.load();
        std::string longText(200, 'x');
        EXPECT_GT(g_allocations.load(), counted);
        EXPECT_EQ(longText.size(), 200u);
        EXPECT_GT(sum, 0);
    }
}

TEST(NoAllocation, CompiledFormulaEvaluation)
{
    Sink sink;
    CompiledFormula formulas[3];
    formulas[0].compile("Q*L/(e*sin(g)+f1*(R-e*cos(g))+f0*r0)", EvaluatorProfile::shared());
    formulas[1].compile("9.81*CFc*ap^xFc*f^yFc*v^nFc*(sigb/0.637)^nF*Kkr", EvaluatorProfile::shared());
    formulas[2].compile("a/b", EvaluatorProfile::calculator(), AngleUnit::Radians);
    const double values[] = { 2.5, 45000, 50, 600, 3, 0.2, 0.735, 0.75, 0.92, 100 };
    const double zero[] = { 1, 0 };
    double sum = 0;
    const long before = g_allocations.load();
    for (int round = 0; round < 100; ++round) {
        for (CompiledFormula &f : formulas) {
            double v = 0;
            if (f.evaluate(values, 10, sink, v))
                sum += v;
        }
        double v = 0;
        EXPECT_FALSE(formulas[2].evaluate(zero, 2, sink, v));
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_GT(sum, 0);

    // Along one variable, once prepared.
    ASSERT_TRUE(formulas[0].fixAllBut(values, 10, 4));
    const long beforeCurve = g_allocations.load();
    for (int point = 0; point < 1000; ++point) {
        double v = 0;
        if (formulas[0].evaluateAlong(point * 0.09, sink, v))
            sum += v;
    }
    EXPECT_EQ(g_allocations.load() - beforeCurve, 0);
}

} // namespace
