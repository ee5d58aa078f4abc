#pragma once

#include <string>
#include <string_view>

namespace holvane::search {

// The readable text of an HTML page: tags removed, the head, scripts and
// styles dropped, entities decoded, a line break where a block ends, runs of
// white space as one space. Enough for searching; not a renderer.
std::string htmlText(std::string_view html);

} // namespace holvane::search
