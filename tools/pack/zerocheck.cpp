#include "zerocheck.h"

#include "evaluation.h"
#include "formulacheck.h"
#include "formulapicture.h"

#include <map>

namespace holvane::pack {

std::string checkZeroInputs(const std::string &formula, const std::string &legendText,
    const std::vector<std::string> &otherValues, bool library)
{
    std::vector<LegendEntry> legend;
    std::string error;
    if (!parseLegend(legendText, legend, error))
        return error;
    const formula::EvaluatorProfile profile
        = library ? formula::EvaluatorProfile::calculator() : formula::EvaluatorProfile::shared();
    const std::string expression = rightSide(formula);
    const std::vector<std::string> names = expressionVariables(profile, expression);

    std::map<std::string, std::string> values;
    for (size_t i = 0; i < names.size(); ++i)
        values[names[i]] = i < otherValues.size() ? otherValues[i] : "1";
    for (const LegendEntry &entry : legend) {
        if (entry.meaning.find(kZeroAllowed) == std::string::npos || !values.count(entry.name))
            continue;
        std::map<std::string, std::string> zeroed = values;
        zeroed[entry.name] = "0";
        double result = 0;
        if (const std::string problem = evaluateExpression(profile, expression, zeroed, result); !problem.empty())
            return "图例说“" + entry.name + "”可为0，但公式“" + formula + "”在 " + entry.name + "=0 时算不出结果（"
                + problem + "）；请改写公式，如用 sqr() 或乘积代替“^”";
    }
    return {};
}

} // namespace holvane::pack
