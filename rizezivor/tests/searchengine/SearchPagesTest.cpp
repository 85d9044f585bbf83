// The search pages: the results page and its rows (escaped book text, the two hit marks kept,
// row link codes, collection classes), the entry page's options and its script, sp sizes.
#include "SearchEngineSupport.h"

#include "common/features/CommonFeatureName.h"
#include "common/features/Features.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/search/SearchDisplayWriter.h"
#include "rizezivor/search/SearchResults.h"

#include <gtest/gtest.h>

#include <string>

using common::String;
using namespace rizezivor;

namespace {

struct PagesFixture {
    pagetest::PageFixture page = pagetest::PageFixture::make();
    SearchDisplayWriter writer{page.library};

    PagesFixture() {
        page.addBook(pagetest::usfm({u"\\id JHN", u"\\h John", u"\\c 3", u"\\p", u"\\v 16 For God so loved"}))
            ->setName(u"John <&>");
    }
    std::string row(const String& context, const String& collectionId = u"C01", const char16_t* book = u"JHN") {
        Reference reference(book, 3, u"16");
        reference.setBookCollectionId(collectionId);
        return writer.getHtmlForSearchResult(SearchResult(reference, context), *page.collection, 7).toUtf8();
    }
    common::Features& features() { return page.library->getConfig().getFeatures(); }
};

} // namespace

TEST(SearchPagesTest, ARowEscapesTheBookTextAndKeepsOnlyTheHitMarks) {
    PagesFixture f;
    const std::string html = f.row(u"a <img src=x onerror=alert(1)> 'q' \"d\" \\ & <b><u>loved</u></b> </script>");
    EXPECT_EQ(html.rfind("<a class=\"search-result-link\" href=\"R-7\">", 0), 0u) << html;
    EXPECT_NE(html.find("&lt;img src=x onerror=alert(1)&gt;"), std::string::npos) << html;
    EXPECT_EQ(html.find("<img"), std::string::npos) << html;
    EXPECT_EQ(html.find("</script>"), std::string::npos) << html;
    EXPECT_NE(html.find("<b><u>loved</u></b>"), std::string::npos) << html;
    EXPECT_NE(html.find("&amp;"), std::string::npos) << html;
    // The reference division carries the collection's class only, the context the book's too.
    EXPECT_NE(html.find("<div class=\"search-result-reference search-result-reference-bcC01\">John &lt;&amp;&gt; 3:16</div>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<div class=\"search-result-context search-result-context-bcC01 "
                        "search-result-context-bcC01-bkJHN\">"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.substr(html.size() - 10), "</div></a>");
}

TEST(SearchPagesTest, ARowOfAnUnknownCollectionOrWithoutABookUsesTheGivenCollection) {
    PagesFixture f;
    const std::string unknown = f.row(u"text", u"C99");
    EXPECT_NE(unknown.find("search-result-reference-bcC01\""), std::string::npos) << unknown;
    const std::string noBook = f.row(u"text", u"C01", u"");
    EXPECT_NE(noBook.find("<div class=\"search-result-context search-result-context-bcC01\">"), std::string::npos)
        << noBook;
}

TEST(SearchPagesTest, TheResultsPageListsTheLibrarysResultsAndDefinesTheAppendFunction) {
    PagesFixture f;
    f.page.library->initSearchResults();
    for (int verse = 1; verse <= 3; ++verse) {
        f.page.library->getSearchResults()->add(Reference(u"JHN", 3, String::number(verse)), u"hit");
    }
    const std::string html = f.writer.getHtmlForSearchResults(*f.page.collection).toUtf8();
    EXPECT_NE(html.find("<body class=\"search-results\">"), std::string::npos);
    EXPECT_NE(html.find("href=\"R-0\""), std::string::npos);
    EXPECT_NE(html.find("href=\"R-2\""), std::string::npos);
    EXPECT_EQ(html.find("href=\"R-3\""), std::string::npos);
    EXPECT_NE(html.find("function addSearchResult(element) {"), std::string::npos);
    EXPECT_NE(html.find("a.search-result-link { text-decoration: none; color: inherit; }"), std::string::npos);
    EXPECT_NE(html.find("a.search-result-link:focus { outline: 2px solid"), std::string::npos) << "the keyboard's result is ringed";
    EXPECT_NE(html.find("div.search-result-context-bcC01 {"), std::string::npos) << html;
    EXPECT_EQ(html.find("ui.search"), std::string::npos) << "interface styles stay out of the page";
}

TEST(SearchPagesTest, SpSizesBecomePxAndWordsWithSpStayWhole) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    const Case cases[] = {
        {u"font-size: 14sp;", u"font-size: 14px;"},
        {u"margin: 1.5sp 2sp", u"margin: 1.5px 2px"},
        {u"display: block; color: transparent;", u"display: block; color: transparent;"},
        {u"font-family: spectral; letter-spacing: 2sp", u"font-family: spectral; letter-spacing: 2px"},
        {u"12spx", u"12spx"},
        {u"sp", u"sp"},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(SearchDisplayWriter::spToPx(c.in), c.out) << String(c.in).toUtf8();
}

TEST(SearchPagesTest, EntryPageOptionsFollowTheFeaturesAndThemeAndTheQueryIsEncoded) {
    PagesFixture f;
    f.features().addOrModify(common::CommonFeatureName::SEARCH_WHOLE_WORDS_SHOW, false);
    f.features().addOrModify(common::CommonFeatureName::SEARCH_ACCENTS_SHOW, false);
    std::string html = f.writer.getHtmlForSearchEntryScreen(*f.page.collection).toUtf8();
    EXPECT_NE(html.find("id=\"search-phrase\""), std::string::npos);
    EXPECT_NE(html.find("<div class='search-button' onClick='onSearchClick()'>"), std::string::npos);
    EXPECT_EQ(html.find("C-chk-whole-words"), std::string::npos);
    EXPECT_EQ(html.find("C-chk-accents"), std::string::npos);
    EXPECT_NE(html.find("'S-' + encodeURIComponent(phrase)"), std::string::npos);

    f.features().addOrModify(common::CommonFeatureName::SEARCH_ACCENTS_SHOW, true);
    f.features().addOrModify(common::CommonFeatureName::SEARCH_ACCENTS_DEFAULT, true);
    html = f.writer.getHtmlForSearchEntryScreen(*f.page.collection).toUtf8();
    EXPECT_NE(html.find("<a href='C-chk-accents'>"), std::string::npos);
    EXPECT_NE(html.find("<img id=\"chk-accents\" src=\"") , std::string::npos);
    EXPECT_NE(html.find("ic_checkbox_24_black.png\" />"), std::string::npos) << "light theme, checked";
    EXPECT_NE(html.find("onMatchAccentsClick()"), std::string::npos);
    EXPECT_EQ(html.find("C-chk-whole-words"), std::string::npos);
    EXPECT_NE(html.find("text-align: left; "), std::string::npos);

    f.page.library->getConfig().getRuntimeValues().putInteger(u"layout-direction", 1);
    html = f.writer.getHtmlForSearchEntryScreen(*f.page.collection).toUtf8();
    EXPECT_NE(html.find("text-align: right; "), std::string::npos);
}
