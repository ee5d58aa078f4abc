// Every item formula of the design calculators, compiled, gives what the
// shared evaluator gives at 100 random points around the item's initial
// values: the same result bits, messages and errors.
#include "formula/evaluationoutcome.h"
#include "formulacheck.h"
#include "sourcetext.h"
#include "tablesource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace holvane;
using namespace holvane::formula::compare;

namespace {

struct ItemFormula {
    std::string where;
    std::string formula;
    std::vector<double> initial;
};

std::vector<ItemFormula> itemFormulas()
{
    std::vector<ItemFormula> items;
    const fs::path root = fs::path(HOLVANE_SOURCE_DIR) / "content";
    for (const fs::directory_entry &entry : fs::directory_iterator(root / "sjdata")) {
        if (entry.path().extension() != ".table")
            continue;
        pack::SourceText text(root, entry.path());
        pack::TableSource source(text);
        const int formulaColumn = source.columnOfKind(pack::ColumnKind::Formula);
        const int valuesColumn = source.columnOfKind(pack::ColumnKind::Values);
        if (formulaColumn < 0)
            continue;
        for (const pack::TableSource::Row &row : source.rows()) {
            ItemFormula item;
            if (formulaColumn >= int(row.cells.size()) || !pack::unescapeValue(row.cells[formulaColumn], item.formula)
                || item.formula.empty())
                continue;
            item.where = text.name() + ":" + std::to_string(row.line);
            if (valuesColumn >= 0 && valuesColumn < int(row.cells.size())) {
                std::string values = row.cells[valuesColumn];
                for (size_t at = 0; at <= values.size();) {
                    const size_t end = std::min(values.find(';', at), values.size());
                    const std::string value(pack::trimSpaces(values.substr(at, end - at)));
                    double v = 0;
                    item.initial.push_back(formula::TextToNumber(value, v) ? v : 1.0);
                    at = end + 1;
                }
            }
            items.push_back(std::move(item));
        }
    }
    return items;
}

TEST(CompiledItemFormulas, AgreeWithTheEvaluatorAtRandomPoints)
{
    const std::vector<ItemFormula> items = itemFormulas();
    ASSERT_FALSE(items.empty());
    std::mt19937_64 random(20261212);
    // Mostly near the initial values; now and then a sign flipped or a zero,
    // which brings the evaluator's messages in.
    std::uniform_real_distribution<double> factor(0.25, 2.0);
    std::uniform_int_distribution<int> oddOne(0, 19);
    const auto profile = formula::EvaluatorProfile::shared();
    for (const ItemFormula &item : items) {
        const std::string expression = pack::rightSide(item.formula);
        formula::CompiledFormula compiledForm;
        compiledForm.compile(expression, profile);
        const size_t variables = compiledForm.variableNames().size();
        for (int point = 0; point < 100; ++point) {
            std::vector<double> values;
            for (size_t k = 0; k < variables; ++k) {
                const double base = k < item.initial.size() && item.initial[k] != 0 ? item.initial[k] : 1.0;
                const int odd = oddOne(random);
                values.push_back(odd == 0 ? 0.0 : odd == 1 ? -base * factor(random) : base * factor(random));
            }
            const Outcome expected = bySteps(expression, profile, formula::AngleUnit::Degrees, values);
            Recorder recorder;
            Outcome got;
            try {
                double result = 0;
                got.ok = compiledForm.evaluate(values, recorder, result);
                if (got.ok)
                    std::memcpy(&got.bits, &result, sizeof result);
            } catch (const formula::ArithmeticError &e) {
                got.thrown = e.what();
            }
            got.messages = recorder.messages;
            ASSERT_EQ(got, expected) << item.where << " " << item.formula << " at point " << point;
        }
    }
}

// A curve along each variable of each item, the others at the item's
// initial values: every point as the evaluator gives it.
TEST(CompiledItemFormulas, AgreeAlongEachVariable)
{
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> factor(-0.5, 2.5);
    const auto profile = formula::EvaluatorProfile::shared();
    for (const ItemFormula &item : itemFormulas()) {
        const std::string expression = pack::rightSide(item.formula);
        formula::CompiledFormula compiledForm;
        compiledForm.compile(expression, profile);
        std::vector<double> fixed;
        for (size_t k = 0; k < compiledForm.variableNames().size(); ++k)
            fixed.push_back(k < item.initial.size() && item.initial[k] != 0 ? item.initial[k] : 1.0);
        for (int varying = 0; varying < compiledForm.variableCount(); ++varying) {
            compiledForm.fixAllBut(fixed.data(), compiledForm.variableCount(), varying);
            for (int point = 0; point < 20; ++point) {
                const double x = fixed[static_cast<size_t>(varying)] * factor(random);
                std::vector<double> values = fixed;
                values[static_cast<size_t>(varying)] = x;
                ASSERT_EQ(
                    outcomeOf([&](formula::MessageSink &m, double &r) { return compiledForm.evaluateAlong(x, m, r); }),
                    bySteps(expression, profile, formula::AngleUnit::Degrees, values))
                    << item.where << " " << item.formula << " along " << compiledForm.variableNames()[varying] << " at "
                    << x;
            }
        }
    }
}

} // namespace
