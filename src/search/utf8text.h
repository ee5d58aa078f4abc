#pragma once

#include <string>
#include <string_view>

namespace holvane::search {

// The code points of a UTF-8 text; a malformed byte becomes U+FFFD, so every
// input decodes.
std::u32string decodeUtf8(std::string_view text);

std::string encodeUtf8(std::u32string_view text);

} // namespace holvane::search
