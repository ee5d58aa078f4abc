#pragma once

#include <map>
#include <string>
#include <string_view>

namespace holvane::search {

// How search reads text: full-width forms as their half-width ones (Ｈ７ is
// H7, the ideographic space a space), Latin letters in lower case, and the
// content's variant characters as the form they stand for (型 as 形). Every
// character folds to exactly one character, so a position in folded text is
// the same position in the original.
class TextFolding {
public:
    TextFolding() = default;

    // Reads a variant table: one pair a line, "VARIANT FORM" (each one
    // character); "#" lines and blank lines are skipped. False, with `error`
    // naming the line, for any other line.
    static bool fromTable(std::string_view table, TextFolding &folding, std::string &error);

    char32_t fold(char32_t c) const;
    std::u32string fold(std::u32string_view text) const;
    std::u32string fold(std::string_view utf8) const;

    // The variant pairs, for storing beside an index.
    const std::map<char32_t, char32_t> &variants() const { return m_variants; }
    void addVariant(char32_t variant, char32_t form) { m_variants[variant] = form; }

private:
    std::map<char32_t, char32_t> m_variants;
};

} // namespace holvane::search
