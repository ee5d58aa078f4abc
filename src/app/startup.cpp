#include "app/startup.h"

#include "app/appcontext.h"
#include "app/messageservice.h"
#include "store/aliasregistry.h"
#include "store/storeerror.h"
#include "store/table.h"

namespace holvane::app {

using Place = ProgramFolders::Place;

const std::vector<AliasEntry> &aliasTable()
{
    static const std::vector<AliasEntry> table = {
        { "jMydb", "database", Place::Data },
        { "jdat", "dat", Place::Cache },
        { "j212dat", "212dat312", Place::Program },
        { "jsjjdat", "result", Place::Data },
        { "jsjdat", "sjdata", Place::Program },
        { "jgsdat", "计算器/data", Place::Data },
    };
    return table;
}

std::vector<std::string> registerAliases(store::AliasRegistry &aliases, const ProgramFolders &folders)
{
    std::vector<store::AliasRegistry::Alias> missing;
    std::vector<std::string> added;
    for (const AliasEntry &entry : aliasTable()) {
        if (aliases.contains(entry.name))
            continue;
        missing.push_back(
            { entry.name, folders.root(entry.place) / std::filesystem::u8path(entry.directory), "Paradox" });
        added.push_back(entry.name);
    }
    aliases.addAll(missing);
    return added;
}

void registerProgramAliases(AppContext &context)
{
    std::vector<std::string> problems = context.aliases().problems();
    try {
        registerAliases(context.aliases(), context.folders());
    } catch (const store::StoreError &e) {
        problems.push_back(e.what());
    }
    if (problems.empty())
        return;
    QString text;
    for (const std::string &problem : problems)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(problem);
    context.messages().inform(text, QString::fromUtf8(kProgramTitle));
}

void emptyHistory(const store::AliasRegistry &aliases)
{
    store::Table history;
    history.setAlias(aliases, "jMydb", "History.DB");
    history.setExclusive(true);
    history.open();
    history.emptyTable();
    history.close();
}

} // namespace holvane::app
