// The packer's search index over the fixture content: every kind of source
// text is found on the page that shows it, and the variant table is read
// from the content.
#include "packer.h"
#include "packerror.h"
#include "packfixture.h"
#include "search/searchindex.h"
#include "search/searchpaths.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace holvane;
using holvane::search::Kind;

namespace {

bool found(const search::SearchIndex &index, const std::string &query, const std::string &title, Kind kind)
{
    for (const search::Hit &hit : index.search(query, 1000))
        if (hit.title == title && hit.kind == kind)
            return true;
    return false;
}

TEST(PackedSearchIndex, FindsEverySourceOnItsPage)
{
    test::TempDir out;
    pack::packContent(test::fixtureContent(), out.path());
    const search::SearchIndex index(search::indexFile(out.path()));
    const struct {
        const char *query;
        const char *title;
        Kind kind;
    } cases[] = {
        { "夹紧力曲线", "1.2 夹紧力曲线", Kind::Title },
        { "第二行说明", "1.1 夹具的组成", Kind::Memo },
        { "夹具体组成", "1.1 夹具的组成", Kind::Text },
        { "短销 用于小孔", "2.1 定位销尺寸", Kind::TableRow },
        { "深孔定位", "2.1 定位销尺寸", Kind::TableRow }, // a memo cell read from its file
        { "高度", "2.1 定位销尺寸", Kind::TableFields },
        { "外圆定位", "2.6 元件名称与说明", Kind::Card },
        { "计入工件重力", "典型夹紧力计算", Kind::CalculatorItem },
        { "支承面间摩擦系数", "典型夹紧力计算", Kind::CalculatorItem }, // from the legend
        { "受力面积", "工程计算器", Kind::Formula },
        { "斜面正弦", "工程计算器", Kind::Formula },
    };
    for (const auto &c : cases)
        EXPECT_TRUE(found(index, c.query, c.title, c.kind)) << c.query;
    // Markup, picture names and formulas are not text.
    EXPECT_TRUE(index.search("tu1.png", 10).empty());
    EXPECT_TRUE(index.search("<p>", 10).empty());
    EXPECT_TRUE(index.search("W=K*F/(f1+f2)", 10).empty());
}

TEST(PackedSearchIndex, VariantTableComesFromTheContent)
{
    test::TempDir source, out;
    test::copyTree(test::fixtureContent(), source.path());
    pack::packContent(source.path(), out.path());
    EXPECT_TRUE(search::SearchIndex(search::indexFile(out.path())).search("V型块", 10).empty());

    test::writeFile(source / "folding.txt", "# 异体字 通用字\n型 形\n");
    pack::packContent(source.path(), out.path());
    const search::SearchIndex index(search::indexFile(out.path()));
    const auto hits = index.search("V型块", 10);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].title, "2.6 元件名称与说明");
}

TEST(PackedSearchIndex, MalformedVariantTableIsRefused)
{
    test::TempDir source, out;
    test::copyTree(test::fixtureContent(), source.path());
    test::writeFile(source / "folding.txt", "型 形\n形状的\n");
    try {
        pack::packContent(source.path(), out.path());
        FAIL() << "a three-character line packed";
    } catch (const pack::PackError &e) {
        EXPECT_NE(std::string(e.what()).find("folding.txt"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("第 2 行"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(search::indexFile(out.path())));
}

} // namespace
