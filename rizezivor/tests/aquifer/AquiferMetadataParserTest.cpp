/*
 * Feeds JSON from string literals to AquiferMetadataParser and checks the metadata object that
 * comes back. The first test reads one large document with resource, licence and article blocks,
 * in which some values have the wrong type, to pin down which are converted and which are dropped.
 * The second looks up an article's localization by language. The last checks that text without a
 * usable JSON object still yields a complete but empty metadata object. Each parse uses its own
 * parser, so nothing carries over between tests.
 */
#include "rizezivor/parser/aquifer/AquiferMetadataParser.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

// The misfits are deliberate: a number and an object among the localizations, a string among the
// licences, one flag as "YES" and the other as 1, a reference id of "x", and an array where the
// localizations object belongs. The counts expected in the first test depend on them.
const char16_t* const kMetadata = uR"({
  "resource_metadata": {
    "aquifer_type": "Resource", "resource_type": "Study Notes", "title": "Open Notes",
    "aquifer_name": "AquiferOpenStudyNotes", "version": "1.2", "collection_title": "Notes",
    "short_name": "AOSN", "adaptation_notice": "Adapted.", "resource_code": "AOSN",
    "date_created": "2024-01-02", "language": "eng", "localizations": ["eng", "fra", 3, {"x": 1}],
    "order": 7, "content_type": "Html",
    "license_info": {
      "title": "Licence", "copyright": {"dates": "2023", "holder": {"name": "Zuvo Press", "url": "https://z.example"}},
      "licenses": [{"cc": {"name": "First", "url": "u1"}, "skip": 4}, {"cc": {"name": "Second"}}, "no"],
      "showAdaptationNoticeForEnglish": "YES", "showAdaptationNoticeForNonEnglish": 1
    }
  },
  "article_metadata": {
    "a": {"content_id": "11", "reference_id": "5", "index_reference": "01001001",
          "localizations": {"eng": {"content_id": "11", "language": "eng", "title": "In the beginning"},
                            "fra": {"content_id": "12", "language": "fra", "title": "Au commencement"}}},
    "b": {"content_id": "11", "reference_id": "x"},
    "c": {"reference_id": null, "localizations": [{"language": "eng"}]}
  },
  "ignored": true
})";

TEST(AquiferMetadataParserTest, ResourceLicenceAndArticlesAreRead) {
    auto metadata = AquiferMetadataParser().parse(kMetadata);
    auto& info = metadata->getResourceMetadata();
    EXPECT_EQ(info.getAquiferName(), u"AquiferOpenStudyNotes");
    EXPECT_EQ(info.getOrder(), u"7");
    EXPECT_EQ(info.getContentType(), u"Html");
    // Four entries give three: the number 3 is kept as its text, while the object {"x": 1} is
    // dropped.
    EXPECT_EQ(info.getLocalizations(), (std::vector<String>{u"eng", u"fra", u"3"}));
    EXPECT_TRUE(info.isLocalizedInto(u"fra"));
    EXPECT_FALSE(info.isLocalizedInto(u"FRA"));
    auto& license = info.getLicenseInfo();
    EXPECT_EQ(license.getCopyright().getHolder().getName(), u"Zuvo Press");
    EXPECT_EQ(license.getCopyright().getDates(), u"2023");
    // The third entry, the string "no", is not an object and is left out.
    EXPECT_EQ(license.getLicenses().size(), 2u);
    ASSERT_NE(license.getLicenseText(u"cc"), nullptr);
    // Both licences carry "cc"; the first in document order is the one returned.
    EXPECT_EQ(license.getLicenseText(u"cc")->getName(), u"First");
    // The key exists in the first entry, but its value is the number 4 and not an object.
    EXPECT_EQ(license.getLicenseText(u"skip"), nullptr);
    EXPECT_TRUE(license.isShowAdaptationNoticeForEnglish());
    EXPECT_FALSE(license.isShowAdaptationNoticeForNonEnglish());

    const auto& articles = metadata->getArticleMetadata();
    ASSERT_EQ(articles.size(), 2u); // "11" twice: one entry; "c" under the empty id
    for (const auto& [id, article] : articles) {
        if (id == u"11") {
            // Whichever of "a" and "b" was read last holds the place.
            EXPECT_TRUE(article->getReferenceId() == 5 || article->getReferenceId() == 0);
        } else {
            EXPECT_EQ(id, u"");
            EXPECT_EQ(article->getReferenceId(), 0);
            EXPECT_TRUE(article->getLocalizations().empty()); // an array is no localization object
        }
    }
}

TEST(AquiferMetadataParserTest, ArticleLocalizationsAreFoundByExactLanguage) {
    auto metadata = AquiferMetadataParser().parse(uR"({"article_metadata": {"a": {"content_id": "1",
        "localizations": {"x": {"language": "eng", "title": "T"}}}}})");
    ASSERT_EQ(metadata->getArticleMetadata().size(), 1u);
    const auto& article = metadata->getArticleMetadata()[0].second;
    // The JSON key is "x", so the match is on the "language" value inside the entry.
    ASSERT_NE(article->getLocalization(u"eng"), nullptr);
    EXPECT_EQ(article->getLocalization(u"eng")->getTitle(), u"T");
    EXPECT_EQ(article->getLocalization(u"ENG"), nullptr);
}

TEST(AquiferMetadataParserTest, BlankOrForeignTextGivesEmptyMetadata) {
    // The cast gives the null entry the same type as the literals; a bare nullptr would stop the
    // list's element type from being deduced.
    for (const char16_t* text : {static_cast<const char16_t*>(nullptr), u"", u"   ", u"[1, 2]", u"nonsense"}) {
        auto metadata = AquiferMetadataParser().parse(String(text));
        ASSERT_NE(metadata, nullptr);
        EXPECT_EQ(metadata->getResourceMetadata().getTitle(), u"");
        // Missing text must be empty and not null, which the comparison with u"" alone might not
        // tell apart.
        EXPECT_FALSE(metadata->getResourceMetadata().getTitle().isNull());
        EXPECT_TRUE(metadata->getResourceMetadata().getLocalizations().empty());
        EXPECT_TRUE(metadata->getResourceMetadata().getLicenseInfo().getLicenses().empty());
        EXPECT_FALSE(metadata->getResourceMetadata().getLicenseInfo().isShowAdaptationNoticeForEnglish());
        EXPECT_TRUE(metadata->getArticleMetadata().empty());
    }
}

} // namespace
} // namespace rizezivor
