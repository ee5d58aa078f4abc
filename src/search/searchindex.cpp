#include "search/searchindex.h"

#include "search/indexwriter.h"
#include "search/utf8text.h"
#include "store/sqlite.h"
#include "store/storeerror.h"

namespace holvane::search {

namespace sql = store::sqlite;

namespace {

constexpr size_t kContextBefore = 12;
// Above this many candidates in the text, relevance ranking costs more than
// it tells (a one-character word in a large handbook): those come in the
// handbook's own order.
constexpr long long kRankedCandidates = 2000;
constexpr size_t kSnippetLength = 60;

// A line around the match: white space as single spaces, "…" where the text
// goes on.
std::string snippetAround(std::u32string_view text, size_t start, size_t length, int &matchStart)
{
    const size_t from = start > kContextBefore ? start - kContextBefore : 0;
    const size_t to = std::min(text.size(), std::max(from + kSnippetLength, start + length));
    std::u32string line;
    if (from > 0)
        line += U'…';
    for (size_t i = from; i < to; ++i) {
        if (i == start)
            matchStart = static_cast<int>(line.size());
        const char32_t c = isSpaceChar(text[i]) ? U' ' : text[i];
        if (c == U' ' && !line.empty() && line.back() == U' ' && i != start)
            continue;
        line += c;
    }
    if (to < text.size())
        line += U'…';
    return encodeUtf8(line);
}

} // namespace

std::vector<std::u32string> queryWords(const TextFolding &folding, std::string_view query)
{
    std::vector<std::u32string> words;
    std::u32string word;
    for (char32_t c : folding.fold(query)) {
        if (isSpaceChar(c)) {
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::string matchExpression(const std::vector<std::u32string> &words)
{
    std::string expression;
    for (const std::u32string &word : words) {
        // Tokens are hex digits, so nothing of the word can end the phrase early.
        if (!expression.empty())
            expression += " AND ";
        expression += '"' + tokenText(word) + '"';
    }
    return expression;
}

bool findWords(std::u32string_view folded, const std::vector<std::u32string> &words, size_t &start, size_t &length)
{
    if (words.empty())
        return false;
    for (size_t i = 0; i < words.size(); ++i) {
        const size_t at = folded.find(words[i]);
        if (at == std::u32string_view::npos)
            return false;
        if (i == 0) {
            start = at;
            length = words[i].size();
        }
    }
    return true;
}

SearchIndex::SearchIndex(const std::filesystem::path &file)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw store::StoreError("找不到检索索引“" + file.string() + "”");
    m_db = std::make_unique<sql::Connection>(file.string(), true, file.filename().string());
    sql::Statement variants(*m_db, "SELECT variant, form FROM variant");
    while (variants.step()) {
        const std::u32string variant = decodeUtf8(variants.column(0).text());
        const std::u32string form = decodeUtf8(variants.column(1).text());
        if (variant.size() == 1 && form.size() == 1)
            m_folding.addVariant(variant[0], form[0]);
    }
    m_titles = std::make_unique<sql::Statement>(
        *m_db, "SELECT rowid FROM title WHERE title MATCH ?1 ORDER BY bm25(title), rowid");
    m_probe = std::make_unique<sql::Statement>(
        *m_db, "SELECT count(*) FROM (SELECT rowid FROM body WHERE body MATCH ?1 LIMIT ?2)");
    m_ranked = std::make_unique<sql::Statement>(
        *m_db, "SELECT rowid FROM body WHERE body MATCH ?1 ORDER BY bm25(body), rowid");
    m_inOrder = std::make_unique<sql::Statement>(*m_db, "SELECT rowid FROM body WHERE body MATCH ?1");
    m_entry = std::make_unique<sql::Statement>(*m_db,
        "SELECT entry.cid, entry.kind, entry.text, page.title FROM entry JOIN page ON page.cid = entry.cid "
        "WHERE entry.id = ?1");
}

SearchIndex::~SearchIndex() = default;

bool SearchIndex::makeHit(long long id, const std::vector<std::u32string> &words, Hit &hit) const
{
    m_entry->reset();
    m_entry->bind(1, store::Value(static_cast<std::int64_t>(id)));
    if (!m_entry->step())
        return false;
    const int kind = static_cast<int>(m_entry->column(1).integer());
    const std::u32string text = decodeUtf8(m_entry->column(2).text());
    size_t start = 0;
    size_t length = 0;
    if (!isKind(kind) || !findWords(m_folding.fold(std::u32string_view(text)), words, start, length))
        return false;
    hit.cid = static_cast<int>(m_entry->column(0).integer());
    hit.kind = static_cast<Kind>(kind);
    hit.title = m_entry->column(3).text();
    hit.snippet = snippetAround(text, start, length, hit.matchStart);
    hit.matchLength = static_cast<int>(length);
    return true;
}

std::vector<Hit> SearchIndex::search(std::string_view query, size_t limit) const
{
    std::vector<Hit> hits;
    const std::vector<std::u32string> words = queryWords(m_folding, query);
    if (words.empty() || limit == 0)
        return hits;
    const auto collect = [&](sql::Statement &candidates) {
        while (hits.size() < limit && candidates.step()) {
            Hit hit;
            if (makeHit(candidates.column(0).integer(), words, hit))
                hits.push_back(std::move(hit));
        }
        candidates.reset();
    };
    const store::Value match(matchExpression(words));
    m_titles->reset();
    m_titles->bind(1, match);
    collect(*m_titles);
    if (hits.size() < limit) {
        m_probe->reset();
        m_probe->bind(1, match);
        m_probe->bind(2, store::Value(static_cast<std::int64_t>(kRankedCandidates + 1)));
        m_probe->step();
        const bool ranked = m_probe->column(0).integer() <= kRankedCandidates;
        m_probe->reset();
        sql::Statement &body = ranked ? *m_ranked : *m_inOrder;
        body.reset();
        body.bind(1, match);
        collect(body);
    }
    m_entry->reset();
    return hits;
}

} // namespace holvane::search
