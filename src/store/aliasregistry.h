#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace holvane::store {

// The engine's named directories ("jMydb", "jdat", ...), kept in a small text
// file. One alias a line: name, directory and driver separated by tabs. Names
// compare without regard to case. A directory inside the registry's base
// folder is stored relative to it and resolved against the base at each load,
// so a registry that travels with a copied or moved folder points into that
// folder, never back into the one it came from.
class AliasRegistry {
public:
    struct Alias {
        std::string name;
        std::filesystem::path directory;
        std::string driver;
    };

    // Reads the file when it exists. Nothing here throws: a line that is not
    // an alias is ignored (and kept in the file), and it and an unreadable
    // file are listed in problems(). `base`: the folder relative directories
    // belong to; by default the file's own folder.
    explicit AliasRegistry(std::filesystem::path file, std::filesystem::path base = {});

    const std::filesystem::path &file() const { return m_file; }
    const std::filesystem::path &base() const { return m_base; }
    // What the last load could not use, one text per bad line or file,
    // naming the file (and the line).
    const std::vector<std::string> &problems() const { return m_problems; }

    std::vector<std::string> names() const;
    bool contains(std::string_view name) const;
    // The alias's directory; an unknown alias is an error.
    std::filesystem::path directory(std::string_view name) const;
    const Alias *find(std::string_view name) const;

    // Adds a standard alias and saves the file (written whole, then renamed
    // over the old one). Adding a name that exists is an error; a file that
    // cannot be written is an error and adds nothing.
    void add(const std::string &name, const std::filesystem::path &directory, const std::string &driver = "Paradox");
    // Adds each alias that is not known and points each known one (by any
    // case of its name; its name and driver stay) at the given directory,
    // then saves once. When the file cannot be written the aliases stay as
    // set for this run and the error is thrown.
    void setAll(const std::vector<Alias> &aliases);

private:
    // A line that is kept as it was: a comment, or a line that is not an
    // alias. `before`: how many aliases precede it.
    struct KeptLine {
        size_t before;
        std::string text;
    };

    void check(const Alias &alias) const;
    void save() const;
    std::string stored(const std::filesystem::path &directory) const;

    std::filesystem::path m_file;
    std::filesystem::path m_base;
    std::vector<Alias> m_aliases;
    std::vector<KeptLine> m_kept;
    std::vector<std::string> m_problems;
};

} // namespace holvane::store
