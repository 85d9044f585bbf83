// The texts the search task makes: the pattern and parameters of a query, result titles and
// the results-count line; and the two small records of the search.
#include "common/config/SearchParameters.h"
#include "common/writingsystem/TextDirection.h"
#include "common/lang/Create.h"
#include "common/numbers/NumeralSystem.h"
#include "common/text/Regex.h"
#include "ios/SearchContextMatch.h"
#include "ios/SearchResultIOS.h"
#include "ios/SearchTaskIOS.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

#include <memory>
#include <vector>

using common::String;
using ios::SearchTaskIOS;

namespace {

const String kWordStart(u"((?<![^\\s\\p{Punct}\\u00AB\\u2018\\u201C\\u200B\\uFEFF]))");
const String kWordEnd(u"((?![^\\s\\p{Punct}\\u00BB\\u2019\\u201D\\u200B\\uFEFF]))");

std::unique_ptr<SearchTaskIOS> makeTask(std::shared_ptr<rizezivor::AppLibrary> library = nullptr) {
    return std::make_unique<SearchTaskIOS>(library, nullptr, nullptr, nullptr);
}

/// Pins ICU's default locale for one test and puts the previous one back.
class LocaleScope {
public:
    explicit LocaleScope(const char* name) : mPrevious(icu::Locale::getDefault()) { set(icu::Locale(name)); }
    ~LocaleScope() { set(mPrevious); }

private:
    static void set(const icu::Locale& locale) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(locale, status);
    }
    icu::Locale mPrevious;
};

} // namespace

TEST(SearchTaskTextsTest, PatternsOfAQuery) {
    auto task = makeTask();
    // Matched literally by default: characters with a meaning in patterns lose it.
    task->startSearch(u"x", false, false);
    EXPECT_EQ(task->getRegExPatternString(u"grace"), u"(\\Qgrace\\E)");
    EXPECT_EQ(task->getRegExPatternString(u"a(b"), u"(\\Qa(b\\E)");
    task->startSearch(u"x", true, false);
    EXPECT_EQ(task->getRegExPatternString(u"grace"), kWordStart + u"(\\Qgrace\\E)" + kWordEnd);
    // As a regular expression when the reader asks for it.
    task->setRegularExpression(true);
    task->startSearch(u"x", false, false);
    EXPECT_EQ(task->getRegExPatternString(u"grace"), u"(grace)");
    task->startSearch(u"x", true, false);
    EXPECT_EQ(task->getRegExPatternString(u"gr.ce"), kWordStart + u"(gr.ce)" + kWordEnd);
}

TEST(SearchTaskTextsTest, ParametersOfTheKeptQuery) {
    auto task = makeTask();
    task->startSearch(u" \t grace \n", true, true);
    // The kept text is untrimmed; the parameters carry it trimmed.
    EXPECT_EQ(task->getSearchText(), u" \t grace \n");
    auto params = task->getSearchParams();
    EXPECT_EQ(params->getSearchText(), u"grace");
    EXPECT_EQ(params->getSearchRegEx(), task->getRegExPatternString(u"grace"));
    EXPECT_TRUE(params->isMatchWholeWords());
    EXPECT_TRUE(params->isMatchAccents());
    EXPECT_EQ(params->getSearchOptions(), 66);
    // The literal pattern of any query compiles and matches the query itself.
    for (const char16_t* query : {u"(", u"a\\Eb", u"[x", u"*", u"$1"}) {
        SCOPED_TRACE(String(query).toUtf8());
        task->startSearch(query, false, false);
        const auto compiled = common::Regex::fromData(task->getSearchParams()->getSearchRegEx());
        EXPECT_TRUE(compiled.find(String(u"..") + query + u".."));
    }
}

TEST(SearchTaskTextsTest, ReferenceTitles) {
    auto library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    auto ltr = library->addBookCollection(u"C01");
    ltr->addBook(String(u"JHN"))->setName(u"John");
    auto rtl = library->addBookCollection(u"C02");
    rtl->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    rtl->getStylesInfo().setNumeralSystem(common::NumeralSystem::EASTERN_ARABIC);
    rtl->addBook(String(u"JHN"))->setName(u"\u064A\u0648\u062D\u0646\u0627");
    rtl->addBook(String(u"MRK"))->setName(u"Mark");
    auto task = makeTask(library);

    struct Case {
        std::shared_ptr<rizezivor::BookCollection> collection;
        rizezivor::Reference reference;
        String title;
    };
    const std::vector<Case> cases = {
        {ltr, rizezivor::Reference(u"JHN", 3, u"16"), u"John 3:16"},
        {ltr, rizezivor::Reference(u"JHN", 3, u""), u"John 3"},
        // A book the collection lacks: an empty name.
        {ltr, rizezivor::Reference(u"ACT", 3, u"4-5"), u" 3:4-5"},
        // Right to left: a leading space, the collection's numerals and the mark before ":".
        {rtl, rizezivor::Reference(u"JHN", 3, u"4-5"),
         u" \u064A\u0648\u062D\u0646\u0627 \u0663\u200F:\u0664-\u0665"},
        // A name with an ASCII letter keeps the left-to-right form.
        {rtl, rizezivor::Reference(u"MRK", 3, u"4-5"), u"Mark \u0663:\u0664-\u0665"},
        {nullptr, rizezivor::Reference(u"JHN", 3, u"16"), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toUtf8());
        EXPECT_EQ(task->getReferenceTitle(c.reference, c.collection), c.title);
    }
}

TEST(SearchTaskTextsTest, ResultsLineIsFilledSafelyAndGroupedByTheLocale) {
    struct Case {
        std::int32_t count;
        const char16_t* format;
        const char16_t* expected;
    };
    {
        LocaleScope english("en_US");
        const std::vector<Case> cases = {
            {0, u"Found: %,d", u"Found: 0"},
            {1234, u"Found: %,d", u"Found: 1,234"},
            {-1234567, u"%,d found", u"-1,234,567 found"},
            {1234, u"Found: %d", u"Found: 1234"},
            {1234, u"100%% of %,d", u"100% of 1,234"},
            {5, u"No count", u"No count"},
            // Formats that cannot be used give the plain count, never undefined behaviour.
            {1234, u"%s and %s", u"1234"},
            {1234, u"%n%n", u"1234"},
            {1234, u"50%", u"1234"},
            {1234, u"%,d %,d", u"1234"},
            {1234, nullptr, u"1234"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.format ? String(c.format).toUtf8() : "null");
            EXPECT_EQ(SearchTaskIOS::getResultsString(c.count, c.format ? String(c.format) : String()), c.expected);
        }
    }
    LocaleScope german("de_DE");
    EXPECT_EQ(SearchTaskIOS::getResultsString(1234, u"Gefunden: %,d"), u"Gefunden: 1.234");
}

TEST(SearchTaskTextsTest, SmallRecords) {
    ios::SearchResultIOS empty;
    EXPECT_TRUE(empty.getContext().isNull());
    EXPECT_TRUE(empty.getReference().getBookId().isEmpty());
    EXPECT_TRUE(empty.getBookName().isNull());

    rizezivor::Reference reference(u"JHN", 3, u"16");
    reference.setBookCollectionId(u"C01");
    ios::SearchResultIOS copy(rizezivor::SearchResult(reference, u"For <b><u>God</u></b> so"));
    EXPECT_EQ(copy.getReference().getUsfmReferenceString(), u"C01|JHN.3.16");
    EXPECT_EQ(copy.getContext(), u"For <b><u>God</u></b> so");
    copy.setBookName(u"John");
    EXPECT_EQ(copy.getBookName(), u"John");

    ios::SearchContextMatch match(3, 9);
    EXPECT_EQ(match.getStartIndex(), 3);
    EXPECT_EQ(match.getEndIndex(), 9);
    match.setStartIndex(-1);
    match.setEndIndex(12);
    EXPECT_EQ(match.getStartIndex(), -1);
    EXPECT_EQ(match.getEndIndex(), 12);
}
