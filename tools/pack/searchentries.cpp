#include "searchentries.h"

#include "filereference.h"
#include "itemtables.h"
#include "packerror.h"
#include "search/htmltext.h"
#include "search/indexwriter.h"
#include "store/names.h"
#include "tablesource.h"

#include <map>
#include <optional>

namespace holvane::pack {

namespace fs = std::filesystem;

namespace {

constexpr const char *kFoldingTable = "folding.txt";

// The `.table` files of a folder by their key in lower case: pages name
// their tables without regard to case.
std::map<std::string, fs::path> tablesByKey(const fs::path &dir)
{
    std::map<std::string, fs::path> tables;
    std::error_code ec;
    if (!fs::is_directory(dir, ec))
        return tables;
    for (const auto &entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".table")
            tables.emplace(store::asciiLower(entry.path().stem().string()), entry.path());
    return tables;
}

std::optional<fs::path> findKey(const std::map<std::string, fs::path> &keys, const std::string &key)
{
    const auto it = keys.find(store::asciiLower(key));
    if (it == keys.end())
        return std::nullopt;
    return it->second;
}

std::string joined(const std::vector<std::string> &parts)
{
    std::string text;
    for (const std::string &part : parts) {
        if (part.empty())
            continue;
        if (!text.empty())
            text += " | ";
        text += part;
    }
    return text;
}

// The readable text of a cell: memo files read, legends without their
// prefix; pictures, formulas and initial values have none.
std::string cellText(const SourceText &source, int line, const ColumnSpec &column, const std::string &cell)
{
    if (column.kind != ColumnKind::Plain)
        return {};
    std::string text;
    switch (column.field.type) {
    case store::FieldType::Graphic:
        if (const std::optional<std::string_view> legend = legendOfCell(cell))
            unescapeValue(trimSpaces(*legend), text);
        return text;
    case store::FieldType::Memo:
        if (isFileReference(cell))
            return referencedText(source, line, cell);
        break;
    default:
        break;
    }
    unescapeValue(cell, text);
    return text;
}

std::string fieldTitles(const TableSource &table)
{
    std::vector<std::string> titles;
    for (const ColumnSpec &column : table.columns()) {
        if (column.kind != ColumnKind::Plain || column.field.type == store::FieldType::Graphic)
            continue;
        std::string title = column.field.name;
        for (char &c : title)
            if (c == '|')
                c = ' ';
        titles.push_back(title);
    }
    return joined(titles);
}

class IndexCollector {
public:
    IndexCollector(const fs::path &source, const fs::path &file)
        : m_source(source)
        , m_writer(file, folding(source))
        , m_dataTables(tablesByKey(source / "mydat"))
        , m_cardTables(tablesByKey(source / "212dat312"))
        , m_itemTables(tablesByKey(source / "sjdata"))
    {
    }

    void addCatalogue(const TreeSource &catalogue)
    {
        for (const TreeSource::Node &node : catalogue.nodes()) {
            m_writer.addPage(node.cid, node.name);
            m_writer.addEntry(node.cid, search::Kind::Title, node.name);
            if (const auto *memo = node.attribute("memo"))
                m_writer.addEntry(node.cid, search::Kind::Memo,
                    isFileReference(memo->raw) ? referencedText(catalogue.source(), memo->line, memo->raw)
                                               : memo->value);
            const auto *frame = node.attribute("frame");
            const auto *table = node.attribute("table");
            if (!frame)
                continue;
            if (frame->value == "8")
                m_calculatorPage = node.cid;
            if (!table)
                continue;
            const std::string &key = table->value;
            if (frame->value == "4")
                addTextPage(node.cid, key);
            else if (frame->value == "211" || frame->value == "213")
                addTable(node.cid, m_dataTables, key, search::Kind::TableRow, true);
            else if (frame->value == "212" || frame->value == "312")
                addTable(node.cid, m_cardTables, store::withoutDbExtension(key), search::Kind::Card, false);
            else if (frame->value == "5")
                for (const std::string &name : calculatorItemTables(key))
                    addTable(node.cid, m_itemTables, name, search::Kind::CalculatorItem, false);
        }
    }

    // The library's formulas are found on the engineering calculator's page.
    void addLibrary(const TreeSource &library)
    {
        if (!m_calculatorPage)
            return;
        for (const TreeSource::Node &node : library.nodes()) {
            if (!node.attribute("formula"))
                continue;
            std::vector<std::string> parts { node.name };
            if (const auto *legend = node.attribute("legend"))
                parts.push_back(legend->value);
            m_writer.addEntry(m_calculatorPage, search::Kind::Formula, joined(parts));
        }
    }

    void finish() { m_writer.finish(); }

private:
    static search::TextFolding folding(const fs::path &source)
    {
        search::TextFolding folding;
        const fs::path table = source / kFoldingTable;
        std::error_code ec;
        if (!fs::exists(table, ec))
            return folding;
        std::string error;
        if (!search::TextFolding::fromTable(readSourceFile(table, kFoldingTable), folding, error))
            throw PackError(kFoldingTable, 0, error);
        return folding;
    }

    void addTextPage(int cid, const std::string &key)
    {
        std::error_code ec;
        for (const auto &entry : fs::directory_iterator(m_source / "myhtm", ec)) {
            if (!store::equalsNoCase(entry.path().filename().string(), key))
                continue;
            const fs::path page = entry.path() / (entry.path().filename().string() + ".htm");
            m_writer.addEntry(
                cid, search::Kind::Text, search::htmlText(readSourceFile(page, relativeName(m_source, page))));
            return;
        }
    }

    void addTable(int cid, const std::map<std::string, fs::path> &tables, const std::string &key, search::Kind kind,
        bool withTitles)
    {
        const std::optional<fs::path> file = findKey(tables, key);
        if (!file)
            return;
        const SourceText text(m_source, *file);
        const TableSource table(text);
        if (withTitles)
            m_writer.addEntry(cid, search::Kind::TableFields, fieldTitles(table));
        const auto &columns = table.columns();
        for (const TableSource::Row &row : table.rows()) {
            std::vector<std::string> cells;
            for (size_t i = 0; i < row.cells.size() && i < columns.size(); ++i)
                cells.push_back(cellText(text, row.line, columns[i], row.cells[i]));
            m_writer.addEntry(cid, kind, joined(cells));
        }
    }

    fs::path m_source;
    search::IndexWriter m_writer;
    std::map<std::string, fs::path> m_dataTables;
    std::map<std::string, fs::path> m_cardTables;
    std::map<std::string, fs::path> m_itemTables;
    int m_calculatorPage = 0;
};

} // namespace

void writeSearchIndex(
    const fs::path &source, const TreeSource &catalogue, const TreeSource &library, const fs::path &file)
{
    IndexCollector collector(source, file);
    collector.addCatalogue(catalogue);
    collector.addLibrary(library);
    collector.finish();
}

} // namespace holvane::pack
