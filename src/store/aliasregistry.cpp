#include "store/aliasregistry.h"

#include "store/names.h"
#include "store/storeerror.h"

#include <fstream>
#include <sstream>

namespace holvane::store {

namespace fs = std::filesystem;

AliasRegistry::AliasRegistry(fs::path file, fs::path base)
    : m_file(std::move(file))
    , m_base(base.empty() ? m_file.parent_path() : std::move(base))
{
    std::error_code ec;
    const fs::file_status status = fs::status(m_file, ec);
    if (!fs::exists(status))
        return;
    std::ifstream in(m_file, std::ios::binary);
    if (!fs::is_regular_file(status) || !in) {
        m_problems.push_back("无法读取数据库别名文件“" + m_file.string() + "”");
        return;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const size_t t1 = line.find('\t');
        const size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        const bool comment = line[0] == '#';
        if (comment || t1 == 0 || t2 == std::string::npos || t2 == t1 + 1) {
            if (!comment)
                m_problems.push_back("数据库别名文件“" + m_file.string() + "”第 " + std::to_string(lineNo)
                    + " 行格式错误，已忽略：" + line);
            m_kept.push_back({ m_aliases.size(), line });
            continue;
        }
        const fs::path directory = line.substr(t1 + 1, t2 - t1 - 1);
        m_aliases.push_back(
            { line.substr(0, t1), directory.is_absolute() ? directory : m_base / directory, line.substr(t2 + 1) });
    }
}

std::vector<std::string> AliasRegistry::names() const
{
    std::vector<std::string> out;
    for (const Alias &a : m_aliases)
        out.push_back(a.name);
    return out;
}

const AliasRegistry::Alias *AliasRegistry::find(std::string_view name) const
{
    for (const Alias &a : m_aliases) {
        if (equalsNoCase(a.name, name))
            return &a;
    }
    return nullptr;
}

bool AliasRegistry::contains(std::string_view name) const
{
    return find(name) != nullptr;
}

fs::path AliasRegistry::directory(std::string_view name) const
{
    const Alias *a = find(name);
    if (!a)
        throw StoreError("数据库别名“" + std::string(name) + "”不存在");
    return a->directory;
}

void AliasRegistry::check(const Alias &alias) const
{
    if (alias.name.empty() || alias.name.find_first_of("\t\r\n") != std::string::npos || alias.name[0] == '#'
        || alias.directory.string().find_first_of("\t\r\n") != std::string::npos)
        throw StoreError("数据库别名“" + alias.name + "”无效");
    if (contains(alias.name))
        throw StoreError("数据库别名“" + alias.name + "”已存在");
}

void AliasRegistry::add(const std::string &name, const fs::path &directory, const std::string &driver)
{
    const Alias alias { name, directory, driver };
    check(alias);
    m_aliases.push_back(alias);
    try {
        save();
    } catch (...) {
        m_aliases.pop_back();
        throw;
    }
}

void AliasRegistry::setAll(const std::vector<Alias> &aliases)
{
    for (const Alias &alias : aliases) {
        if (const Alias *known = find(alias.name)) {
            m_aliases[static_cast<size_t>(known - m_aliases.data())].directory = alias.directory;
            continue;
        }
        check(alias);
        m_aliases.push_back(alias);
    }
    if (!aliases.empty())
        save();
}

// A directory inside the base is written relative to it.
std::string AliasRegistry::stored(const fs::path &directory) const
{
    if (directory.is_absolute() && m_base.is_absolute()) {
        const fs::path relative = directory.lexically_normal().lexically_relative(m_base.lexically_normal());
        if (!relative.empty() && *relative.begin() != ".." && relative != ".")
            return relative.string();
    }
    return directory.string();
}

void AliasRegistry::save() const
{
    std::ostringstream out;
    size_t kept = 0;
    for (size_t i = 0; i <= m_aliases.size(); ++i) {
        for (; kept < m_kept.size() && m_kept[kept].before == i; ++kept)
            out << m_kept[kept].text << '\n';
        if (i < m_aliases.size())
            out << m_aliases[i].name << '\t' << stored(m_aliases[i].directory) << '\t' << m_aliases[i].driver << '\n';
    }
    const std::string text = out.str();
    const fs::path temp = m_file.string() + ".new";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(text.data(), static_cast<std::streamsize>(text.size()));
        f.flush();
        if (!f)
            throw StoreError("无法写入数据库别名文件“" + m_file.string() + "”");
    }
    std::error_code ec;
    fs::rename(temp, m_file, ec);
    if (ec) {
        fs::remove(temp, ec);
        throw StoreError("无法写入数据库别名文件“" + m_file.string() + "”");
    }
}

} // namespace holvane::store
