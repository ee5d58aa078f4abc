#pragma once

#include <filesystem>

namespace holvane::search {

// The search index of the program folder `programFolder`, as the packer
// writes it.
inline std::filesystem::path indexFile(const std::filesystem::path &programFolder)
{
    return programFolder / "bkdata" / "search.db";
}

} // namespace holvane::search
