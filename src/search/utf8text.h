#pragma once

#include <string>
#include <string_view>

namespace holvane::search {

// The code points of a UTF-8 text; a malformed byte becomes U+FFFD, so every
// input decodes.
std::u32string decodeUtf8(std::string_view text);

std::string encodeUtf8(std::u32string_view text);

// White space as search reads it: it separates words and is not indexed.
inline bool isSpaceChar(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r';
}

} // namespace holvane::search
