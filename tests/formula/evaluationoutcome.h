#pragma once

// One evaluation of a formula at given values, by Tokenize, BindVariables and
// Evaluate or by the compiled form, written down so that the two can be
// compared: the result's bits, the messages in order, the error thrown.
#include "formula/compiledformula.h"
#include "formula/formulaevaluator.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace holvane::formula::compare {

class Recorder : public MessageSink {
public:
    void show(const std::string &text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

struct Outcome {
    bool ok = false;
    uint64_t bits = 0;
    std::vector<std::string> messages;
    std::string thrown;
};

inline bool operator==(const Outcome &a, const Outcome &b)
{
    return a.ok == b.ok && a.bits == b.bits && a.messages == b.messages && a.thrown == b.thrown;
}

inline std::ostream &operator<<(std::ostream &out, const Outcome &o)
{
    double d = 0;
    std::memcpy(&d, &o.bits, sizeof d);
    out << (o.ok ? "ok " : "no result ");
    if (o.ok)
        out << d << " ";
    for (const std::string &m : o.messages)
        out << "[" << m << "] ";
    return out << o.thrown;
}

inline std::string exactText(double v)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// Runs `evaluation(recorder, result)`, which may throw, into an Outcome.
template<typename Evaluation> Outcome outcomeOf(Evaluation &&evaluation)
{
    Outcome o;
    Recorder recorder;
    try {
        double result = 0;
        o.ok = evaluation(recorder, result);
        if (o.ok)
            std::memcpy(&o.bits, &result, sizeof result);
    } catch (const ArithmeticError &e) {
        o.thrown = e.what();
    }
    o.messages = recorder.messages;
    return o;
}

inline Outcome bySteps(
    const std::string &formula, const EvaluatorProfile &profile, AngleUnit unit, const std::vector<double> &values)
{
    return outcomeOf([&](Recorder &recorder, double &result) {
        FormulaEvaluator evaluator(profile, recorder);
        evaluator.setAngleUnit(unit);
        evaluator.Tokenize(formula);
        ListValueGrid grid;
        for (double v : values)
            grid.addRow("v", exactText(v));
        return evaluator.BindVariables(grid) && evaluator.Evaluate(result);
    });
}

inline Outcome compiled(
    const std::string &formula, const EvaluatorProfile &profile, AngleUnit unit, const std::vector<double> &values)
{
    return outcomeOf([&](Recorder &recorder, double &result) {
        CompiledFormula compiledForm;
        compiledForm.compile(formula, profile, unit);
        return compiledForm.evaluate(values, recorder, result);
    });
}

} // namespace holvane::formula::compare
