#include "common/config/Translations.h"
#include "common/country/Country.h"
#include "common/country/CountryList.h"
#include "common/country/CountryParser.h"
#include "common/tests/langcodes/IsoCodesTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using common::Country;
using common::CountryList;
using common::CountryParser;
using common::String;
using common::StringList;

namespace {

std::vector<String> namesInOrder(const CountryList& countries) {
    std::vector<String> names;
    for (const auto& country : countries) names.push_back(country->getName());
    return names;
}

} // namespace

TEST(CountryTest, NamesByLanguage) {
    Country country;
    EXPECT_TRUE(country.getIsoCode().isNull());
    EXPECT_EQ(country.getName(), u"");
    country.getTranslations()->add(String(u"fr"), String(u"Autriche"));
    EXPECT_EQ(country.getName(), u"Autriche"); // only a French name: that one
    country.setName(String(u"Austria"));
    EXPECT_EQ(country.getName(), u"Austria");
    EXPECT_EQ(country.getTranslations()->getString(String(u"default")), u"Austria");
    country.setName(String(u" "));
    EXPECT_EQ(country.getName(), u"Autriche"); // a blank default falls back to the first text

    auto names = std::make_shared<common::Translations>();
    names->add(String(u"de"), String(u"Österreich"));
    country.setTranslations(names);
    EXPECT_EQ(country.getTranslations(), names);
    EXPECT_EQ(country.getName(), u"Österreich");
}

TEST(CountryParserTest, ReadsCodeCommaNameLines) {
    CountryList countries;
    CountryParser parser;
    parser.readFromLines(countries,
                         {String(u"AD,\"Andorra\","), String(u"AT,Austria"),
                          String(u"BO,\"Bolivia, Plurinational State of\""), String(u"\"AD\",Quoted code"),
                          String(u"XQ,\""), String(u"XR, Spaced ,"), String(u"XS,")},
                         String(u"en"));
    ASSERT_EQ(countries.size(), 7);
    EXPECT_EQ(countries.getCountry(String(u"AD"))->getTranslations()->getString(String(u"en")), u"Andorra");
    EXPECT_EQ(countries.getCountry(String(u"BO"))->getName(), u"Bolivia, Plurinational State of");
    // A quoted code keeps its quotes and is another country.
    EXPECT_EQ(countries.getCountry(String(u"\"AD\""))->getName(), u"Quoted code");
    EXPECT_EQ(countries.getCountry(String(u"XQ"))->getName(), u"\""); // a lone quote stays
    EXPECT_EQ(countries.getCountry(String(u"XR"))->getTranslations()->getString(String(u"en")), u" Spaced ");
    EXPECT_EQ(countries.getCountry(String(u"XS"))->getTranslations()->getString(String(u"en")), u"");
    EXPECT_EQ(countries.getCountry(String(u"ad")), nullptr); // case counts
    EXPECT_FALSE(countries.hasCountryCode(String(u"at")));
    EXPECT_TRUE(countries.hasCountryCode(String(u"AT")));
}

TEST(CountryParserTest, MalformedLinesAreSkippedWithoutNotice) {
    const String bad[] = {String(), String(u""), String(u"Andorra"), String(u",Andorra"), String(u",,"),
                          String(u"  ")};
    CountryList countries;
    CountryParser parser;
    for (const String& line : bad) parser.readFromLines(countries, {line}, String(u"en"));
    EXPECT_TRUE(countries.isEmpty());
}

TEST(CountryParserTest, LanguagesAddUpAndRereadingReplaces) {
    CountryList countries;
    CountryParser parser;
    parser.readFromLines(countries, {String(u"AT,Austria"), String(u"FR,France")}, String(u"en"));
    parser.readFromLines(countries, {String(u"AT,Autriche"), String(u"FR,France")}, String(u"fr"));
    parser.readFromLines(countries, {String(u"FR,French Republic"), String(u"DE,Germany")}, String(u"en"));
    ASSERT_EQ(countries.size(), 3); // Germany, new in the last file, at the end
    EXPECT_EQ(countries.get(2)->getIsoCode(), u"DE");
    auto austria = countries.getCountry(String(u"AT"));
    EXPECT_EQ(austria->getTranslations()->getString(String(u"en")), u"Austria");
    EXPECT_EQ(austria->getTranslations()->getString(String(u"fr")), u"Autriche");
    auto france = countries.getCountry(String(u"FR"));
    EXPECT_EQ(france->getTranslations()->size(), 2);
    EXPECT_EQ(france->getTranslations()->getString(String(u"en")), u"French Republic");
}

TEST(CountryListTest, AddGetOrAdd) {
    CountryList countries;
    auto austria = countries.add(String(u"AT"));
    EXPECT_EQ(austria->getIsoCode(), u"AT");
    EXPECT_EQ(countries.getOrAdd(String(u"AT")), austria);
    auto other = countries.getOrAdd(String(u"at"));
    EXPECT_NE(other, austria);
    EXPECT_EQ(countries.size(), 2);
}

TEST(CountryListTest, SortsByNameWithoutAccentsByCodeUnit) {
    CountryList countries;
    for (const char16_t* name :
         {u"Panama", u"Österreich", u"åland", u"Oman", u"Zambia", u"Ecuador", u"Égypte", u"Éire"}) {
        countries.add(String(name))->setName(String(name));
    }
    countries.sort();
    // "Égypte" and "Ecuador" compare as "Egypte" and "Ecuador"; lower case after every upper case.
    const std::vector<String> expected = {u"Ecuador", u"Égypte", u"Éire", u"Oman", u"Österreich", u"Panama",
                                          u"Zambia", u"åland"};
    EXPECT_EQ(namesInOrder(countries), expected);

    CountryList ties;
    ties.add(String(u"B"))->setName(String(u"Eire"));
    ties.add(String(u"A"))->setName(String(u"Éire"));
    ties.sort();
    EXPECT_EQ(ties.get(0)->getIsoCode(), u"B"); // equal after accents are removed: order kept
}

TEST(CountryListIsoTableTest, ReadsTheDebianIsoCodesTable) {
    auto entries = isocodes::readTable("3166-1");
    if (entries.empty()) GTEST_SKIP() << "iso-codes is not installed";

    // The JSON entries written as a country-name file: code, comma, quoted name, comma.
    StringList lines;
    for (const auto& entry : entries) {
        lines.push_back(isocodes::text(*entry, u"alpha_2") + u",\"" + isocodes::text(*entry, u"name") + u"\",");
    }
    CountryList countries;
    CountryParser().readFromLines(countries, lines, String(u"en"));
    ASSERT_GT(static_cast<int>(entries.size()), 240);
    EXPECT_EQ(countries.size(), static_cast<int>(entries.size()));
    EXPECT_EQ(countries.getCountry(String(u"AD"))->getName(), u"Andorra");
    EXPECT_EQ(countries.getCountry(String(u"BO"))->getName(), u"Bolivia, Plurinational State of");
    EXPECT_EQ(countries.getCountry(String(u"CI"))->getName(), u"Côte d'Ivoire");

    countries.sort();
    auto position = [&countries](const char16_t* code) {
        for (int i = 0; i < countries.size(); ++i) {
            if (countries.get(i)->getIsoCode() == code) return i;
        }
        return -1;
    };
    EXPECT_EQ(position(u"AF"), 0); // Afghanistan
    // "Åland Islands" sorts as "Aland Islands"; "Côte d'Ivoire" as "Cote d'Ivoire".
    EXPECT_LT(position(u"AF"), position(u"AX"));
    EXPECT_LT(position(u"AX"), position(u"AL"));
    EXPECT_LT(position(u"CR"), position(u"CI")); // Costa Rica
    EXPECT_LT(position(u"CI"), position(u"HR")); // Croatia
}
