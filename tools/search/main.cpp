// holvane-search PROGRAM_FOLDER QUERY...
//
// Searches the packed handbook in PROGRAM_FOLDER and prints one hit a line,
// best first: TITLE<TAB>KIND<TAB>SNIPPET. Exit status 0 with hits, 1 when
// nothing matches, 2 when the index cannot be read.

#include "search/searchindex.h"
#include "search/searchpaths.h"
#include "store/storeerror.h"

#include <iostream>
#include <limits>

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::cerr << "usage: holvane-search PROGRAM_FOLDER QUERY...\n";
        return 2;
    }
    std::string query;
    for (int i = 2; i < argc; ++i) {
        if (!query.empty())
            query += ' ';
        query += argv[i];
    }
    try {
        const holvane::search::SearchIndex index(holvane::search::indexFile(argv[1]));
        const auto hits = index.search(query, std::numeric_limits<size_t>::max());
        for (const auto &hit : hits)
            std::cout << hit.title << '\t' << holvane::search::kindLabel(hit.kind) << '\t' << hit.snippet << '\n';
        return hits.empty() ? 1 : 0;
    } catch (const holvane::store::StoreError &e) {
        std::cerr << "holvane-search: " << e.what() << '\n';
        return 2;
    }
}
