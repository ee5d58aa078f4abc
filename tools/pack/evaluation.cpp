#include "evaluation.h"

#include <cmath>

namespace holvane::pack {

namespace {

class MessageRecorder : public formula::MessageSink {
public:
    void show(const std::string &text) override { messages += (messages.empty() ? "" : "；") + text; }
    std::string messages;
};

} // namespace

std::vector<std::string> expressionVariables(const formula::EvaluatorProfile &profile, const std::string &expression)
{
    MessageRecorder messages;
    formula::FormulaEvaluator evaluator(profile, messages);
    evaluator.Tokenize(expression);
    return evaluator.variableNames();
}

std::string evaluateExpression(const formula::EvaluatorProfile &profile, const std::string &expression,
    const std::map<std::string, std::string> &values, double &result)
{
    MessageRecorder messages;
    formula::FormulaEvaluator evaluator(profile, messages);
    evaluator.Tokenize(expression);
    formula::ListValueGrid grid;
    for (const std::string &name : evaluator.variableNames()) {
        const auto value = values.find(name);
        if (value == values.end())
            return "变量“" + name + "”没有数值";
        grid.addRow(name, value->second);
    }
    bool ok = false;
    try {
        ok = evaluator.BindVariables(grid) && evaluator.Evaluate(result);
    } catch (const formula::ArithmeticError &e) {
        return e.what();
    }
    if (!ok)
        return messages.messages.empty() ? std::string("算不出结果") : messages.messages;
    if (!std::isfinite(result))
        return "结果不是有限数";
    return {};
}

} // namespace holvane::pack
