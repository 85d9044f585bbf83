#include "common/tests/writer/engine/HtmlStructure.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace common::testing {
namespace {

TEST(HtmlStructureTest, BalancedPagesAndFaultsOfEachKind) {
    struct Case {
        const char* fragment;
        bool balanced;
    };
    const Case cases[] = {
        {"<div class='p'><span>a</span> b</div>", true},
        {"<p>one<p>two<ul><li>a<li>b</ul>", true},  // end tags HTML lets a page leave out
        {"<img src='x.png'><br/>text<wbr>", true},
        {"<table><tr><td>1<td>2</table>", true},
        {"<svg><path d='M0 0'/></svg>", true},
        {"<script>if (a < b) document.write('</div>');</script><div></div>", true},
        {"<!-- </div> --><div></div>", true},
        {"<div><span>a</div></span>", false},  // span closed by the div's end tag
        {"<div>never closed", false},
        {"<div>a</div></div>", false},  // end tag that closes nothing
        {"text</span>", false},
        {"<b><i>x</b>y</i>", false},  // misnested formatting
        {"</p>", false},
    };
    for (const Case& c : cases) {
        auto problems = findUnbalancedMarkupInFragment(c.fragment);
        EXPECT_EQ(problems.empty(), c.balanced) << c.fragment << (problems.empty() ? "" : ": " + problems.front());
    }
}

TEST(HtmlStructureTest, ProblemsNameTagAndLine) {
    auto problems = findUnbalancedMarkup("<!DOCTYPE html><html><body>\n<div>\n<span>a</div>\n</body></html>");
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.front().find("<span> at line 3"), std::string::npos) << problems.front();
}

TEST(HtmlStructureTest, InventoryListsWhatTheParserBuilt) {
    auto inventory = readHtmlInventory(
        "<html><body><a href='V-1' onclick='x()'>1</a>&lt;script&gt;<script>var a = 1;</script></body></html>");
    EXPECT_NE(std::find(inventory.elements.begin(), inventory.elements.end(), "a"), inventory.elements.end());
    EXPECT_EQ(inventory.scripts, std::vector<std::string>{"var a = 1;"});
    auto onclick = std::find_if(inventory.attributes.begin(), inventory.attributes.end(),
                                [](const auto& attribute) { return attribute.first == "onclick"; });
    ASSERT_NE(onclick, inventory.attributes.end());
    EXPECT_EQ(onclick->second, "x()");
    // Escaped markup is text, not an element.
    EXPECT_NE(std::find(inventory.texts.begin(), inventory.texts.end(), "<script>"), inventory.texts.end());
}

} // namespace
} // namespace common::testing
