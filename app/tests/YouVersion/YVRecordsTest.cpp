// Decoding of the platform's records by their key tables, and the names, labels, sorts and
// filters derived from them.
#include "YouVersion/YVAdminTokenItem.h"
#include "YouVersion/YVBibleItems.h"
#include "YouVersion/YVBookItem.h"
#include "YouVersion/YVJson.h"
#include "YouVersion/YVLanguageItems.h"
#include "YouVersion/YVPassageItem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unicode/locid.h>

namespace {

using app::YVBibleItem;
using app::YVLanguageItem;
using common::String;
using nlohmann::json;

/// Sets the default locale for one test and puts the previous one back.
class LocaleScope {
public:
    explicit LocaleScope(const char* name) : mPrevious(icu::Locale::getDefault()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
    }
    ~LocaleScope() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mPrevious, status);
    }

private:
    icu::Locale mPrevious;
};

template <typename Record>
std::optional<Record> decode(const char* text) {
    json object = json::parse(text);
    try {
        return Record::fromJson(object);
    } catch (const app::YVDecodeError&) {
        return std::nullopt;
    }
}

TEST(YVRecordsTest, BiblesDecodeByTheirKeysAndFailOnAWrongType) {
    struct Case {
        const char* json;
        bool decodes;
        std::optional<std::int64_t> id;
    };
    const std::vector<Case> cases{
        {R"({})", true, std::nullopt},
        {R"({"id": 12})", true, 12},
        {R"({"id": null})", true, std::nullopt},
        {R"({"id": "12"})", false, std::nullopt},
        {R"({"id": 12.0})", true, 12},
        {R"({"id": 12.5})", false, std::nullopt},
        {R"({"id": 9223372036854775807})", true, INT64_MAX},
        {R"({"id": 9223372036854775808})", false, std::nullopt},
        {R"({"id": 1, "abbreviation": 5})", false, std::nullopt},
        {R"({"id": 1, "books": ["GEN", null]})", false, std::nullopt},
        {R"({"id": 1, "books": "GEN"})", false, std::nullopt},
        {R"({"id": 1, "Abbreviation": 5, "localizedTitle": 3})", true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto bible = decode<YVBibleItem>(c.json);
        ASSERT_EQ(bible.has_value(), c.decodes);
        if (bible) { EXPECT_EQ(bible->id, c.id); }
    }
    auto full = decode<YVBibleItem>(
        R"({"id": 3, "abbreviation": "ABC", "promotional_content": " ", "copyright": "© X", "language_tag": "de",
            "localized_abbreviation": "abc", "localized_title": "Titel", "title": "Title", "books": ["GEN", "EXO"],
            "youversion_deep_link": "d", "organization_id": "o", "info": "i", "publisher_url": "u", "message": "m"})");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->localizedAbbreviation, String(u"abc"));
    EXPECT_EQ(full->books, (std::vector<String>{u"GEN", u"EXO"}));
    EXPECT_FALSE(full->hasPromotionalContent());
    EXPECT_EQ(full->message, String(u"m"));
}

TEST(YVRecordsTest, BooksChaptersVersesAndPassagesFailAsAWhole) {
    struct Case {
        const char* json;
        bool decodes;
        std::size_t chapters;
        bool intro;
    };
    const std::vector<Case> cases{
        {R"({})", true, 0, false},
        {R"({"chapters": null, "intro": {}})", true, 0, true},
        {R"({"chapters": [], "intro": null})", true, 0, false},
        {R"({"chapters": [{"id": "1"}, {"id": "2", "verses": [{"id": "1"}]}]})", true, 2, false},
        {R"({"chapters": [null]})", false, 0, false},
        {R"({"chapters": ["1"]})", false, 0, false},
        {R"({"chapters": [{"verses": [{"id": 1}]}]})", false, 0, false},
        {R"({"id": 12})", false, 0, false},
        {R"({"intro": []})", false, 0, false},
        {R"({"fullTitle": 3, "ID": 4})", true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto book = decode<app::YVBookItem>(c.json);
        ASSERT_EQ(book.has_value(), c.decodes);
        if (!book) continue;
        EXPECT_EQ(book->getChapters().size(), c.chapters);
        EXPECT_EQ(book->intro.has_value(), c.intro);
        EXPECT_TRUE(book->fullTitle.isNull());
    }
    auto book = decode<app::YVBookItem>(R"({"id": "GEN", "title": "", "chapters": [{"id": "1"}]})");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->title, String(u""));
    EXPECT_FALSE(book->title.isNull());
    // Each call gives a collection of its own.
    auto first = book->getChapters();
    first.add(app::YVChapterItem{u"9", String(), String(), std::nullopt});
    EXPECT_EQ(book->getChapters().size(), 1u);

    EXPECT_FALSE(decode<app::YVPassageItem>(R"({"id": 12})"));
    EXPECT_EQ(decode<app::YVPassageItem>(R"({"id": "12", "content": "<p/>"})")->content, String(u"<p/>"));
}

TEST(YVRecordsTest, TokenLifetimeIsReadAsANumberOrAText) {
    // A standard token endpoint sends the lifetime as a number; reading only text would fail
    // every token, and with it every add.
    auto numeric = decode<app::YVAdminTokenItem>(R"({"access_token": "t", "token_type": "Bearer", "expires_in": 3600})");
    ASSERT_TRUE(numeric);
    EXPECT_EQ(numeric->accessToken, String(u"t"));
    EXPECT_EQ(numeric->expiresIn, String(u"3600"));
    EXPECT_EQ(decode<app::YVAdminTokenItem>(R"({"expires_in": "60"})")->expiresIn, String(u"60"));
    EXPECT_FALSE(decode<app::YVAdminTokenItem>(R"({"expires_in": true})"));
    EXPECT_FALSE(decode<app::YVAdminTokenItem>(R"({"access_token": 5})"));
}

TEST(YVRecordsTest, BibleLabelsFallBackAsTheRulesSay) {
    struct Case {
        std::optional<const char16_t*> abbreviation, localizedAbbreviation, title, localizedTitle;
        const char16_t* primary;
        const char16_t* secondary;
        const char16_t* full;
    };
    auto text = [](std::optional<const char16_t*> value) { return value ? String(*value) : String(); };
    const std::vector<Case> cases{
        {{}, {}, {}, {}, u"", u"", u""},
        {u"ABC", {}, u"Title", {}, u"ABC", u"Title", u"ABC Title"},
        {u" ", u"", u"Title", {}, u"", u"Title", u" Title"},
        // Falling back, the label holds the title twice.
        {u" ", {}, {}, u"Titel", u"Titel", u"Titel", u"Titel Titel"},
        {u"ABC", {}, u"Title", u" ", u"ABC", u" ", u"ABC  "},
        {u"ABC", {}, u"Title", u"", u"ABC", u"Title", u"ABC Title"},
        {{}, u"abc", {}, {}, u"abc", u"", u"abc"},
    };
    for (const auto& c : cases) {
        YVBibleItem bible;
        bible.abbreviation = text(c.abbreviation);
        bible.localizedAbbreviation = text(c.localizedAbbreviation);
        bible.title = text(c.title);
        bible.localizedTitle = text(c.localizedTitle);
        SCOPED_TRACE(String(c.full).toUtf8());
        EXPECT_EQ(bible.getBiblePrimaryLabel(), String(c.primary));
        EXPECT_EQ(bible.getBibleSecondaryLabel(), String(c.secondary));
        EXPECT_EQ(bible.getBibleLabel(), String(c.full));
    }
}

TEST(YVRecordsTest, LanguageNamesComeFromTheirOwnCodeThenTheCodeThenEnglish) {
    struct Case {
        const char* json;
        const char16_t* code;
        const char16_t* localized;
        const char16_t* english;
    };
    const std::vector<Case> cases{
        {R"({"id": "de"})", u"de", u"", u""},
        {R"({"id": "de", "display_names": {"de": "Deutsch", "en": "German"}})", u"de", u"Deutsch", u"German"},
        {R"({"id": "xx", "display_names": {"en": "Xish"}})", u"xx", u"xx", u"Xish"},
        {R"({"display_names": {"en": "Dyula"}})", nullptr, u"Dioula", u"Jula (Dyula)"},
        {R"({"id": "dyu", "display_names": {"dyu": "Dyula", "en": "Dyula"}})", u"dyu", u"Dioula", u"Jula (Dyula)"},
        {R"({"id": "et", "display_names": {"et": "ESTONIAN", "en": "Estonian, Standard"}})", u"et", u"ESTONIAN", u""},
        {R"({"id": "de", "display_names": {"DE": "Deutsch", "en": "German"}})", u"de", u"de", u"German"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto language = decode<YVLanguageItem>(c.json);
        ASSERT_TRUE(language);
        String name = language->getLocalizedLanguageName(c.code ? String(c.code) : String());
        EXPECT_EQ(name, String(c.localized));
        EXPECT_EQ(language->getEnglishLanguageName(name), String(c.english));
    }
    EXPECT_FALSE(decode<YVLanguageItem>(R"({"display_names": {"en": 5}})"));
    EXPECT_FALSE(decode<YVLanguageItem>(R"({"speaking_population": "5"})"));
    for (auto [direction, rtl] : std::vector<std::pair<const char*, bool>>{
             {R"({"text_direction": "RTL"})", true}, {R"({"text_direction": "rtl "})", false}, {"{}", false}}) {
        EXPECT_EQ(decode<YVLanguageItem>(direction)->isRtl(), rtl) << direction;
    }
}

app::YVLanguageItems languages(std::vector<const char*> texts) {
    app::YVLanguageItems items;
    for (const char* text : texts) items.add(YVLanguageItem::fromJson(json::parse(text)));
    return items;
}

std::vector<std::string> ids(const app::YVLanguageItems& items) {
    std::vector<std::string> out;
    for (const auto& item : items.getItems()) out.push_back(item.id.isNull() ? "-" : item.id.toUtf8());
    return out;
}

TEST(YVRecordsTest, LanguagesSortByPopulationThenCodeAndByOwnName) {
    auto byPopulation = languages({R"({"id": "b", "speaking_population": 5})", R"({"speaking_population": 5})",
                                   R"({"id": "a"})", R"({"id": "z", "speaking_population": 0})",
                                   R"({"id": "B", "speaking_population": 5})", R"({})", R"({"id": "c"})"});
    byPopulation.sortLanguagesBySpeakingPopulation();
    EXPECT_EQ(ids(byPopulation), (std::vector<std::string>{"B", "b", "-", "z", "a", "c", "-"}));

    LocaleScope locale("en_US");
    auto byName = languages({R"({"id": "z", "display_names": {"z": "zulu"}})",
                             R"({"id": "e", "display_names": {"e": "Éwé"}})",
                             R"({"id": "a", "display_names": {"a": "Abc"}})",
                             R"({"id": "f", "display_names": {"f": "ewe"}})"});
    byName.sortLanguagesByLocalizedName();
    EXPECT_EQ(ids(byName), (std::vector<std::string>{"a", "f", "e", "z"}));
}

TEST(YVRecordsTest, FiltersIgnoreCaseButNotAccentsAndLeaveTheListAlone) {
    LocaleScope locale("en_US");
    auto all = languages({R"({"id": "fr", "display_names": {"fr": "Français", "en": "French"}})",
                          R"({"id": "de", "display_names": {"de": "Deutsch", "en": "German"}})",
                          // Decomposed: "e" and a combining acute.
                          R"({"id": "ee", "display_names": {"ee": "E\u0301we", "en": "Ewe"}})"});
    struct Case {
        const char16_t* search;
        std::vector<std::string> ids;
    };
    const std::vector<Case> cases{
        {u"FRAN", {"fr"}}, {u"germ", {"de"}}, {u"franc", {}},  // "c" is not "ç"
        {u"\u00e9", {"ee"}},                                        // composed finds decomposed
        {u"e", {"fr", "de", "ee"}}, {u"xyz", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.search).toUtf8());
        EXPECT_EQ(ids(all.filtered(String(c.search))), c.ids);
    }
    EXPECT_EQ(all.size(), 3u);

    app::YVBibleItems bibles;
    for (const char* text : {R"({"abbreviation": "NIV", "title": "New International"})",
                             R"({"abbreviation": "LUT", "localized_title": "Lutherbibel"})"}) {
        bibles.add(YVBibleItem::fromJson(json::parse(text)));
    }
    EXPECT_EQ(bibles.filtered(u"niv").size(), 1u);
    EXPECT_EQ(bibles.filtered(u"LUTHER").getItems().at(0).abbreviation, String(u"LUT"));
    // The full label is not searched.
    EXPECT_TRUE(bibles.filtered(u"NIV New").isEmpty());
    EXPECT_FALSE(bibles.getItem(-1));
    EXPECT_FALSE(bibles.getItem(2));
    // A loop over the records of a list that is gone after the expression still reads them.
    std::vector<std::string> kept;
    for (const auto& bible : bibles.filtered(u"luth").getItems()) kept.push_back(bible.abbreviation.toUtf8());
    EXPECT_EQ(kept, std::vector<std::string>{"LUT"});
}

TEST(YVRecordsTest, AnswersThatAreNotOneShallowObjectAreRefused) {
    std::string deep(100, '[');
    deep += std::string(100, ']');
    for (std::string body : {std::string("[1]"), std::string("{"), std::string(""), std::string("{\"a\":1} x"),
                             "{\"a\":" + deep + "}", std::string("{\"a\":1,}")}) {
        EXPECT_FALSE(app::YVJson::parseObject(body)) << body.substr(0, 20);
    }
    // Brackets inside strings are not nesting.
    EXPECT_TRUE(app::YVJson::parseObject("{\"a\":\"" + deep + "\"}"));
}

}  // namespace
