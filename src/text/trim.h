#pragma once

#include <string_view>

namespace holvane::text {

// The text without the spaces, tabs and line ends around it.
inline std::string_view trimSpaces(std::string_view text)
{
    constexpr std::string_view kSpace = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kSpace) + 1 - first);
}

} // namespace holvane::text
