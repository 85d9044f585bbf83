/*
 * Exercises a table that maps string ids to translations by language code. Beside its mappings the
 * table keeps a current language and a list of language names, and many tests pin which of these
 * an operation touches and which it leaves alone. Mappings are found through an index of exact ids
 * or by a scan that ignores case, and the two can give different answers when an id occurs twice.
 * Mappings and translations are handed out as shared objects, so a change made through them shows
 * in the table.
 */
#include "common/config/TranslationMappings.h"

#include <gtest/gtest.h>

#include <memory>

using common::String;
using common::StringList;
using common::TranslationMapping;
using common::TranslationMappings;

TEST(TranslationMappingTest, NewMappingAndCopy) {
    TranslationMapping mapping(u"Button_OK");
    EXPECT_TRUE(mapping.isEnabled());
    EXPECT_TRUE(mapping.getTranslations().isEmpty());
    mapping.addTranslation(u"en", u"OK");
    // Without a language code the text is filed under "default".
    mapping.addTranslation(u"fallback");
    EXPECT_EQ(mapping.getTranslations().getString(u"default"), u"fallback");

    TranslationMapping copy(u"Other");
    copy.setEnabled(false);
    copy.addTranslation(u"fr", u"old");
    // The id and the translations are replaced, not merged, so the earlier "fr" text must be gone.
    copy.copyFrom(&mapping);
    EXPECT_EQ(copy.getId(), u"Button_OK");
    EXPECT_FALSE(copy.isEnabled()); // the flag keeps its value
    EXPECT_FALSE(copy.getTranslations().hasTranslation(u"fr"));
    // Changing a text in the copy shows that the translation objects themselves were duplicated,
    // not just the list holding them.
    copy.getTranslations().getTranslation(u"en")->setText(u"changed");
    EXPECT_EQ(mapping.getTranslations().getString(u"en"), u"OK");

    // A null source empties the translations but keeps the id. The table's own copyFrom, tested
    // further down, keeps its mappings in that case.
    copy.copyFrom(nullptr);
    EXPECT_EQ(copy.getId(), u"Button_OK");
    EXPECT_TRUE(copy.getTranslations().isEmpty());
}

TEST(TranslationMappingsTest, NewTable) {
    TranslationMappings table;
    EXPECT_EQ(table.getLanguage(), u"en");
    EXPECT_TRUE(table.isEmpty());
    EXPECT_TRUE(table.getLanguages().isEmpty());
    EXPECT_TRUE(table.getLanguageCodes().empty());
    // A code without a known name gives "English" rather than a null or empty text.
    EXPECT_EQ(table.getLanguageNameFromCode(u"fr"), u"English");
}

TEST(TranslationMappingsTest, MappingLookupIgnoresCaseInTheScan) {
    TranslationMappings table;
    auto ok = table.add(u"Button_OK");
    EXPECT_EQ(table.getMapping(u"button_ok"), ok);
    // getOrAdd finds the mapping despite the different case, so no second one is created and the
    // size stays 1.
    EXPECT_EQ(table.getOrAdd(u"BUTTON_OK"), ok);
    EXPECT_EQ(table.size(), 1);
    EXPECT_EQ(table.getMapping(String()), nullptr);
    EXPECT_EQ(table.getMapping(u"Button_No"), nullptr);

    // Unlike getOrAdd, add does not look for an existing id, so duplicates are possible.
    auto second = table.add(u"Button_OK");
    EXPECT_EQ(table.size(), 2);
    EXPECT_EQ(table.getMapping(u"Button_OK"), second); // the index points at the later one
    EXPECT_EQ(table.getMapping(u"button_ok"), ok);     // the scan finds the first

    // Rebuilding the index changes which duplicate wins: the exact id now leads to the first
    // mapping, where add had left it on the later one.
    table.initLookup();
    EXPECT_EQ(table.getMapping(u"Button_OK"), ok);
}

TEST(TranslationMappingsTest, TranslatedStrings) {
    TranslationMappings table;
    // The mapping does not exist yet and is created along with its first translation.
    table.addOrModifyTranslation(u"fr", u"Button_OK", u"D'accord");
    ASSERT_NE(table.getMapping(u"Button_OK"), nullptr);
    table.addOrModifyTranslation(u"en", u"Button_OK", u"OK");
    // An empty text still counts as a translation, which is why hasTranslations holds for this id
    // below.
    table.addOrModifyTranslation(u"de", u"Button_No", u"");

    EXPECT_EQ(table.getTranslatedString(u"Button_OK", u"fr"), u"D'accord");
    EXPECT_EQ(table.getTranslatedString(u"Button_OK"), u"OK"); // current language "en"
    // A missing language or id gives a null String; there is no fallback to the "fr" or "en" text
    // that exists.
    EXPECT_TRUE(table.getTranslatedString(u"Button_OK", u"es").isNull());
    EXPECT_TRUE(table.getTranslatedString(u"Missing", u"en").isNull());
    // First means first added: "fr" was stored before "en", and the current language "en" plays no
    // part.
    EXPECT_EQ(table.getFirstTranslatedString(u"Button_OK"), u"D'accord");
    EXPECT_EQ(table.getFirstTranslatedString(u"Button_No"), u"");
    EXPECT_EQ(table.getFirstTranslatedText(u"Button_No"), u"");
    EXPECT_TRUE(table.getFirstTranslatedText(u"Missing").isNull());
    EXPECT_TRUE(table.hasTranslations(u"button_no"));
    EXPECT_EQ(table.getTranslations(u"Missing"), nullptr);

    // The translations handed out are the mapping's own and outlive its removal.
    auto translations = table.getTranslations(u"Button_OK");
    table.removeMapping(u"Button_OK");
    EXPECT_EQ(table.getMapping(u"Button_OK"), nullptr);
    EXPECT_EQ(translations->getString(u"en"), u"OK");
}

TEST(TranslationMappingsTest, LanguageNamesAndCodes) {
    TranslationMappings table;
    table.addLanguage(u"fr", u"Français");
    table.addLanguage(u"de", u"Deutsch");
    table.addLanguage(u"fr", u"French"); // replaces the name
    table.addOrModifyTranslation(u"es", u"Button_OK", u"Vale");
    table.addOrModifyTranslation(u"default", u"Button_OK", u"OK");
    table.addOrModifyTranslation(u"fr", u"Button_No", u"Non");

    // The named languages come first in the order they were added, then codes found only in
    // translations. "fr" appears in both places but is listed once, and renaming it did not move
    // it.
    EXPECT_EQ(table.getLanguageCodes(), (StringList{u"fr", u"de", u"es", u"default"}));
    EXPECT_EQ(table.getLanguageNameFromCode(u"fr"), u"French");
    EXPECT_EQ(table.getLanguageNameFromCode(u" "), u"English");
    // The code "custom" has a fixed name and needs no entry in the list of names, but it must be
    // in lower case.
    EXPECT_EQ(table.getLanguageNameFromCode(u"custom"), u"Custom");
    EXPECT_EQ(table.getLanguageNameFromCode(u"Custom"), u"English"); // looked up as an ordinary code
    // Names are compared without regard to case. One that is not in the list, or a null one, ends
    // at "en".
    EXPECT_EQ(table.getLanguageCodeFromName(u"deutsch"), u"de");
    EXPECT_EQ(table.getLanguageCodeFromName(u"custom"), u"custom");
    EXPECT_EQ(table.getLanguageCodeFromName(u"Klingon"), u"en");
    EXPECT_EQ(table.getLanguageCodeFromName(String()), u"en");
}

TEST(TranslationMappingsTest, RemoveTranslationsForLanguage) {
    TranslationMappings table;
    table.addLanguage(u"fr", u"French");
    table.addOrModifyTranslation(u"fr", u"Button_OK", u"D'accord");
    table.addOrModifyTranslation(u"en", u"Button_OK", u"OK");
    // The id "Language_" plus a code belongs to that language. This mapping holds no "fr" text,
    // yet removing "fr" has to drop it entirely.
    table.addOrModifyTranslation(u"en", u"Language_fr", u"French");
    ASSERT_TRUE(table.hasTranslationsForLanguage(u"fr"));

    table.removeTranslationsForLanguage(u"fr");
    EXPECT_FALSE(table.hasTranslationsForLanguage(u"fr"));
    EXPECT_EQ(table.getMapping(u"Language_fr"), nullptr);
    EXPECT_EQ(table.getTranslatedString(u"Button_OK", u"en"), u"OK");
    EXPECT_EQ(table.getLanguageCodes().front(), u"fr"); // the language-name list keeps it

    EXPECT_FALSE(table.hasTranslationsForLanguage(u"default"));
    // An empty code is stored as "default", and a null code in the query below is read the same
    // way.
    table.addOrModifyTranslation(u"", u"Button_OK", u"x");
    EXPECT_TRUE(table.hasTranslationsForLanguage(u"default"));
    EXPECT_TRUE(table.hasTranslationsForLanguage(String()));
}

TEST(TranslationMappingsTest, ChangeLanguageCodeMovesTextsAndTheLanguageMapping) {
    TranslationMappings table;
    table.addLanguage(u"pt", u"Portuguese");
    table.setLanguage(u"pt");
    table.addOrModifyTranslation(u"pt", u"Button_OK", u"Certo");
    auto languageMapping = table.add(u"Language_pt");
    languageMapping->addTranslation(u"pt", u"Português");

    // The text moves from "pt" to "pt-BR" in every mapping checked here, and Language_pt gets its
    // new id in place: the lookup below returns the same object as before.
    table.changeLanguageCode(u"pt", u"pt-BR");
    EXPECT_EQ(table.getTranslatedString(u"Button_OK", u"pt-BR"), u"Certo");
    EXPECT_TRUE(table.getTranslatedString(u"Button_OK", u"pt").isNull());
    EXPECT_EQ(table.getMapping(u"Language_pt-BR"), languageMapping);
    EXPECT_EQ(table.getMapping(u"Language_pt"), nullptr);
    EXPECT_EQ(languageMapping->getTranslations().getString(u"pt-BR"), u"Português");
    // Current language and names still use the old code, so a lookup that leaves out the language
    // goes on asking for "pt" after the change.
    EXPECT_EQ(table.getLanguage(), u"pt");                       // unchanged
    EXPECT_EQ(table.getLanguageNameFromCode(u"pt"), u"Portuguese"); // unchanged
}

TEST(TranslationMappingsTest, CopyFromReplacesMappingsWithCopies) {
    TranslationMappings source;
    source.setLanguage(u"fr");
    source.addLanguage(u"fr", u"French");
    // Each id doubles as its own text, so "A" is translated as "A".
    for (const char16_t* id : {u"A", u"B", u"C"}) source.addOrModifyTranslation(u"fr", id, id);
    source.getMapping(u"B")->setEnabled(false);

    TranslationMappings target;
    // The target starts with more mappings than the source, five against three, so any left over
    // would show in the size.
    for (const char16_t* id : {u"1", u"2", u"3", u"4", u"5"}) target.add(id);
    target.copyFrom(&source);

    ASSERT_EQ(target.size(), 3);
    EXPECT_EQ(target.get(0)->getId(), u"A");
    EXPECT_EQ(target.get(2)->getId(), u"C");
    // The source's B is disabled, so this shows that the enabled flag is not carried over, while
    // ids, texts, language and names are.
    EXPECT_TRUE(target.getMapping(u"B")->isEnabled()); // new mappings start enabled
    EXPECT_EQ(target.getMapping(u"1"), nullptr);
    EXPECT_EQ(target.getLanguage(), u"fr");
    EXPECT_EQ(target.getLanguageNameFromCode(u"fr"), u"French");
    EXPECT_NE(target.get(0), source.get(0));
    target.getMapping(u"A")->addTranslation(u"fr", u"changed");
    EXPECT_EQ(source.getTranslatedString(u"A", u"fr"), u"A");

    target.copyFrom(nullptr);
    EXPECT_EQ(target.size(), 3);
    // Copying a table onto itself must change nothing; emptying the target first would lose the
    // very mappings to be copied.
    target.copyFrom(&target);
    EXPECT_EQ(target.size(), 3);
}

TEST(TranslationMappingsTest, ClearKeepsLanguageAndNames) {
    TranslationMappings table;
    table.setLanguage(u"de");
    table.addLanguage(u"de", u"German");
    table.add(u"A");
    table.clear();
    EXPECT_TRUE(table.isEmpty());
    // The lookup must fail as well as the list being empty, so no index entry may still lead to
    // the removed mapping.
    EXPECT_EQ(table.getMapping(u"A"), nullptr);
    EXPECT_EQ(table.getLanguage(), u"de");
    EXPECT_EQ(table.getLanguageNameFromCode(u"de"), u"German");
}

TEST(TranslationMappingsTest, PlainRemovalLeavesTheIndex) {
    TranslationMappings table;
    table.add(u"A");
    table.add(u"B");
    // This removes by position instead of by id through removeMapping. "A" must still read as
    // absent, and "B" must be found although it moved from position 1 to 0.
    table.removeAt(0);
    EXPECT_EQ(table.getMapping(u"A"), nullptr);
    EXPECT_NE(table.getMapping(u"B"), nullptr);
}

TEST(TranslationMappingsTest, LinesForAStringsFile) {
    TranslationMappings table;
    auto ok = table.add(u"Button_OK");
    ok->addTranslation(u"en", u"OK");
    ok->addTranslation(u"default", u"OK");
    // After the section header and an empty line, each mapping gives a "$ id" line, one "code:
    // text" line per translation in the order added, and a closing empty line.
    EXPECT_EQ(table.getLinesForWritingStringsToFile(),
              (StringList{u"[Translations]", u"", u"$ Button_OK", u"en: OK", u"default: OK", u""}));

    TranslationMappings empty;
    empty.addLanguage(u"fr", u"French"); // names are not written
    EXPECT_EQ(empty.getLinesForWritingStringsToFile(), (StringList{u"[Translations]", u""}));
}
