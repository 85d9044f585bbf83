#include "common/publishing/VersefieldCountries.h"
#include "common/publishing/VersefieldLanguages.h"
#include "common/publishing/VersefieldRecords.h"

#include <gtest/gtest.h>

using common::String;
using common::VersefieldTextMap;

namespace {

VersefieldTextMap numbered(std::initializer_list<const char16_t*> texts) {
    VersefieldTextMap map;
    int i = 0;
    for (const char16_t* text : texts) map[String::number(i++)] = String(text);
    return map;
}

} // namespace

TEST(VersefieldTest, NewRecordsAreEmpty) {
    common::VersefieldRecord record;
    EXPECT_TRUE(record.type.isNull());
    EXPECT_EQ(record.id, 0);
    EXPECT_FALSE(record.attributes.navigation.has_value());
    EXPECT_FALSE(record.relationships.language_name.has_value());
    EXPECT_EQ(record.relationships.country_count, 0);
    EXPECT_TRUE(common::VersefieldCountry().relationships.English_language_name.isNull());
    EXPECT_FALSE(common::VersefieldLanguage().countries_names.has_value());
    EXPECT_TRUE(common::VersefieldCountries().empty());
    EXPECT_TRUE(common::VersefieldLanguages().empty());
}

TEST(VersefieldTest, NumberedMapsStopAtTheirCount) {
    common::VersefieldRecordRelationships relationships;
    relationships.alternate_language_count = 2;
    relationships.alternate_language_names = numbered({u"Deutsch", u"Allemand", u"Tedesco"});
    EXPECT_EQ(relationships.getAlternateLanguageNames(), u"Deutsch, Allemand");

    relationships.country_count = 1;
    relationships.countries_names = numbered({u"Germany", u"Austria"});
    relationships.countries_codes = numbered({u"DE", u"AT"});
    EXPECT_EQ(relationships.getCountriesNames(), u"Germany");
    EXPECT_EQ(relationships.getCountriesCodes(), u"DE");

    relationships.country_count = 3; // a missing index keeps its place as an empty piece
    EXPECT_EQ(relationships.getCountriesCodes(), u"DE, AT, ");
}

TEST(VersefieldTest, ZeroCountOrAbsentMapGivesEmptyText) {
    common::VersefieldRecordRelationships relationships;
    EXPECT_EQ(relationships.getAlternateLanguageNames(), u"");
    relationships.country_count = 2; // maps still absent
    EXPECT_EQ(relationships.getCountriesNames(), u"");
    relationships.country_count = -1;
    relationships.countries_names = numbered({u"Germany"});
    EXPECT_EQ(relationships.getCountriesNames(), u"");
}

TEST(VersefieldTest, LanguageNamesSkipBlankValues) {
    common::VersefieldRecordRelationships relationships;
    EXPECT_EQ(relationships.getLanguageNames(), u"");
    relationships.language_name = VersefieldTextMap{{String(u"eng"), String(u"German")}, {String(u"fra"), String(u" ")}};
    EXPECT_EQ(relationships.getLanguageNames(), u"German (eng)");
    (*relationships.language_name)[String(u"deu")] = String(u"Deutsch");
    EXPECT_EQ(relationships.getLanguageNames(), u"Deutsch (deu), German (eng)");
    relationships.language_name = VersefieldTextMap{{String(u"eng"), String(u"")}};
    EXPECT_EQ(relationships.getLanguageNames(), u"");
}
