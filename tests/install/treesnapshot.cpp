#include "treesnapshot.h"

#include "support/tempdir.h"

namespace holvane::test {

namespace fs = std::filesystem;

TreeSnapshot snapshot(const fs::path &root)
{
    TreeSnapshot entries;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path &path = it->path();
        TreeEntry entry;
        const fs::file_status status = fs::symlink_status(path);
        entry.perms = status.permissions();
        if (fs::is_symlink(status)) {
            entry.kind = "link";
            entry.bytes = fs::read_symlink(path).string();
        } else {
            entry.modified = fs::last_write_time(path);
            entry.kind = fs::is_directory(status) ? "dir" : "file";
            if (entry.kind == "file")
                entry.bytes = readFile(path);
        }
        entries[fs::relative(path, root).string()] = std::move(entry);
    }
    return entries;
}

std::string differences(const TreeSnapshot &before, const TreeSnapshot &after)
{
    std::string out;
    for (const auto &[path, entry] : before) {
        const auto found = after.find(path);
        if (found == after.end())
            out += "removed " + path + "\n";
        else if (!(found->second == entry))
            out += "changed " + path + "\n";
    }
    for (const auto &[path, entry] : after)
        if (!before.count(path))
            out += "added " + path + "\n";
    return out;
}

void setWritable(const fs::path &root, bool writable)
{
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const auto apply = [&](const fs::path &path) {
        if (writable)
            fs::permissions(path, fs::perms::owner_write, fs::perm_options::add | fs::perm_options::nofollow);
        else
            fs::permissions(path, write, fs::perm_options::remove | fs::perm_options::nofollow);
    };
    if (writable)
        apply(root);
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
        if (!it->is_symlink())
            apply(it->path());
    if (!writable)
        apply(root);
}

} // namespace holvane::test
