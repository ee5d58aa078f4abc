#include "search/htmltext.h"

#include "search/utf8text.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace holvane::search {

namespace {

std::string lowerAscii(std::string_view s)
{
    std::string out(s);
    for (char &c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The element name of a tag's text ("p" of "p class=x", "/p" of "/p").
std::string tagName(std::string_view tag)
{
    size_t end = 0;
    while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>')
        ++end;
    std::string name = lowerAscii(tag.substr(0, end));
    if (!name.empty() && name.back() == '/')
        name.pop_back();
    return name;
}

bool isBlockTag(const std::string &name)
{
    static const std::array<const char *, 20> blocks = { "p", "br", "div", "li", "tr", "td", "th", "h1", "h2", "h3",
        "h4", "h5", "h6", "table", "ul", "ol", "dt", "dd", "caption", "blockquote" };
    const std::string bare = !name.empty() && name[0] == '/' ? name.substr(1) : name;
    return std::any_of(blocks.begin(), blocks.end(), [&](const char *b) { return bare == b; });
}

void appendEntity(std::string_view entity, std::string &out)
{
    static const std::array<std::pair<const char *, const char *>, 6> named
        = { { { "lt", "<" }, { "gt", ">" }, { "amp", "&" }, { "quot", "\"" }, { "apos", "'" }, { "nbsp", " " } } };
    for (const auto &[name, text] : named)
        if (entity == name) {
            out += text;
            return;
        }
    if (entity.size() > 1 && entity[0] == '#') {
        const bool hex = entity[1] == 'x' || entity[1] == 'X';
        const std::string digits(entity.substr(hex ? 2 : 1));
        char *end = nullptr;
        const unsigned long code = std::strtoul(digits.c_str(), &end, hex ? 16 : 10);
        if (!digits.empty() && end && *end == '\0' && code > 0 && code < 0x110000) {
            out += encodeUtf8(std::u32string(1, static_cast<char32_t>(code)));
            return;
        }
    }
    out += '&';
    out += entity;
    out += ';';
}

// Collapses white space to single spaces and keeps line breaks, one at most
// in a row, without spaces around them.
std::string tidy(const std::string &text)
{
    std::string out;
    bool space = false;
    bool newline = false;
    for (char c : text) {
        if (c == '\n') {
            newline = true;
            space = false;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            space = true;
        } else {
            if (newline && !out.empty())
                out += '\n';
            else if (space && !out.empty())
                out += ' ';
            newline = space = false;
            out += c;
        }
    }
    return out;
}

} // namespace

std::string htmlText(std::string_view html)
{
    std::string out;
    std::string skipUntil; // the closing tag of a dropped element
    size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            if (html.compare(i, 4, "<!--") == 0) {
                const size_t end = html.find("-->", i + 4);
                i = end == std::string_view::npos ? html.size() : end + 3;
                continue;
            }
            const size_t end = html.find('>', i + 1);
            if (end == std::string_view::npos)
                break;
            const std::string name = tagName(html.substr(i + 1, end - i - 1));
            i = end + 1;
            if (!skipUntil.empty()) {
                if (name == skipUntil)
                    skipUntil.clear();
                continue;
            }
            if (name == "head" || name == "script" || name == "style")
                skipUntil = "/" + name;
            else if (isBlockTag(name))
                out += '\n';
            continue;
        }
        if (!skipUntil.empty()) {
            ++i;
            continue;
        }
        if (c == '&') {
            const size_t semi = html.find(';', i + 1);
            if (semi != std::string_view::npos && semi - i <= 10) {
                appendEntity(html.substr(i + 1, semi - i - 1), out);
                i = semi + 1;
                continue;
            }
        }
        out += c == '\n' ? ' ' : c;
        ++i;
    }
    return tidy(out);
}

} // namespace holvane::search
