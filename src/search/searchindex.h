#pragma once

#include "search/searchkind.h"
#include "search/textfolding.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace holvane::store::sqlite {
class Connection;
class Statement;
} // namespace holvane::store::sqlite

namespace holvane::search {

struct Hit {
    int cid = 0;
    std::string title; // the page's catalogue name
    Kind kind = Kind::Text;
    std::string snippet; // a line of text around the first match
    int matchStart = 0; // the match in the snippet, in characters (code points)
    int matchLength = 0;
};

// The folded words of a query: split at white space, empty ones dropped.
std::vector<std::u32string> queryWords(const TextFolding &folding, std::string_view query);

// The FTS5 expression that finds candidates for the words: a phrase of each
// word's characters (as tokenText writes them), all phrases required.
std::string matchExpression(const std::vector<std::u32string> &words);

// Where the first word first occurs in `folded` text and how long it is;
// false unless every word occurs.
bool findWords(std::u32string_view folded, const std::vector<std::u32string> &words, size_t &start, size_t &length);

// A read-only search index written by IndexWriter. Every hit contains each
// word of the query literally (after folding), whatever characters it holds.
class SearchIndex {
public:
    // StoreError when the file is missing or not an index.
    explicit SearchIndex(const std::filesystem::path &file);
    ~SearchIndex();
    SearchIndex(const SearchIndex &) = delete;
    SearchIndex &operator=(const SearchIndex &) = delete;

    const TextFolding &folding() const { return m_folding; }

    // At most `limit` hits, best first: the pages whose titles hold the
    // words, by relevance (BM25); then the other texts, by relevance when
    // there are not too many candidates, else in index order.
    std::vector<Hit> search(std::string_view query, size_t limit) const;

private:
    bool makeHit(long long id, const std::vector<std::u32string> &words, Hit &hit) const;

    std::unique_ptr<store::sqlite::Connection> m_db;
    TextFolding m_folding;
    std::unique_ptr<store::sqlite::Statement> m_titles;
    std::unique_ptr<store::sqlite::Statement> m_probe;
    std::unique_ptr<store::sqlite::Statement> m_ranked;
    std::unique_ptr<store::sqlite::Statement> m_inOrder;
    std::unique_ptr<store::sqlite::Statement> m_entry;
};

} // namespace holvane::search
