// A variable's unit read from a formula's legend, as the curve axes show it.
#include "formula/formulalegend.h"

#include <gtest/gtest.h>

using holvane::formula::LegendUnit;

namespace {

TEST(FormulaLegend, UnitOfEachVariable)
{
    const std::string legend = "Q  轴向作用力 (N)\n"
                               "a：斜楔升角（°）\r\n"
                               "phi1=摩擦角 [deg]\n"
                               "phi2 摩擦角\n"
                               "L 行程 (mm) 见图\n"
                               "  s\t夹紧行程 (mm)  \n";
    const struct {
        const char *name;
        const char *unit;
    } cases[] = {
        { "Q", "N" },
        { "a", "°" },
        { "phi1", "deg" },
        { "phi2", "" }, // no unit on its line
        { "L", "" }, // the brackets are not at the end
        { "s", "mm" }, // spaces and a tab around
        { "phi", "" }, // a name that only begins another
        { "W", "" }, // not in the legend
        { "", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(LegendUnit(legend, c.name), c.unit) << c.name;
    EXPECT_EQ(LegendUnit("", "Q"), "");
}

} // namespace
