// Every chapter of the World English Bible written as an app page: the markup is balanced as an
// HTML5 parser reads it, and every link code of a page leads to something the page's links hold.

#include "common/tests/writer/engine/HtmlStructure.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/tests/pagesupport/WebBible.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rizezivor {
namespace {

using pagetest::PageFixture;

/// The number after the prefix ("F-12" gives 12), or -1 when the rest is not a number.
int codeNumber(const std::string& href, std::size_t prefixLength) {
    std::string rest = href.substr(prefixLength);
    if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::atoi(rest.c_str());
}

/// Why the page's link code does not resolve; "" when it does or is not a page link code.
std::string unresolved(const std::string& href, Links& links) {
    auto missing = [&](bool found) { return found ? std::string() : "link code " + href + " leads nowhere"; };
    if (href.rfind("F-", 0) == 0) return missing(links.getFootnote(codeNumber(href, 2)) != nullptr);
    if (href.rfind("E-", 0) == 0) return missing(links.getExtendedFootnote(codeNumber(href, 2)) != nullptr);
    if (href.rfind("X-", 0) == 0) return missing(links.getCrossReference(codeNumber(href, 2)) != nullptr);
    if (href.rfind("R-", 0) == 0) return missing(links.getRizezivorReference(codeNumber(href, 2)) != nullptr);
    return "";
}

TEST(WebChaptersTest, EveryChapterIsBalancedAndItsLinkCodesResolve) {
    PageFixture fixture = PageFixture::make();
    auto books = pagetest::loadWebBible(fixture);
    if (books.empty()) GTEST_SKIP() << "the WEB books of the shared test data are missing";
    ASSERT_EQ(books.size(), 86u);
    auto writer = fixture.writer();

    int pages = 0;
    int problems = 0;
    for (const auto& book : books) {
        for (const auto& chapter : book->getChapters()) {
            std::string html = writer->getHtmlForChapter(fixture.collection, book, chapter).toUtf8();
            ++pages;
            std::string where = book->getBookId().toUtf8() + " " + std::to_string(chapter->getChapterNumber());
            const auto reading = common::testing::readHtml(html);
            for (const auto& problem : reading.unbalanced) {
                if (++problems <= 20) ADD_FAILURE() << where << ": " << problem;
            }
            for (const auto& [name, value] : reading.inventory.attributes) {
                if (name != "href") continue;
                if (std::string why = unresolved(value, chapter->getLinks()); !why.empty()) {
                    if (++problems <= 20) ADD_FAILURE() << where << ": " << why;
                }
            }
        }
    }
    EXPECT_EQ(problems, 0);
    EXPECT_GE(pages, 1189);
}

} // namespace
} // namespace rizezivor
