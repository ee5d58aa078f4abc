#pragma once

#include "treesource.h"

#include <filesystem>

namespace holvane::pack {

// Writes the handbook's search index to `file`: every catalogue node's name
// and memo; the text of text pages; the field titles and rows of data tables;
// record cards; the design calculators' items (names and legends); the
// formula library's names and legends, under the engineering calculator's
// page. Text is folded with the variant table `folding.txt` of the source
// folder when there is one.
void writeSearchIndex(const std::filesystem::path &source, const TreeSource &catalogue, const TreeSource &library,
    const std::filesystem::path &file);

} // namespace holvane::pack
