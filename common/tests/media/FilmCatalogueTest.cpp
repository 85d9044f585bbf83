#include "common/media/ArclightLanguages.h"
#include "common/media/Document.h"
#include "common/media/Documents.h"
#include "common/media/GospelFilmLanguages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace common {
namespace {

std::shared_ptr<GospelFilmLanguage> filmLanguage(const char16_t* name, const char16_t* filesetId) {
    auto language = std::make_shared<GospelFilmLanguage>();
    language->setName(String(name));
    language->setIsoCode(String(u"iso"));
    if (filesetId != nullptr) {
        auto film = std::make_shared<GospelFilm>();
        film->setFilesetId(String(filesetId));
        language->getFilms().add(film);
    }
    return language;
}

template <typename List>
StringList isoOrder(const List& list) {
    StringList codes;
    for (const auto& language : list) codes.push_back(language->getIsoCode());
    return codes;
}

TEST(FilmCatalogueTest, GospelFilmLanguagesSortCaseSensitivelyWithoutAccentsThenByFileset) {
    GospelFilmLanguage empty;
    EXPECT_TRUE(empty.getFilms().isEmpty());
    EXPECT_EQ(empty.getFilesetId(), u"");
    auto swahili = filmLanguage(u"Swahili", u"F1");
    swahili->setIsoCode(String(u"swh"));
    EXPECT_EQ(swahili->getDisplayName(), u"Swahili [swh] (F1)");

    struct Case {
        const char* what;
        std::vector<std::pair<const char16_t*, const char16_t*>> languages; // name, first fileset
        StringList order;                                                   // of the names' positions
    };
    const Case cases[] = {
        {"capitals first, accents removed", {{u"eme", u"1"}, {u"Zulu", u"2"}, {u"Émé", u"3"}},
         {String(u"2"), String(u"1"), String(u"0")}},
        {"ties broken by fileset", {{u"Lingala", u"B2"}, {u"Lingala", u"A1"}}, {String(u"1"), String(u"0")}},
        {"a language without films ties and keeps its place", {{u"Lingala", u"B2"}, {u"Lingala", nullptr}},
         {String(u"0"), String(u"1")}},
        // Not transitive: 0 ~ 1 and 1 ~ 2, yet 2 < 0. The sort stays defined and deterministic: the
        // fileset order of 2 and 0 holds, and 0 stays before its equal 1.
        {"a comparison that is no ordering", {{u"Lingala", u"B"}, {u"Lingala", nullptr}, {u"Lingala", u"A"}},
         {String(u"2"), String(u"0"), String(u"1")}},
    };
    for (const Case& c : cases) {
        GospelFilmLanguages languages;
        int n = 0;
        for (auto [name, fileset] : c.languages) {
            auto language = filmLanguage(name, fileset);
            language->setIsoCode(String::fromUtf8(std::to_string(n++)));
            languages.add(language);
        }
        languages.sort();
        EXPECT_EQ(isoOrder(languages), c.order) << c.what;
    }
}

TEST(FilmCatalogueTest, ArclightLanguagesSortIgnoringCaseWithUnnamedLast) {
    ArclightLanguages languages;
    for (const char16_t* name : {u"zulu", static_cast<const char16_t*>(nullptr), u"Ãrabe", u"ARABE", u"Zulu"}) {
        auto language = std::make_shared<ArclightLanguage>();
        language->setName(String(name));
        language->setIsoCode(name == nullptr ? String(u"none") : String(name));
        languages.add(language);
    }
    languages.sort();
    EXPECT_EQ(isoOrder(languages),
              (StringList{String(u"Ãrabe"), String(u"ARABE"), String(u"zulu"), String(u"Zulu"), String(u"none")}));
}

TEST(FilmCatalogueTest, DocumentsAreFoundByTheirPlainNameIgnoringCase) {
    Documents documents;
    auto guide = documents.add(String(u"guide.pdf"));
    auto second = documents.add(String(u"guide.pdf"));
    auto hidden = documents.add(String(u"plain.pdf"));
    hidden->setFilename(String(u"x1.pdf"), true);
    EXPECT_EQ(documents.size(), 3);
    EXPECT_EQ(documents.getFromFilename(String(u"GUIDE.PDF")), guide);
    EXPECT_EQ(documents.getFromFilename(String(u"x1.pdf")), nullptr);
    EXPECT_EQ(hidden->getFilename(true), u"x1.pdf");
    EXPECT_FALSE(guide->hasTitle());
}

} // namespace
} // namespace common
