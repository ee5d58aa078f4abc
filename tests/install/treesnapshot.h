#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace holvane::test {

// Every entry under a folder with what a write would change: kind, bytes,
// permissions and modification time. Two snapshots are equal exactly when
// nothing under the folder was written, made or removed in between.
struct TreeEntry {
    std::string kind; // "file", "dir" or "link"
    std::string bytes; // a file's content, a link's target
    std::filesystem::perms perms {};
    std::filesystem::file_time_type modified {};

    bool operator==(const TreeEntry &other) const
    {
        return kind == other.kind && bytes == other.bytes && perms == other.perms && modified == other.modified;
    }
};
using TreeSnapshot = std::map<std::string, TreeEntry>;

TreeSnapshot snapshot(const std::filesystem::path &root);

// The paths whose entries differ (added, removed or changed), for messages.
std::string differences(const TreeSnapshot &before, const TreeSnapshot &after);

// Takes the write permission from every entry under `root` (and `root`), or
// gives it back to the owner.
void setWritable(const std::filesystem::path &root, bool writable);

} // namespace holvane::test
