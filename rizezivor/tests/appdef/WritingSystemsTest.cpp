/*
 * Checks how writing systems, keyboards and lexical models pass between the app definition XML and
 * the model. Reading tests wrap a short piece of XML, load it into a library and look at the model
 * and the reported problems. Writing tests build objects by hand, call one writer method and
 * compare the exact text, and round trips feed that text back into the reader. Writing systems
 * inside the interface languages end up in the app config, while those elsewhere need a handler
 * that supplies a target, which must be set before parsing starts.
 */
#include "rizezivor/tests/appdef/LanguagesTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/config/keyboard/Keyboard.h"
#include "common/config/keyboard/Keyboards.h"
#include "common/config/keyboard/LexicalModel.h"
#include "common/config/keyboard/LexicalModels.h"
#include "common/writingsystem/InterfaceLanguages.h"
#include "common/writingsystem/WritingSystem.h"
#include "common/writingsystem/WritingSystems.h"
#include "common/xml/XmlParser.h"
#include "rizezivor/parser/config/RizezivorConfigHandler.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::KeyboardSpaceBarType;
using common::SortMethodType;
using common::String;
using common::TextDirection;
using common::WritingSystem;
using common::WritingSystemType;
using namespace languagestest;

// Places `children` inside a writing system with code "xx" and returns the object read from it.
// The returned pointer shares ownership, so it outlives the local library, and a caller that also
// needs the library or the problems passes `read`. Callers check the result for null before using
// it.
std::shared_ptr<WritingSystem> readInterfaceLanguage(const std::string& children, Read* read = nullptr) {
    Read local = readWithProblems(wrap("<interface-languages><writing-systems><writing-system code=\"xx\">" + children +
                                       "</writing-system></writing-systems></interface-languages>"));
    if (read) *read = local;
    return local.library->getAppConfig().getInterfaceLanguages().getWritingSystem(u"xx");
}

TEST(WritingSystemsTest, NamesAbbreviationsAndFontAreRead) {
    auto ws = readInterfaceLanguage("<display-names><form lang=\"en\">Ewe</form><form lang=\"fr\">Éwé</form>"
                                    "<form lang=\"en\">Ewe (Ghana)</form></display-names>"
                                    "<abbrev><form lang=\"en\">Ee</form></abbrev><font-family>NotoSans</font-family>");
    ASSERT_TRUE(ws);
    // Three forms leave two names because "en" comes twice, and the later "Ewe (Ghana)" replaces
    // "Ewe".
    EXPECT_EQ(ws->getNames().size(), 2);
    EXPECT_EQ(ws->getNames().getString(u"en"), u"Ewe (Ghana)");
    EXPECT_EQ(ws->getNames().getString(u"fr"), u"Éwé");
    EXPECT_EQ(ws->getAbbrevNames().getString(u"en"), u"Ee");
    EXPECT_EQ(ws->getFontFamily(), u"NotoSans");
    // A writing system without an `enabled` attribute counts as enabled.
    EXPECT_TRUE(ws->isEnabled());
}

// Trait names match in any letter case. For the direction, "rtl" also matches in any case, but a
// long form such as "RightToLeft" keeps the left-to-right default. A size of "120%" reads as 120,
// while "big" gives 0 and not the default 100. An unknown name or a missing value changes nothing.
TEST(WritingSystemsTest, TraitsOfAWritingSystemFollowTheirReadingRules) {
    struct Case {
        const char* trait;
        TextDirection direction;
        int32_t size;
        // Null marks the rows that set no keyboard; the getter is then compared with a string
        // built from a null pointer.
        const char16_t* keyboard;
    } cases[] = {
        {"<trait name=\"Text-Direction\" value=\"rtl\"/>", TextDirection::RIGHT_TO_LEFT, 100, nullptr},
        {"<trait name=\"text-direction\" value=\"RTL\"/>", TextDirection::RIGHT_TO_LEFT, 100, nullptr},
        {"<trait name=\"text-direction\" value=\"RightToLeft\"/>", TextDirection::LEFT_TO_RIGHT, 100, nullptr},
        {"<trait name=\"font-relative-size\" value=\"120%\"/>", TextDirection::LEFT_TO_RIGHT, 120, nullptr},
        {"<trait name=\"FONT-RELATIVE-SIZE\" value=\"big\"/>", TextDirection::LEFT_TO_RIGHT, 0, nullptr},
        {"<trait name=\"keyboard-id\" value=\"demo_ewe\"/>", TextDirection::LEFT_TO_RIGHT, 100, u"demo_ewe"},
        {"<trait name=\"colour\" value=\"red\"/>", TextDirection::LEFT_TO_RIGHT, 100, nullptr},
        {"<trait name=\"text-direction\"/>", TextDirection::LEFT_TO_RIGHT, 100, nullptr},
    };
    for (const Case& c : cases) {
        Read read;
        auto ws = readInterfaceLanguage(c.trait, &read);
        ASSERT_TRUE(ws) << c.trait;
        EXPECT_EQ(ws->getTextDirection(), c.direction) << c.trait;
        EXPECT_EQ(ws->getFontRelativeSize(), c.size) << c.trait;
        EXPECT_EQ(ws->getKeyboardId(), String(c.keyboard)) << c.trait;
        // A trait inside a writing system must not leak into the traits of the app itself, which
        // would also see the trait elements if the reader ignored where they stand.
        EXPECT_TRUE(read.library->getAppConfig().getTraits().isEmpty()) << c.trait;
    }
}

// The first writing system stands outside the interface languages, and the second is inside them
// but lacks the `writing-systems` wrapper. Both are passed over without failing the read, and
// neither creates an interface language.
TEST(WritingSystemsTest, WritingSystemsOutsideTheirPlacesFillNothing) {
    auto read = readWithProblems(wrap("<writing-systems><writing-system code=\"ee\"><font-family>X</font-family>"
                                      "<display-names><form lang=\"en\">Ewe</form></display-names>"
                                      "</writing-system></writing-systems>"
                                      "<interface-languages><writing-system><font-family>Y</font-family>"
                                      "</writing-system></interface-languages>"));
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.library->getAppConfig().getInterfaceLanguages().isEmpty());
}

TEST(WritingSystemsTest, KeyboardsAndLexicalModelsAreReadWithTheirProperties) {
    auto read = readWithProblems(wrap(
        "<interface-languages><writing-systems><writing-system code=\"ee\">"
        "<keyboard><filename>demo_ewe.JS</filename><trait name=\"kbId\" value=\"demo_ewe\"/>"
        "<space-bar type=\"custom\" value=\"Eʋegbe\"/></keyboard>"
        "<trait name=\"keyboard-id\" value=\"demo_ewe\"/></writing-system></writing-systems></interface-languages>"
        "<keyboards><keyboard><filename>basic.kmp</filename><space-bar type=\"language-name\"/></keyboard>"
        "<keyboard><space-bar type=\"Blank\" value=\"x\"/></keyboard><keyboard/></keyboards>"
        "<lexical-models><lexical-model><filename>ee.model.js</filename><trait name=\"lmId\" value=\"demo.ee\"/>"
        "</lexical-model></lexical-models><space-bar type=\"blank\"/>"));
    ASSERT_TRUE(read.ok);
    const auto& config = read.library->getAppConfig();
    // The keyboard nested in the writing system and the three under `keyboards` share one list in
    // document order, so the nested one has index 0.
    ASSERT_EQ(config.getKeyboards().size(), 4);
    const auto& ewe = config.getKeyboards().get(0);
    EXPECT_EQ(ewe->getPackageFilename(), u"demo_ewe.JS");
    // The script name is taken from the file name when it ends in .js, in any letter case, so
    // "demo_ewe.JS" fills both fields. The package "basic.kmp" below fills only the package name.
    EXPECT_EQ(ewe->getJsFilename(), u"demo_ewe.JS");
    EXPECT_EQ(ewe->getKeyboardId(), u"demo_ewe");
    EXPECT_EQ(ewe->getSpaceBarType(), KeyboardSpaceBarType::CUSTOM_TEXT);
    EXPECT_EQ(ewe->getDisplayName(), u"Eʋegbe");
    // The trait inside the keyboard belongs to the keyboard, the one after it to the language.
    auto language = config.getInterfaceLanguages().getWritingSystem(u"ee");
    EXPECT_EQ(language->getKeyboardId(), u"demo_ewe");
    EXPECT_EQ(ewe->getProperties().size(), 2u); // kbId and the script file name

    const auto& basic = config.getKeyboards().get(1);
    EXPECT_EQ(basic->getPackageFilename(), u"basic.kmp");
    EXPECT_EQ(basic->getJsFilename(), u"");
    EXPECT_EQ(basic->getSpaceBarType(), KeyboardSpaceBarType::LANGUAGE_NAME);
    // With no value on the space bar, the display name is null and not merely empty.
    EXPECT_TRUE(basic->getDisplayName().isNull());
    // An unknown space-bar type is reported and keeps the keyboard name.
    EXPECT_EQ(config.getKeyboards().get(2)->getSpaceBarType(), KeyboardSpaceBarType::KEYBOARD_NAME);
    // Only the keyboard with "Blank" is reported. The last `space-bar`, which stands outside any
    // keyboard, and the empty keyboard add no problem.
    ASSERT_EQ(read.problems.size(), 1u);
    EXPECT_TRUE(read.problems[0].endsWith(u"Unknown space bar type \"Blank\"")) << read.problems[0].toUtf8();
    // An empty `keyboard` element still takes a place in the list, with an empty file name.
    EXPECT_EQ(config.getKeyboards().get(3)->getPackageFilename(), u"");

    ASSERT_EQ(config.getLexicalModels().size(), 1);
    EXPECT_EQ(config.getLexicalModels().get(0)->getPackageFilename(), u"ee.model.js");
    EXPECT_EQ(config.getLexicalModels().get(0)->getLexicalModelId(), u"demo.ee");
    // Unlike a keyboard, a lexical model gets no script name from its file name, even though this
    // one ends in .js.
    EXPECT_EQ(config.getLexicalModels().get(0)->getJsFilename(), u"");
}

// The refused name ends in .js, so it could have filled both the package and the script field;
// both must stay empty. The trait that follows it still loads, and each refused name gives one
// problem.
TEST(WritingSystemsTest, UnsafeKeyboardFileNamesAreSkippedAndReported) {
    auto read = readWithProblems(wrap("<keyboards><keyboard><filename>../../etc/ewe.js</filename>"
                                      "<trait name=\"kbId\" value=\"ewe\"/></keyboard></keyboards>"
                                      "<lexical-models><lexical-model><filename>/abs/m.kmp</filename></lexical-model>"
                                      "</lexical-models>"));
    ASSERT_TRUE(read.ok);
    const auto& keyboard = read.library->getAppConfig().getKeyboards().get(0);
    EXPECT_EQ(keyboard->getPackageFilename(), u"");
    EXPECT_EQ(keyboard->getJsFilename(), u"");
    EXPECT_EQ(keyboard->getKeyboardId(), u"ewe"); // the rest loads
    EXPECT_EQ(read.library->getAppConfig().getLexicalModels().get(0)->getPackageFilename(), u"");
    ASSERT_EQ(read.problems.size(), 2u);
    EXPECT_TRUE(read.problems[0].contains(u"Unsafe file name")) << read.problems[0].toUtf8();
}

/// A vernacular writing system using every part the writer knows.
std::shared_ptr<WritingSystem> fullWritingSystem() {
    auto ws = std::make_shared<WritingSystem>(u"ee");
    ws->setType(WritingSystemType::VERNACULAR);
    // Adds a second role beside the first, so the type attribute becomes "main|gloss"; VERNACULAR
    // is the role written as "main".
    ws->addType(WritingSystemType::GLOSS);
    ws->getNames().add(u"en", u"Ewe");
    ws->getNames().add(u"fr", u"Éwé");
    ws->getAbbrevNames().add(u"en", u"Ee");
    ws->setFontFamily(u"DejaVu Sans");
    ws->setFontRelativeSize(120);
    ws->setTextDirection(TextDirection::LEFT_TO_RIGHT);
    ws->setKeyboardId(u"demo_ewe");
    ws->setIgnoreChars(u"- *");
    ws->getSortMethod().setSortType(SortMethodType::SIMPLE);
    // The text is split at its line ends, so these three lines become three `sort-line` elements.
    ws->getSortMethod().setSimpleLines(u"A a\r\nB b\r\nƉ ɖ");
    ws->setAlphabet(u"a b d ɖ");
    ws->setInputButtons(u"ɖ ɛ ƒ");
    // The folder is dropped on writing: "reversal/ee-reversal.txt" goes out as "ee-reversal.txt".
    ws->setReversalFilename(u"reversal/ee-reversal.txt");
    // Only the disabled state shows in the text. The enabled writing systems in the other tests
    // are written without this attribute.
    ws->setEnabled(false);
    return ws;
}

// Serves both as the expected output for the object above and as the input of a round trip, so
// element order, CRLF line ends, two-space indents and the blank line after the names all have to
// match the writer exactly.
const char* const kFullWritingSystem =
    "<writing-system code=\"ee\" type=\"main|gloss\" enabled=\"false\">\r\n"
    "  <display-names>\r\n"
    "    <form lang=\"en\">Ewe</form>\r\n"
    "    <form lang=\"fr\">Éwé</form>\r\n"
    "  </display-names>\r\n"
    "\r\n"
    "  <abbrev>\r\n"
    "    <form lang=\"en\">Ee</form>\r\n"
    "  </abbrev>\r\n"
    "  <font-family>DejaVu Sans</font-family>\r\n"
    "  <trait name=\"font-relative-size\" value=\"120\"/>\r\n"
    "  <trait name=\"text-direction\" value=\"LTR\"/>\r\n"
    "  <trait name=\"keyboard-id\" value=\"demo_ewe\"/>\r\n"
    "  <sort-method type=\"simple\">\r\n"
    "    <ignore-chars>- *</ignore-chars>\r\n"
    "    <sort-lines>\r\n"
    "      <sort-line>A a</sort-line>\r\n"
    "      <sort-line>B b</sort-line>\r\n"
    "      <sort-line>Ɖ ɖ</sort-line>\r\n"
    "    </sort-lines>\r\n"
    "  </sort-method>\r\n"
    "  <alphabet>a b d ɖ</alphabet>\r\n"
    "  <input-buttons>ɖ ɛ ƒ</input-buttons>\r\n"
    "  <reversal-filename>ee-reversal.txt</reversal-filename>\r\n"
    "</writing-system>\r\n";

TEST(WritingSystemsTest, AFullWritingSystemIsWrittenInItsOrder) {
    auto library = newLibrary();
    auto ws = fullWritingSystem();
    // The `false` passed to `writeSection` selects the indented form, and `true` gives the compact
    // one without line breaks. The last argument of the writer call is `full`.
    EXPECT_EQ(writeSection(library, false, [&](RizezivorConfigWriter& w) { w.writeWritingSystem(0, *ws, true); }),
              kFullWritingSystem);
    // Without `full` only the element and its display names; the builder form writes every name.
    EXPECT_EQ(writeSection(library, true, [&](RizezivorConfigWriter& w) { w.writeWritingSystem(0, *ws, false); }),
              "<writing-system code=\"ee\" type=\"main|gloss\" enabled=\"false\"><display-names>"
              "</display-names></writing-system>");
    // With "fr" now an interface language, the French name passes that test while the English one
    // is still left out.
    library->getAppConfig().addInterfaceLanguage(u"fr");
    EXPECT_EQ(writeSection(library, true, [&](RizezivorConfigWriter& w) { w.writeWritingSystem(0, *ws, false); }),
              "<writing-system code=\"ee\" type=\"main|gloss\" enabled=\"false\"><display-names>"
              "<form lang=\"fr\">Éwé</form></display-names></writing-system>");
}

TEST(WritingSystemsTest, AListOfWritingSystemsIsWrittenWithBlankLinesBetween) {
    auto library = newLibrary();
    common::WritingSystems list;
    list.add(std::make_shared<WritingSystem>(u"en"));
    list.add(std::make_shared<WritingSystem>(u"fr"));
    for (const auto& ws : list) ws->setType(WritingSystemType::INTERFACE);
    // The first argument is the indent level: at 1 the list starts two spaces in. The blank line
    // separates the entries and does not follow the last one. Neither entry has a font of its own,
    // so the family is made from the code, as in "font-en".
    EXPECT_EQ(writeSection(library, false, [&](RizezivorConfigWriter& w) { w.writeWritingSystems(1, list); }),
              "\r\n  <writing-systems>\r\n"
              "    <writing-system code=\"en\" type=\"interface\">\r\n"
              "      <font-family>font-en</font-family>\r\n"
              "      <trait name=\"text-direction\" value=\"LTR\"/>\r\n"
              "    </writing-system>\r\n"
              "\r\n"
              "    <writing-system code=\"fr\" type=\"interface\">\r\n"
              "      <font-family>font-fr</font-family>\r\n"
              "      <trait name=\"text-direction\" value=\"LTR\"/>\r\n"
              "    </writing-system>\r\n"
              "  </writing-systems>\r\n");
}

// Each row sets ignore characters, rules and a language to copy from, and the sort type picks what
// is written. The ignore characters always appear, the rules only for ICU_RULES and the language
// only for SAME_AS, so leftover values of another type do not reach the file.
TEST(WritingSystemsTest, SortMethodsAreWrittenByType) {
    struct Case {
        SortMethodType type;
        const char* expected;
    } cases[] = {
        {SortMethodType::DEFAULT, "<sort-method type=\"default\"><ignore-chars>-</ignore-chars></sort-method>"},
        {SortMethodType::NONE, "<sort-method type=\"none\"><ignore-chars>-</ignore-chars></sort-method>"},
        {SortMethodType::ICU_RULES,
         "<sort-method type=\"icu-rules\"><ignore-chars>-</ignore-chars><rules>&amp; b &lt; a</rules></sort-method>"},
        {SortMethodType::SAME_AS,
         "<sort-method type=\"same-as\"><ignore-chars>-</ignore-chars><same-as lang=\"fr\"/></sort-method>"},
    };
    auto library = newLibrary();
    for (const Case& c : cases) {
        WritingSystem ws(u"ee");
        ws.setIgnoreChars(u"-");
        ws.getSortMethod().setSortType(c.type);
        ws.getSortMethod().setRules(u"& b < a");
        ws.getSortMethod().setSameAsLangCode(u"fr");
        EXPECT_EQ(writeSection(library, true, [&](RizezivorConfigWriter& w) { w.writeSortMethod(0, ws); }), c.expected);
    }
}

TEST(WritingSystemsTest, InterfaceLanguagesGetNoSortMethodAndAFallbackFontFamily) {
    auto library = newLibrary();
    // Nothing but the code is given, so the interface role, the right-to-left direction and the
    // fallback family "font-ar" all follow from adding "ar" as an interface language.
    auto ws = library->getAppConfig().addInterfaceLanguage(u"ar");
    EXPECT_EQ(writeSection(library, true, [&](RizezivorConfigWriter& w) { w.writeWritingSystem(0, *ws, true); }),
              "<writing-system code=\"ar\" type=\"interface\"><font-family>font-ar</font-family>"
              "<trait name=\"text-direction\" value=\"RTL\"/></writing-system>");
}

// Reads writing systems as a book collection does: every `writing-system` outside the
// interface languages fills the one target.
class CollectionHandler : public RizezivorConfigHandler {
public:
    // Must be set before parsing, since the override below uses it without a null check.
    std::shared_ptr<WritingSystem> target;
    // Gives the same object for each writing system outside the interface languages, so a second
    // one would overwrite the code of the first. `types` is not applied to it here; the base
    // handler sets the roles through the returned pointer, as the round trip below confirms.
    std::shared_ptr<WritingSystem> addOrGetWritingSystem(const String& code,
                                                         const common::WritingSystemTypes& types) override {
        // Interface languages keep their normal route into the app config.
        if (isInInterfaceLanguages()) return RizezivorConfigHandler::addOrGetWritingSystem(code, types);
        target->setCode(code);
        return target;
    }
};

struct CollectionParser : common::XmlParser {
    // Created together with the parser, so a test can set the library and target beforehand and
    // read the problems afterwards.
    std::shared_ptr<CollectionHandler> handler = std::make_shared<CollectionHandler>();
    std::shared_ptr<common::XmlHandler> createHandler() override { return handler; }
};

TEST(WritingSystemsTest, RolesAndSortDataSurviveARoundTrip) {
    auto library = newLibrary();
    CollectionParser parser;
    parser.handler->setLibrary(library);
    // Starts with an empty code, so that the code "ee" in the rewritten text can only have come
    // from the XML.
    parser.handler->target = std::make_shared<WritingSystem>(u"");
    ASSERT_TRUE(parser.parseString(String(u"<app-definition>") + String::fromUtf8(kFullWritingSystem) +
                                   u"</app-definition>"));
    const auto& read = *parser.handler->target;
    EXPECT_TRUE(read.isVernacular());
    EXPECT_TRUE(read.isGloss());
    EXPECT_FALSE(read.isEnabled());
    EXPECT_EQ(read.getSortMethod().getSimpleLines(), (common::StringList{u"A a", u"B b", u"Ɖ ɖ"}));
    EXPECT_EQ(read.getReversalFilename(), u"ee-reversal.txt");
    std::string again =
        writeSection(library, false, [&](RizezivorConfigWriter& w) { w.writeWritingSystem(0, read, true); });
    // The text matches again because it already holds the bare reversal file name; the folder was
    // lost in the first write, not in this one.
    EXPECT_EQ(again, kFullWritingSystem);

    // The simple type is covered by the full text above. Here the first written text is the
    // reference, so it does not matter that values foreign to the sort type are dropped on the
    // way.
    for (SortMethodType type : {SortMethodType::ICU_RULES, SortMethodType::SAME_AS, SortMethodType::NONE}) {
        WritingSystem ws(u"xx");
        ws.getSortMethod().setSortType(type);
        ws.getSortMethod().setRules(u"& a < b");
        ws.getSortMethod().setSameAsLangCode(u"en");
        std::string xml = writeSection(library, false, [&](RizezivorConfigWriter& w) { w.writeWritingSystem(0, ws, true); });
        // A fresh target for each pass keeps sort data of the previous type from hiding a value
        // that was not read.
        parser.handler->target = std::make_shared<WritingSystem>(u"");
        ASSERT_TRUE(parser.parseString(String(u"<app-definition>") + String::fromUtf8(xml) + u"</app-definition>"));
        EXPECT_EQ(writeSection(library, false,
                               [&](RizezivorConfigWriter& w) { w.writeWritingSystem(0, *parser.handler->target, true); }),
                  xml);
    }
}

// The sort type is left at DEFAULT and the parse still succeeds, with one problem naming the
// unknown type. The root element is `r`, so reading the writing system does not depend on the
// `app-definition` root.
TEST(WritingSystemsTest, UnknownSortTypesAreReportedAndLeaveTheSortMethod) {
    auto library = newLibrary();
    CollectionParser parser;
    parser.handler->setLibrary(library);
    parser.handler->target = std::make_shared<WritingSystem>(u"");
    ASSERT_TRUE(parser.parseString(u"<r><writing-system code=\"ee\"><sort-method type=\"alphabetic\"/></writing-system></r>"));
    EXPECT_EQ(parser.handler->target->getSortMethod().getSortType(), SortMethodType::DEFAULT);
    ASSERT_EQ(parser.handler->getProblems().size(), 1u);
    EXPECT_TRUE(parser.handler->getProblems()[0].endsWith(u"Unknown sort method type \"alphabetic\""));
}

TEST(WritingSystemsTest, KeyboardsAreWrittenWithSortedPropertiesAndEscapedValues) {
    auto library = newLibrary();
    auto& config = library->getAppConfig();
    auto keyboard = config.getKeyboards().add(u"R&D <ewe>.js");
    keyboard->put(u"kbName", u"Ewe \"Demo\" & 'co'");
    // Put in after kbName but expected before it, which shows that the traits are sorted by name
    // and not by insertion.
    keyboard->put(u"kbId", u"demo_ewe");
    // Without a space bar type the writer still puts out the element, as "keyboard-name" with an
    // empty value.
    keyboard->setSpacebarType(std::nullopt);
    auto model = config.getLexicalModels().add(u"ee.model.kmp");
    model->put(u"lmId", u"demo.ee");
    std::string expected =
        "<keyboards><keyboard><filename>R&amp;D &lt;ewe&gt;.js</filename><trait name=\"kbId\" value=\"demo_ewe\"/>"
        "<trait name=\"kbName\" value=\"Ewe &quot;Demo&quot; &amp; &apos;co&apos;\"/>"
        "<space-bar type=\"keyboard-name\" value=\"\"/></keyboard></keyboards>"
        "<lexical-models><lexical-model><filename>ee.model.kmp</filename><trait name=\"lmId\" value=\"demo.ee\"/>"
        "</lexical-model></lexical-models>";
    // One call writes the keyboards and then the lexical models. The script file name is not among
    // the expected traits.
    EXPECT_EQ(writeSection(library, true, [](RizezivorConfigWriter& w) { w.writeKeyboards(); }), expected);
    std::string app = writeApp(library);
    EXPECT_TRUE(contains(app, expected)) << app;

    auto back = readLibrary(app)->getAppConfig().getKeyboards().get(0);
    EXPECT_EQ(back->getPackageFilename(), u"R&D <ewe>.js");
    EXPECT_EQ(back->getKeyboardName(), u"Ewe \"Demo\" & 'co'");
    // The script name comes back although no trait carried it, because the reader derives it from
    // the .js file name.
    EXPECT_EQ(back->getJsFilename(), u"R&D <ewe>.js");
}

// The five characters XML reserves are tried in attributes, through the code, the name's language
// and the keyboard id, and in element text, through the name and the font.
TEST(WritingSystemsTest, ReservedCharactersInCodesAndNamesSurviveARoundTrip) {
    auto library = newLibrary();
    auto ws = library->getAppConfig().addInterfaceLanguage(u"x-<&>\"'");
    // The name is given in the language's own code. Since the app form keeps only names in
    // interface languages, a name in another language would be gone after that pass.
    ws->getNames().add(u"x-<&>\"'", u"<Name> & \"more\"");
    ws->setKeyboardId(u"kb&<1>");
    ws->setFontFamily(u"Noto & Co");
    for (bool forApp : {true, false}) {
        std::string xml = forApp ? writeApp(library) : writeBuilder(library);
        auto read = readWithProblems(xml);
        ASSERT_TRUE(read.ok) << read.problems.size();
        auto back = read.library->getAppConfig().getInterfaceLanguages().getWritingSystem(u"x-<&>\"'");
        ASSERT_TRUE(back);
        EXPECT_EQ(back->getNames().getString(u"x-<&>\"'"), u"<Name> & \"more\"");
        EXPECT_EQ(back->getKeyboardId(), u"kb&<1>");
        EXPECT_EQ(back->getFontFamily(), u"Noto & Co");
    }
}

TEST(WritingSystemsTest, FragmentReadsAndSurvivesRoundTrips) {
    std::string xml = wrap(readFragment("30-writing-systems.xml"));
    auto read = readWithProblems(xml);
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.problems.empty());
    const auto& config = read.library->getAppConfig();
    // The values checked from here on come from the fragment file, so a change to its keyboards or
    // models has to be matched here.
    ASSERT_EQ(config.getKeyboards().size(), 2);
    EXPECT_EQ(config.getKeyboards().get(0)->getJsFilename(), u"demo_ewe.js");
    EXPECT_FALSE(config.getKeyboards().get(0)->isShowHelpNavItem());
    EXPECT_EQ(config.getKeyboards().get(0)->getDisplayName(), u"Eʋegbe");
    EXPECT_EQ(config.getLexicalModels().get(0)->getLexicalModelName(), u"Ewe dictionary");
    expectStableRoundTrip(xml);
    std::string builder = writeBuilder(read.library);
    // The match includes the CRLF line ends and the indents, so it also checks that the builder
    // form places `lexical-models` one level below the root.
    EXPECT_TRUE(contains(builder, "\r\n  <lexical-models>\r\n    <lexical-model>\r\n"
                                  "      <filename>demo.ee.wordlist.model.kmp</filename>\r\n"));
}

} // namespace
} // namespace rizezivor
