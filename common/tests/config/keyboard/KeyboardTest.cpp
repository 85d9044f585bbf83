/*
 * Checks keyboards and lexical models as stores of text properties, with getters that read those
 * properties under fixed keys and rules that decide when an entry is complete. The list tests add
 * an entry first and fill in its properties through the returned pointer, so lookups must read the
 * properties at the time of the call. Ids and languages are compared with letter case. Blank, null
 * and absent values are told apart throughout, because they give different results in different
 * calls. Table-driven cases name the current row in the trace, so a failure shows its input.
 */
#include "common/config/keyboard/Keyboard.h"
#include "common/config/keyboard/KeyboardSpaceBarType.h"
#include "common/config/keyboard/Keyboards.h"
#include "common/config/keyboard/LexicalModel.h"
#include "common/config/keyboard/LexicalModels.h"
#include "common/tests/appdef/TextEnumChecks.h"

#include <gtest/gtest.h>

#include <vector>

using common::Keyboard;
using common::Keyboards;
using common::KeyboardSpaceBarType;
using common::LexicalModel;
using common::LexicalModels;
using common::String;

// The text is not always derived from the constant's name: CUSTOM_TEXT reads "custom", so
// "custom-text" gives no value. Another letter case or a null text gives no value either, rather
// than an exception.
TEST(KeyboardSpaceBarTypeTest, Constants) {
    enumtest::expectConstants<KeyboardSpaceBarType>({
        {"KEYBOARD_NAME", u"keyboard-name"},
        {"LANGUAGE_NAME", u"language-name"},
        {"CUSTOM_TEXT", u"custom"},
        {"BLANK", u"blank"},
    });
    EXPECT_FALSE(KeyboardSpaceBarType::fromString(String(u"Custom")).has_value());
    EXPECT_FALSE(KeyboardSpaceBarType::fromString(String(u"custom-text")).has_value());
    EXPECT_FALSE(KeyboardSpaceBarType::fromString(String()).has_value());
}

// Properties that were not set read as "", while the package file name and the display name are
// null until set. A new keyboard is disabled, yet its help item is shown.
TEST(KeyboardTest, NewKeyboardHasDefaultsAndEmptyProperties) {
    Keyboard keyboard;
    for (const String* key : {&Keyboard::LANGUAGE_ID, &Keyboard::LANGUAGE_NAME, &Keyboard::KEYBOARD_ID,
                              &Keyboard::KEYBOARD_NAME, &Keyboard::KEYBOARD_VERSION, &Keyboard::KEYBOARD_FONT,
                              &Keyboard::JAVASCRIPT_FILENAME, &Keyboard::CUSTOM_HELP_LINK}) {
        SCOPED_TRACE(*key);
        EXPECT_EQ(keyboard.getValue(*key), u""); // "" rather than null
    }
    EXPECT_EQ(keyboard.getKeyboardId(), u"");
    EXPECT_EQ(keyboard.getJsFilename(), u"");
    EXPECT_FALSE(keyboard.hasLanguageId());
    EXPECT_FALSE(keyboard.hasLanguageName());
    EXPECT_FALSE(keyboard.hasKeyboardId());
    EXPECT_FALSE(keyboard.hasKeyboardName());
    EXPECT_FALSE(keyboard.hasKeyboardVersion());
    EXPECT_FALSE(keyboard.hasKeyboardFontName());
    EXPECT_FALSE(keyboard.hasCustomHelpLink());
    EXPECT_FALSE(keyboard.hasRequiredParameters());
    EXPECT_EQ(keyboard.getSpaceBarType(), KeyboardSpaceBarType::KEYBOARD_NAME);
    EXPECT_FALSE(keyboard.isEnabled());
    EXPECT_TRUE(keyboard.isShowHelpNavItem());
    EXPECT_TRUE(keyboard.getPackageFilename().isNull());
    EXPECT_TRUE(keyboard.getDisplayName().isNull());
    EXPECT_TRUE(keyboard.getLangCodes().isEmpty());
}

// The keys are written out as literals instead of through the constants, so a changed constant
// fails here. Such a change would make values stored under the old key unreadable.
TEST(KeyboardTest, PropertyKeysAreTheFileNames) {
    Keyboard keyboard;
    keyboard.put(String(u"langId"), String(u"en"));
    keyboard.put(String(u"langName"), String(u"English"));
    keyboard.put(String(u"kbId"), String(u"basic_kbdus"));
    keyboard.put(String(u"kbName"), String(u"US"));
    keyboard.put(String(u"version"), String(u"1.2"));
    keyboard.put(String(u"font"), String(u"DejaVu Sans"));
    keyboard.put(String(u"CustomHelpLink"), String(u"https://example.org/help"));
    keyboard.setJsFilename(String(u"basic_kbdus.js"));
    EXPECT_EQ(keyboard.getLanguageId(), u"en");
    EXPECT_EQ(keyboard.getLanguageName(), u"English");
    EXPECT_EQ(keyboard.getKeyboardId(), u"basic_kbdus");
    EXPECT_EQ(keyboard.getKeyboardName(), u"US");
    EXPECT_EQ(keyboard.getKeyboardVersion(), u"1.2");
    EXPECT_EQ(keyboard.getKeyboardFontName(), u"DejaVu Sans");
    EXPECT_EQ(keyboard.getCustomHelpLink(), u"https://example.org/help");
    // The setter for the script file name writes to the same property store, so the value can be
    // read back by its key.
    EXPECT_EQ(keyboard.getValue(String(u"jsFileName")), u"basic_kbdus.js");
    EXPECT_TRUE(keyboard.hasKeyboardFontName());
    EXPECT_TRUE(keyboard.hasRequiredParameters());
    EXPECT_EQ(Keyboard::PACKAGE_ID, u"packageId");
    EXPECT_EQ(Keyboard::PACKAGE_CLOUD, u"cloud");
    EXPECT_EQ(Keyboard::KEYBOARD_FONT_PREFIX, u"font-kb-");
}

// Each pass fills all five properties and then blanks one, so a false result can come only from
// that one. Five keys with two blanks make ten cases, and a text of space and tab counts as blank.
TEST(KeyboardTest, RequiredParametersNeedAllFiveNonBlank) {
    const String keys[] = {Keyboard::KEYBOARD_ID, Keyboard::KEYBOARD_NAME, Keyboard::KEYBOARD_VERSION,
                           Keyboard::LANGUAGE_ID, Keyboard::LANGUAGE_NAME};
    for (const String& missing : keys) {
        for (const char16_t* blank : {u"", u" \t"}) {
            SCOPED_TRACE(missing);
            Keyboard keyboard;
            for (const String& key : keys) keyboard.put(key, String(u"x"));
            keyboard.put(missing, String(blank));
            EXPECT_FALSE(keyboard.hasRequiredParameters());
        }
    }
}

// An empty or blank value means the default, which is to show the item. Any other value must read
// "true" in some letter case and is not trimmed, so " true" hides the item just as "yes" does.
TEST(KeyboardTest, ShowHelpNavItem) {
    struct Case {
        const char16_t* value;
        bool expected;
    };
    const Case cases[] = {{u"TRUE", true}, {u"true", true}, {u"yes", false}, {u"false", false},
                          {u"", true},     {u"  ", true},   {u" true", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.value));
        Keyboard keyboard;
        keyboard.put(Keyboard::SHOW_HELP_NAV_ITEM, String(c.value));
        EXPECT_EQ(keyboard.isShowHelpNavItem(), c.expected);
    }
    Keyboard keyboard;
    keyboard.setShowHelpNavItem(false);
    EXPECT_EQ(keyboard.getValue(Keyboard::SHOW_HELP_NAV_ITEM), u"false");
    EXPECT_FALSE(keyboard.isShowHelpNavItem());
    // Setting true removes the property instead of storing "true", so the default and an explicit
    // true are the same state. Only false leaves an entry behind.
    keyboard.setShowHelpNavItem(true);
    EXPECT_EQ(keyboard.getProperties().count(Keyboard::SHOW_HELP_NAV_ITEM), 0u);
    EXPECT_TRUE(keyboard.isShowHelpNavItem());
}

// Both values are cut out of the script text by pattern, independently of each other, and ""
// stands for no match. The quote must follow the equals sign directly, and spaces around the sign
// prevent a match. An id consists of word characters: "Keyboard_my_layout" matches and loses its
// prefix to give "my_layout", while the hyphen in "my-layout" stops the match before the closing
// quote. A version takes digits and dots, so the letter in "1.0b" rules it out.
TEST(KeyboardTest, KeyboardIdAndVersionFromScript) {
    struct Case {
        const char16_t* script;
        const char16_t* id;
        const char16_t* version;
    };
    const Case cases[] = {
        {u"function K(){this.KI=\"Keyboard_my_layout\";this.KN=\"My\";this.KBVER=\"1.0.3\";}", u"my_layout",
         u"1.0.3"},
        {u"this.KI=\"Keyboard_my-layout\";this.KBVER=\"1.0b\";", u"", u""},   // closing quote must follow
        {u"KI=\"first\";KI=\"second\";KBVER=\"2\";KBVER=\"3\"", u"first", u"2"}, // first occurrence only
        {u"KI=\"Keyboard_Keyboard_x\"", u"x", u""},                             // every "Keyboard_" removed
        {u"KI=\"ŋa_1\"", u"ŋa_1", u""},                                         // Unicode word characters
        {u"KI = \"spaced\"; KBVER = \"1\"", u"", u""},
        {u"KI=\"\"; KBVER=\"\"", u"", u""},
        {u"", u"", u""},
        {u"KI=\"unterminated", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.script));
        EXPECT_EQ(Keyboard::getKeyboardIdFromJs(String(c.script)), c.id);
        EXPECT_EQ(Keyboard::getKeyboardVersionFromJs(String(c.script)), c.version);
    }
}

TEST(KeyboardsTest, AddLookupAndEnabled) {
    Keyboards keyboards;
    EXPECT_FALSE(keyboards.hasEnabledKeyboard());
    auto first = keyboards.add(String(u""));
    auto second = keyboards.add(String(u"demo_euro_latin.kmp"));
    // The id is put after the keyboard joined the list. The lookup below still finds it, because
    // the list and the caller hold the same object.
    second->put(Keyboard::KEYBOARD_ID, String(u"demo_euro_latin"));
    EXPECT_EQ(first->getPackageFilename(), u"");
    EXPECT_EQ(second->getPackageFilename(), u"demo_euro_latin.kmp");
    ASSERT_EQ(keyboards.size(), 2);

    EXPECT_EQ(keyboards.getFromKeyboardId(String(u"demo_euro_latin")), second);
    EXPECT_EQ(keyboards.getFromKeyboardId(String(u"DEMO_EURO_LATIN")), nullptr); // case counts
    // A null id matches nothing, in contrast to the empty id in the next check.
    EXPECT_EQ(keyboards.getFromKeyboardId(String()), nullptr);
    EXPECT_EQ(keyboards.getFromKeyboardId(String(u"")), first); // a keyboard without an id reads ""

    // One enabled keyboard is enough, although the first one stays disabled.
    second->setEnabled(true);
    EXPECT_TRUE(keyboards.hasEnabledKeyboard());
}

// The target index refers to the list before the move, and the entry lands in front of the one
// that was there. Moving 0 to 2 puts A before C and gives B, A, C, not B, C, A. An index equal to
// the size, here 3, moves the entry to the end, and moving an entry to its own place changes
// nothing.
TEST(KeyboardsTest, Reorder) {
    struct Case {
        int from, to;
        std::vector<const char16_t*> expected;
    };
    const Case cases[] = {
        {0, 2, {u"B", u"A", u"C"}},
        {2, 0, {u"C", u"A", u"B"}},
        {1, 1, {u"A", u"B", u"C"}},
        {0, 3, {u"B", u"C", u"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Keyboards keyboards;
        // The package file name serves as the label by which the order is read back.
        for (const char16_t* name : {u"A", u"B", u"C"}) keyboards.add(String(name));
        keyboards.reorder(c.from, c.to);
        ASSERT_EQ(keyboards.size(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(keyboards.get(i)->getPackageFilename(), c.expected[i]);
    }
}

// A lexical model is a keyboard with its own completeness rule: it needs a model id and a language
// id, where a keyboard needs five properties.
TEST(LexicalModelTest, PropertiesAndRequiredParameters) {
    LexicalModel model;
    EXPECT_FALSE(model.hasRequiredParameters());
    EXPECT_FALSE(model.hasLexicalModelId());
    EXPECT_FALSE(model.hasLexicalModelName());
    EXPECT_EQ(model.getLexicalModelVersion(), u"");
    model.put(String(u"lmId"), String(u"nrc.en.mtnt"));
    model.put(String(u"langId"), String(u"en"));
    EXPECT_TRUE(model.hasRequiredParameters()); // no name or version needed
    const Keyboard& asKeyboard = model;
    EXPECT_TRUE(asKeyboard.hasRequiredParameters()); // the override answers through the base
    model.put(String(u"lmName"), String(u"English"));
    model.put(String(u"lmVersion"), String(u"0.1"));
    EXPECT_EQ(model.getLexicalModelId(), u"nrc.en.mtnt");
    EXPECT_EQ(model.getLexicalModelName(), u"English");
    EXPECT_EQ(model.getLexicalModelVersion(), u"0.1");
    EXPECT_EQ(LexicalModel::PACKAGE_MODELS, u"models");
    // A blank language id counts as missing here as well, so a complete model becomes incomplete
    // again.
    model.put(LexicalModel::LANGUAGE_ID, String(u" "));
    EXPECT_FALSE(model.hasRequiredParameters());
}

TEST(LexicalModelsTest, AddLookupAndLanguage) {
    LexicalModels models;
    auto model = models.add(String(u"nrc.en.mtnt.model.kmp"));
    EXPECT_EQ(model->getPackageFilename(), u"nrc.en.mtnt.model.kmp");
    model->put(LexicalModel::LEXICAL_MODEL_ID, String(u"nrc.en.mtnt"));
    model->put(LexicalModel::LANGUAGE_ID, String(u"en"));
    // Stores a language id of one space, so the query for " " below has an equal value in the list
    // and must still be false.
    auto blankLanguage = models.add(String(u"other.kmp"));
    blankLanguage->put(LexicalModel::LANGUAGE_ID, String(u" "));

    EXPECT_EQ(models.getFromId(String(u"nrc.en.mtnt")), model);
    EXPECT_EQ(models.getFromId(String(u"NRC.en.mtnt")), nullptr);
    // Null finds nothing, although the second model has no id at all.
    EXPECT_EQ(models.getFromId(String()), nullptr);
    EXPECT_TRUE(models.hasLanguage(String(u"en")));
    EXPECT_FALSE(models.hasLanguage(String(u"EN"))); // another letter case is another language
    EXPECT_FALSE(models.hasLanguage(String(u" ")));  // a blank language id does not count
    EXPECT_FALSE(models.hasLanguage(String()));
}
