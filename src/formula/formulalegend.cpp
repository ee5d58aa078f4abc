#include "formula/formulalegend.h"

#include "text/trim.h"

#include <array>
#include <string_view>

namespace holvane::formula {
namespace {

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// A name ends at a space, a tab, "=", ":" or the full-width "：".
bool endsName(std::string_view rest)
{
    return rest.empty() || rest.front() == ' ' || rest.front() == '\t' || rest.front() == '=' || rest.front() == ':'
        || startsWith(rest, "：");
}

std::string unitOf(std::string_view line)
{
    line = text::trimSpaces(line);
    struct Pair {
        std::string_view open;
        std::string_view close;
    };
    constexpr std::array<Pair, 3> pairs = { { { "(", ")" }, { "（", "）" }, { "[", "]" } } };
    for (const Pair &pair : pairs) {
        if (line.size() < pair.close.size() || line.substr(line.size() - pair.close.size()) != pair.close)
            continue;
        const size_t open = line.rfind(pair.open);
        if (open == std::string_view::npos)
            continue;
        const size_t from = open + pair.open.size();
        return std::string(text::trimSpaces(line.substr(from, line.size() - pair.close.size() - from)));
    }
    return {};
}

} // namespace

std::string LegendUnit(const std::string &legend, const std::string &name)
{
    if (name.empty())
        return {};
    std::string_view rest = legend;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = text::trimSpaces(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (startsWith(line, name) && endsName(line.substr(name.size())))
            return unitOf(line.substr(name.size()));
    }
    return {};
}

} // namespace holvane::formula
