#include "search/textfolding.h"

#include "search/utf8text.h"

namespace holvane::search {

bool TextFolding::fromTable(std::string_view table, TextFolding &folding, std::string &error)
{
    TextFolding result;
    int lineNumber = 0;
    size_t start = 0;
    while (start <= table.size()) {
        size_t end = table.find('\n', start);
        if (end == std::string_view::npos)
            end = table.size();
        ++lineNumber;
        std::u32string chars;
        for (char32_t c : decodeUtf8(table.substr(start, end - start)))
            if (!isSpaceChar(c))
                chars.push_back(c);
        start = end + 1;
        if (chars.empty() || chars.front() == U'#')
            continue;
        if (chars.size() != 2) {
            error = "第 " + std::to_string(lineNumber) + " 行应是“异体字 通用字”两个字";
            return false;
        }
        result.addVariant(chars[0], chars[1]);
    }
    folding = std::move(result);
    return true;
}

char32_t TextFolding::fold(char32_t c) const
{
    if (c >= 0xFF01 && c <= 0xFF5E)
        c -= 0xFEE0; // full-width ASCII forms
    else if (c == 0x3000)
        c = U' ';
    if (c >= U'A' && c <= U'Z')
        c += U'a' - U'A';
    if (!m_variants.empty()) {
        const auto it = m_variants.find(c);
        if (it != m_variants.end())
            return it->second;
    }
    return c;
}

std::u32string TextFolding::fold(std::u32string_view text) const
{
    std::u32string out(text);
    for (char32_t &c : out)
        c = fold(c);
    return out;
}

std::u32string TextFolding::fold(std::string_view utf8) const
{
    return fold(std::u32string_view(decodeUtf8(utf8)));
}

} // namespace holvane::search
