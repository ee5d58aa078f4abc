#include "store/aliasregistry.h"
#include "store/storeerror.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

using namespace holvane::store;
using holvane::test::TempDir;

namespace {

TEST(Aliases, AddedAliasesPersistAcrossRuns)
{
    TempDir dir;
    {
        AliasRegistry r(dir / "aliases.conf");
        EXPECT_TRUE(r.names().empty());
        r.add("jMydb", dir / "database");
        r.add("jsjdat", dir / "sjdata", "Paradox");
        EXPECT_THROW(r.add("JMYDB", dir / "x"), StoreError) << "names compare without case";
    }
    AliasRegistry again(dir / "aliases.conf");
    EXPECT_EQ(again.names(), (std::vector<std::string>{"jMydb", "jsjdat"}));
    EXPECT_TRUE(again.contains("jmydb"));
    EXPECT_EQ(again.directory("JSJDAT"), dir / "sjdata");
    EXPECT_EQ(again.find("jMydb")->driver, "Paradox");
    EXPECT_THROW(again.directory("jdat"), StoreError);
}

TEST(Aliases, DirectoryWithSpacesAndChinese)
{
    TempDir dir;
    AliasRegistry r(dir / "aliases.conf");
    r.add("jgsdat", dir / "计算器 data");
    EXPECT_EQ(AliasRegistry(dir / "aliases.conf").directory("jgsdat"), dir / "计算器 data");
}

// A line that is not an alias is named (file and line), ignored, and kept in
// the file when the registry is saved again; the aliases around it are read.
TEST(Aliases, BadLinesAreReportedIgnoredAndKept)
{
    for (const char *bad : { "jMydb /no/tabs/here", "jMydb\t\tParadox", "\tdir\tParadox", "jMydb" }) {
        TempDir dir;
        const std::string text = "jdat\t/x/dat\tParadox\n" + std::string(bad) + "\njsjdat\t/x/sjdata\tParadox\n";
        holvane::test::writeFile(dir / "aliases.conf", text);
        AliasRegistry r(dir / "aliases.conf");
        ASSERT_EQ(r.problems().size(), 1u) << bad;
        EXPECT_NE(r.problems()[0].find("第 2 行"), std::string::npos) << r.problems()[0];
        EXPECT_NE(r.problems()[0].find((dir / "aliases.conf").string()), std::string::npos) << r.problems()[0];
        EXPECT_EQ(r.names(), (std::vector<std::string> { "jdat", "jsjdat" })) << bad;

        r.setAll({ { "jMydb", "/x/database", "Paradox" } });
        EXPECT_EQ(holvane::test::readFile(dir / "aliases.conf"), text + "jMydb\t/x/database\tParadox\n") << bad;
    }
}

// A folder in the file's place can be neither read nor written: the aliases
// added still serve this run.
TEST(Aliases, AFolderInPlaceOfTheFileIsReportedAndAliasesServeTheRun)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "aliases.conf");
    AliasRegistry r(dir / "aliases.conf");
    ASSERT_EQ(r.problems().size(), 1u);
    EXPECT_NE(r.problems()[0].find("无法读取数据库别名文件"), std::string::npos) << r.problems()[0];
    EXPECT_THROW(r.setAll({ { "jMydb", dir / "database", "Paradox" } }), StoreError);
    EXPECT_EQ(r.directory("jmydb"), dir / "database");
}

// Directories inside the base folder are stored relative to it, so a copied
// folder's registry points into the copy; others stay as they are.
TEST(Aliases, DirectoriesInsideTheBaseTravelWithIt)
{
    TempDir dir;
    {
        AliasRegistry r(dir / "conf" / "aliases.conf", dir / "one");
        std::filesystem::create_directory(dir / "conf");
        r.add("jMydb", dir / "one" / "database");
        r.add("jsjdat", "/elsewhere/sjdata");
    }
    EXPECT_EQ(holvane::test::readFile(dir / "conf" / "aliases.conf"),
        "jMydb\tdatabase\tParadox\njsjdat\t/elsewhere/sjdata\tParadox\n");
    AliasRegistry moved(dir / "conf" / "aliases.conf", dir / "two");
    EXPECT_EQ(moved.directory("jMydb"), dir / "two" / "database");
    EXPECT_EQ(moved.directory("jsjdat"), "/elsewhere/sjdata");
}

TEST(Aliases, UnwritableFileIsAnErrorAndAddsNothing)
{
    TempDir dir;
    AliasRegistry r(dir / "missing-folder" / "aliases.conf");
    EXPECT_THROW(r.add("jdat", dir / "dat"), StoreError);
    EXPECT_FALSE(r.contains("jdat"));
}

} // namespace
