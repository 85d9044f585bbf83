/*
 * Tests the list of interface languages, the translation mappings and loose lists of translations,
 * from reading through repair to writing. The helpers build the XML, readLibrary or readInto load
 * it, and codes condenses the language list into a short string that shows order and enabled state
 * together. Which languages are enabled then decides which texts the writers let through, so many
 * tests set up languages before mappings. One test plugs its own handler into the XML parser to
 * check where texts go while another element is open.
 */
#include "rizezivor/tests/appdef/LanguagesTestSupport.h"

#include "common/access/Security.h"
#include "common/appdef/AppConfig.h"
#include "common/config/TranslationMappings.h"
#include "common/config/Translations.h"
#include "common/writingsystem/InterfaceLanguages.h"
#include "common/writingsystem/WritingSystem.h"

#include "common/xml/XmlParser.h"
#include "rizezivor/parser/config/RizezivorConfigHandler.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace languagestest;

// The languages are pasted in unescaped, so the argument must be finished XML such as the strings
// that language returns.
std::string interfaceLanguages(const std::string& languages, const char* useSystem = "true") {
    return std::string("<interface-languages><trait name=\"use-system-language\" value=\"") + useSystem +
           "\"/><writing-systems>" + languages + "</writing-systems></interface-languages>";
}

// A null enabled leaves the attribute out, while an empty string writes an empty attribute; the
// two are different inputs. The display name is the code itself, so a test can check the name
// without a table.
std::string language(const char* code, const char* enabled = nullptr) {
    std::string line = std::string("<writing-system code=\"") + code + "\" type=\"interface\"";
    if (enabled) line += std::string(" enabled=\"") + enabled + "\"";
    return line + "><display-names><form lang=\"en\">" + code + "</form></display-names></writing-system>";
}

/// The codes of the interface languages, each followed by "-" when disabled.
std::string codes(const std::shared_ptr<AppLibrary>& library) {
    std::string text;
    for (const auto& ws : library->getAppConfig().getInterfaceLanguages()) {
        // A space goes before every code but the first. Languages fr enabled and en disabled give
        // the text "fr en-".
        text += (text.empty() ? "" : " ") + ws->getCode().toUtf8() + (ws->isEnabled() ? "" : "-");
    }
    return text;
}

TEST(TranslationsTest, InterfaceLanguagesNamedByTheFileComeFirstAndTheOthersAreDisabled) {
    auto library = readLibrary(wrap(interfaceLanguages(language("en") + language("de") + language("es"))));
    EXPECT_EQ(codes(library), "en de es");
    auto en = library->getAppConfig().getInterfaceLanguages().getWritingSystem(u"en");
    ASSERT_TRUE(en);
    EXPECT_TRUE(en->isInterfaceLanguage());
    EXPECT_EQ(en->getNames().getString(u"en"), u"en");

    // Reading into the same library merges with the list already there. The languages named now
    // come first, in the order of the file, and the rest follow in their old order. Since de and
    // es aren't named this time they become disabled, and en is disabled by its attribute.
    ASSERT_TRUE(readInto(library, wrap(interfaceLanguages(language("fr") + language("en", "false")))).ok);
    EXPECT_EQ(codes(library), "fr en- de- es-");
    EXPECT_EQ(library->getAppConfig().getInterfaceLanguages().getWritingSystem(u"en"), en); // moved, not made anew
}

TEST(TranslationsTest, ACodeNamedTwiceIsPlacedOnceWithoutFailing) {
    auto read = readWithProblems(wrap(interfaceLanguages(language("en") + language("fr") + language("en", "no"))));
    ASSERT_TRUE(read.ok);
    // The later mention of en wins in both place and state: it moves behind fr and is disabled.
    EXPECT_EQ(codes(read.library), "fr en-");
}

// Case doesn't matter, and a value that means neither yes nor no, including an empty one, leaves
// the language enabled.
TEST(TranslationsTest, TheEnabledAttributeOfAnInterfaceLanguageIsAYesNoValue) {
    struct Case {
        const char* enabled;
        bool expected;
    } cases[] = {{"no", false}, {"False", false}, {"YES", true}, {"true", true}, {"maybe", true}, {"", true}};
    for (const Case& c : cases) {
        auto library = readLibrary(wrap(interfaceLanguages(language("en", c.enabled))));
        EXPECT_EQ(codes(library), c.expected ? "en" : "en-") << c.enabled;
    }
}

// A handler in which a `caption` element chooses a list of texts while it is open, as the
// elements of other areas do.
class CaptionHandler : public RizezivorConfigHandler {
public:
    // The handler is given the address of this member, so the list lives exactly as long as the
    // handler that fills it.
    common::Translations caption;
    void onStartElement(const String& tag, const common::XmlAttributes& attributes) override {
        // The list is chosen before the base class sees the start tag, and so before the elements
        // inside are read.
        if (tag == u"caption") setCurrentTranslations(&caption);
        RizezivorConfigHandler::onStartElement(tag, attributes);
    }
    void onEndElement(const String& tag, const String& text) override {
        // The base class goes first, so the list is still chosen while it deals with the end tag.
        // Letting go of it afterwards keeps texts that follow the caption out of it.
        RizezivorConfigHandler::onEndElement(tag, text);
        if (tag == u"caption") setCurrentTranslations(nullptr);
    }
};

// Returns the same handler that the test holds, instead of a new one for each parse. That lets the
// test set the library beforehand and read the caption afterwards.
struct CaptionParser : common::XmlParser {
    std::shared_ptr<CaptionHandler> handler = std::make_shared<CaptionHandler>();
    std::shared_ptr<common::XmlHandler> createHandler() override { return handler; }
};

TEST(TranslationsTest, AListChosenByAnEnclosingElementIsFilledUnlessAMappingIsOpen) {
    CaptionParser parser;
    auto library = newLibrary();
    parser.handler->setLibrary(library);
    // Texts go to the innermost open target. Hello and Salut fill the caption, Hallo goes to the
    // mapping Inner while that is open, and after the mapping closes Hi goes to the caption again.
    // The Spanish text has no list open around it and is dropped.
    ASSERT_TRUE(parser.parseString(u"<app-definition><caption><t>Hello</t><translation lang=\"fr\">Salut</translation>"
                                   u"<translation-mappings><tm id=\"Inner\"><t lang=\"de\">Hallo</t></tm>"
                                   u"</translation-mappings><t lang=\"DEFAULT\">Hi</t></caption>"
                                   u"<t lang=\"es\">nowhere</t></app-definition>"));
    const auto& caption = parser.handler->caption;
    // Hello had no language, which counts as default. The later text for DEFAULT, matched without
    // regard to case, replaces it with Hi, so default and fr are the two entries.
    ASSERT_EQ(caption.size(), 2);
    EXPECT_EQ(caption.getString(u"default"), u"Hi");
    EXPECT_EQ(caption.getString(u"fr"), u"Salut");
    EXPECT_EQ(library->getAppConfig().getTranslationMappings().getTranslatedString(u"Inner", u"de"), u"Hallo");
}

TEST(TranslationsTest, UseSystemLanguageTraitIsTrueOnlyForTrue) {
    // This trait is stricter than the enabled attribute: yes counts as false here. The first pair
    // gives its type and the braced ones after it take the same type.
    for (auto [value, expected] : {std::pair{"TRUE", true}, {"true", true}, {"false", false}, {"yes", false}}) {
        auto library = readLibrary(wrap(interfaceLanguages(language("en"), value)));
        EXPECT_EQ(library->getAppConfig().getInterfaceLanguages().isUseSystemLanguageAsDefault(), expected) << value;
    }
}

TEST(TranslationsTest, MappingsReadDefaultEntriesAndLaterTextsOfOneLanguage) {
    // Mixes the long element names with the short ones, which mean the same. The last mapping has
    // no id, so nothing could ever look it up.
    auto library = readLibrary(wrap(
        "<translation-mappings default-lang=\"fr\">"
        "<translation-mapping id=\"Welcome_Title\"><translation>Search</translation>"
        "<translation lang=\"default\">Find</translation><translation lang=\"fr\">Cherche</translation>"
        "<t lang=\"fr\">Rechercher</t></translation-mapping>"
        "<tm id=\"Welcome_Text\"><t lang=\"en\">About</t></tm>"
        "<tm><t lang=\"en\">lost: no id</t></tm>"
        "</translation-mappings>"));
    const auto& mappings = library->getAppConfig().getTranslationMappings();
    EXPECT_EQ(mappings.getLanguage(), u"fr");
    // Without an id to ask for, the lost text can be ruled out only by searching each mapping.
    for (const auto& mapping : mappings) EXPECT_FALSE(mapping->getTranslations().hasText(u"lost: no id"));
    const auto& search = mappings.getMapping(u"Welcome_Title")->getTranslations();
    // Four texts make two entries, as a later text replaces an earlier one of the same language:
    // Find replaces Search, which had no language and so counted as default, and Rechercher
    // replaces Cherche.
    ASSERT_EQ(search.size(), 2);
    EXPECT_EQ(search.getString(u"default"), u"Find");
    EXPECT_EQ(search.getString(u"fr"), u"Rechercher");
    EXPECT_EQ(mappings.getTranslatedString(u"Welcome_Text", u"en"), u"About");
}

TEST(TranslationsTest, MappingsWithoutLanguageKeepTheLanguage) {
    auto library = readLibrary(wrap("<translation-mappings default-lang=\"de\"/>"));
    // The second definition has no default-lang. A missing attribute must leave the de from the
    // first reading alone and not reset it.
    ASSERT_TRUE(readInto(library, wrap("<translation-mappings><tm id=\"x\"/></translation-mappings>")).ok);
    EXPECT_EQ(library->getAppConfig().getTranslationMappings().getLanguage(), u"de");
}

// As with styles, the enclosing security element redirects the contents: the texts and the
// language must reach the access messages without touching the app's own mappings.
TEST(TranslationsTest, MappingsInsideSecurityAreTheAccessMessages) {
    auto library = readLibrary(wrap("<security><translation-mappings default-lang=\"fr\"><tm id=\"Access_Title\">"
                                    "<t lang=\"en\">Welcome</t></tm></translation-mappings></security>"));
    const auto& config = library->getAppConfig();
    EXPECT_EQ(config.getSecurity().getMessages().getTranslatedString(u"Access_Title", u"en"), u"Welcome");
    EXPECT_FALSE(config.getTranslationMappings().hasTranslations(u"Access_Title"));
    EXPECT_EQ(config.getTranslationMappings().getLanguage(), u"en"); // the app's language is untouched
}

// English and French are enabled, while German has texts but isn't an interface language.
// Only_German has nothing else to offer once German is filtered out.
const std::string kTwoLanguages = interfaceLanguages(language("en") + language("fr")) +
                                  "<translation-mappings default-lang=\"en\">"
                                  "<tm id=\"Welcome_Title\"><t>Search</t><t lang=\"fr\">Rechercher</t>"
                                  "<t lang=\"de\">Suchen</t></tm>"
                                  "<tm id=\"Only_German\"><t lang=\"de\">Nur</t></tm>"
                                  "</translation-mappings>";

// Texts in languages that aren't enabled are left out, but a mapping that loses its last text
// stays as an empty element, so its id survives.
TEST(TranslationsTest, MappingsAreWrittenForTheEnabledLanguagesInBothForms) {
    auto library = readLibrary(wrap(kTwoLanguages));
    std::string app = writeApp(library);
    // The id is left open here because the library may hold other mappings ahead of the two from
    // the file.
    EXPECT_TRUE(contains(app, "<translation-mappings default-lang=\"en\"><tm id=\""));
    EXPECT_TRUE(contains(app, "<tm id=\"Welcome_Title\"><t>Search</t>"
                              "<t lang=\"fr\">Rechercher</t></tm><tm id=\"Only_German\"></tm></translation-mappings>"))
        << app;
    std::string builder = writeBuilder(library);
    EXPECT_TRUE(contains(builder, "\r\n  <translation-mappings default-lang=\"en\">\r\n    <translation-mapping id=\""));
    EXPECT_TRUE(contains(builder, "\r\n    <translation-mapping id=\"Welcome_Title\">\r\n"
                                  "      <translation>Search</translation>\r\n"
                                  "      <translation lang=\"fr\">Rechercher</translation>\r\n"
                                  "    </translation-mapping>\r\n"
                                  "    <translation-mapping id=\"Only_German\">\r\n"
                                  "    </translation-mapping>\r\n"
                                  "  </translation-mappings>\r\n"))
        << builder;
}

TEST(TranslationsTest, InterfaceLanguagesAreWrittenEnabledOnlyWithTheirTrait) {
    auto library = readLibrary(wrap(interfaceLanguages(language("en") + language("ar", "false"), "false")));
    std::string builder = writeBuilder(library);
    // The enabled attribute isn't needed, as disabled languages aren't written and a language
    // without the attribute is read as enabled. The font family and the text direction appear
    // although the input gave neither.
    EXPECT_TRUE(contains(builder, "\r\n  <interface-languages>\r\n"
                                  "    <trait name=\"use-system-language\" value=\"false\"/>\r\n"
                                  "    <writing-systems>\r\n"
                                  "      <writing-system code=\"en\" type=\"interface\">\r\n"
                                  "        <display-names>\r\n"
                                  "          <form lang=\"en\">en</form>\r\n"
                                  "        </display-names>\r\n"
                                  "        <font-family>font-en</font-family>\r\n"
                                  "        <trait name=\"text-direction\" value=\"LTR\"/>\r\n"
                                  "      </writing-system>\r\n"
                                  "    </writing-systems>\r\n"
                                  "  </interface-languages>\r\n"))
        << builder;
    EXPECT_FALSE(contains(builder, "code=\"ar\""));
}

// German is disabled, so the default moves to fr, the first enabled language in the list. English
// is enabled and stays. Spanish isn't in the list at all, and that doesn't count as disabled, so
// it stays as well.
TEST(TranslationsTest, TheDefaultLanguageMovesOffADisabledInterfaceLanguage) {
    struct Case {
        const char* defaultLanguage;
        const char* written;
    } cases[] = {{"de", "fr"}, {"en", "en"}, {"es", "es"}};
    for (const Case& c : cases) {
        auto library = readLibrary(wrap(interfaceLanguages(language("fr") + language("de", "false") + language("en")) +
                                        "<translation-mappings default-lang=\"" + c.defaultLanguage + "\"/>"));
        std::string app = writeApp(library);
        EXPECT_TRUE(contains(app, std::string("<translation-mappings default-lang=\"") + c.written + "\">")) << app;
        // The move also changes the library itself, not just the text. This is checked after
        // writeApp has run.
        EXPECT_EQ(library->getAppConfig().getTranslationMappings().getLanguage(), String::fromUtf8(c.written));
    }
}

TEST(TranslationsTest, OtherTextsAreFilteredInTheAppFormOnly) {
    // The texts below cover five cases against this list: default, an enabled language, a disabled
    // one, one that isn't listed, and a text with no language.
    auto library = readLibrary(wrap(interfaceLanguages(language("en") + language("fr", "false"))));
    common::Translations texts;
    texts.add(u"default", u"Hello");
    texts.add(u"en", u"Hi");
    texts.add(u"fr", u"Salut");
    texts.add(u"xx", u"Unknown");
    texts.add(String(), u"No language");
    auto write = [&](RizezivorConfigWriter& w) { w.writeTranslations(0, texts); };
    // The app form keeps the default text, the enabled language and the text without a language,
    // which is written without a lang attribute just like the default. French and xx are dropped.
    // The builder form below keeps all five, so that nothing is lost to further editing.
    EXPECT_EQ(writeSection(library, true, write), "<t>Hello</t><t lang=\"en\">Hi</t><t>No language</t>");
    EXPECT_EQ(writeSection(library, false, write),
              "<translation>Hello</translation>\r\n<translation lang=\"en\">Hi</translation>\r\n"
              "<translation lang=\"fr\">Salut</translation>\r\n<translation lang=\"xx\">Unknown</translation>\r\n"
              "<translation>No language</translation>\r\n");
    // A set passed by the caller takes the place of the enabled languages. French gets through
    // although it is disabled, and this time even the default text is dropped, because it isn't in
    // the set.
    common::ConfigWriter::LanguageSet onlyFrench{u"fr"};
    EXPECT_EQ(writeSection(library, true, [&](RizezivorConfigWriter& w) { w.writeTranslations(0, texts, &onlyFrench); }),
              "<t lang=\"fr\">Salut</t>");
}

TEST(TranslationsTest, ReservedCharactersInIdsLanguagesAndTextsSurviveARoundTrip) {
    auto library = newLibrary();
    auto& config = library->getAppConfig();
    // With en enabled, the app form has a text with a language to write next to the default one.
    config.addInterfaceLanguage(u"en");
    // The id is written as an attribute, where both kinds of quotes have to survive as well as the
    // angle brackets and the ampersand.
    auto mapping = config.getTranslationMappings().add(u"Id_<&>\"'");
    // The text ends in the literal characters &amp;, which would come back as a single & if the
    // writer didn't escape the ampersand once more.
    mapping->getTranslations().add(u"default", u"Tom & Jerry <b>\"quoted\"</b> 'single' &amp;");
    mapping->getTranslations().add(u"en", u"x");
    for (bool forApp : {true, false}) {
        std::string xml = forApp ? writeApp(library) : writeBuilder(library);
        auto read = readWithProblems(xml);
        ASSERT_TRUE(read.ok) << xml;
        auto back = read.library->getAppConfig().getTranslationMappings().getMapping(u"Id_<&>\"'");
        ASSERT_TRUE(back) << xml;
        EXPECT_EQ(back->getTranslations().getString(u"default"), u"Tom & Jerry <b>\"quoted\"</b> 'single' &amp;");
    }
}

// A repair needs three things to match: a known id, English or French, and a text that mentions
// the internet. Something failed. lacks the word and stays as it is, and the German text stays
// although its id is known.
TEST(TranslationsTest, OldSignInAndAccountTextsAreRepaired) {
    struct Case {
        const char* id;
        const char* language;
        const char* text;
        // The French rows show that the capital letter counts: a text with Internet is replaced,
        // while the same sentence with internet is left alone.
        const char16_t* expected;
    } cases[] = {
        {"Account_Message_Sign_In_Error", "en", "Check your internet connection.", u"Sorry, we were unable to sign you in."},
        {"Account_Message_Sign_In_Error", "en", "Something failed.", u"Something failed."},
        {"Account_Message_Sign_In_Error", "fr", "Vérifiez Internet.", u"Désolé, nous n'avons pas pu vous connecter."},
        {"Account_Message_Sign_In_Error", "fr", "Vérifiez internet.", u"Vérifiez internet."},
        {"Account_Message_Sign_Up_Error", "en", "No internet", u"Sorry, we were unable to sign you up."},
        {"Account_Message_Sign_Up_Error", "fr", "Pas d'Internet", u"Désolé, nous n'avons pas pu vous inscrire."},
        {"Account_Message_Change_Profile_Error", "en", "internet", u"Sorry, we were unable to change your profile."},
        {"Account_Message_Change_Profile_Error", "fr", "Internet", u"Désolé, nous n'avons pas pu modifier votre profil."},
        {"Account_Message_Delete_Account_Error", "en", "internet", u"Sorry, we were unable to delete your account."},
        {"Account_Message_Delete_Account_Error", "fr", "Internet", u"Désolé, nous n'avons pas pu supprimer votre compte."},
        {"Account_Message_Delete_Account_Error", "de", "Internet", u"Internet"},
    };
    for (const Case& c : cases) {
        auto library = readLibrary(wrap(std::string("<translation-mappings><tm id=\"") + c.id + "\"><t lang=\"" + c.language +
                                        "\">" + c.text + "</t></tm></translation-mappings>"));
        // Nothing runs between reading and this check, so the repair has to be part of reading a
        // definition.
        EXPECT_EQ(library->getAppConfig().getTranslationMappings().getTranslatedString(String::fromUtf8(c.id),
                                                                                       String::fromUtf8(c.language)),
                  String(c.expected))
            << c.id << " " << c.language;
    }
}

// Reading also tidies the mappings. The first two ids are dropped, while a text in the language
// custom puts that language into the interface list if it isn't there yet.
TEST(TranslationsTest, ObsoleteMappingsGoAndCustomTextsAddTheCustomLanguageOnce) {
    auto library = readLibrary(wrap("<translation-mappings><tm id=\"Language_hin\"><t>Hindi</t></tm>"
                                    "<tm id=\"Looking_For_File_On_Device\"><t>x</t></tm>"
                                    "<tm id=\"Welcome_Title\"><t lang=\"custom\">Seek</t></tm></translation-mappings>"));
    const auto& config = library->getAppConfig();
    EXPECT_FALSE(config.getTranslationMappings().hasTranslations(u"Language_hin"));
    EXPECT_FALSE(config.getTranslationMappings().hasTranslations(u"Looking_For_File_On_Device"));
    EXPECT_EQ(codes(library), "custom");
    // The added language comes with a mapping for its own name, which the file didn't contain.
    EXPECT_TRUE(config.getTranslationMappings().hasTranslations(u"Language_custom"));
    // Reads the output back into the same library. The custom language is now listed in the file
    // and its texts are there too, so this would show a second entry being added.
    ASSERT_TRUE(readInto(library, writeBuilder(library)).ok);
    EXPECT_EQ(codes(library), "custom");

    auto listed = readLibrary(wrap(interfaceLanguages(language("custom", "false")) +
                                   "<translation-mappings><tm id=\"A\"><t lang=\"custom\">a</t></tm></translation-mappings>"));
    // A language that is already listed keeps its state: the custom text must not enable what the
    // file disabled.
    EXPECT_EQ(codes(listed), "custom-");
}

TEST(TranslationsTest, FragmentReadsAndSurvivesRoundTrips) {
    std::string xml = wrap(readFragment("31-translations.xml"));
    auto read = readWithProblems(xml);
    // Stops here on a failed read, since the checks below would then say nothing about the
    // fragment.
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.problems.empty());
    const auto& config = read.library->getAppConfig();
    EXPECT_EQ(codes(read.library), "en fr");
    EXPECT_FALSE(config.getInterfaceLanguages().isUseSystemLanguageAsDefault());
    EXPECT_EQ(config.getTranslationMappings().getTranslatedString(u"Welcome_Title", u"fr"), u"Bienvenue");
    // Checks the definition as a whole, including parts of the fragment that the lines above don't
    // look at.
    expectStableRoundTrip(xml);
}

} // namespace
} // namespace rizezivor
