/*
 * Checks how the assistant settings of a library are read from app definition XML, held in the
 * model and written back. Most tests wrap a small XML body in an assistant element, read it with
 * readLibrary or readWithProblems and query the Assistant reached through the library; others fill
 * the model by hand and search the text from writeBuilder or writeApp. Round trips feed the
 * written text to the reader again and compare values or text. No test relies on objects built by
 * another, so they can run in any order.
 */
#include "rizezivor/tests/appdef/ScriptureTestSupport.h"

#include "common/ai/AIProviders.h"
#include "common/appdef/AppConfig.h"
#include "common/config/TranslationMappings.h"
#include "common/services/FirebaseConfig.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace scripturetest;

// The attributes are pasted straight after the tag name, so a non-empty value must bring its own
// leading space. An empty value gives an element with no enabled attribute at all, which is a case
// of its own in the enabled-flag test.
std::string assistantXml(const std::string& body, const std::string& attributes = " enabled=\"true\"") {
    return wrap("<assistant" + attributes + ">" + body + "</assistant>");
}

TEST(AssistantTest, ReadsTheWholeAssistantOfTheFragment) {
    auto library = readLibrary(wrap(featurestest::readFragment("80-assistant.xml")));
    Assistant& assistant = library->getAssistant();
    EXPECT_TRUE(assistant.isEnabled());
    // This must be an ASSERT, because get(0) and get(1) below are dereferenced and need both
    // entries to exist.
    ASSERT_EQ(assistant.getProviders().size(), 2);
    const auto& openai = *assistant.getProviders().get(0);
    EXPECT_EQ(openai.getProviderService(), common::AIProviderService::OPENAI);
    EXPECT_EQ(openai.getId(), u"openai-main");
    EXPECT_EQ(openai.getCustomBaseUrl(), u"https://ai.example.org/v1");
    EXPECT_EQ(openai.getModel(), u"gpt-4o-mini");
    EXPECT_EQ(openai.getApiKey(), u"sk-example-not-a-real-key");
    // The provider's key is not taken for the Firebase key.
    EXPECT_FALSE(library->getAppConfig().getFirebaseConfig().hasWebApiKey());
    EXPECT_EQ(openai.getFeatures().getValue(u"temperature"), u"0.2");
    const auto& gloo = *assistant.getProviders().get(1);
    // A provider that is switched off is still kept with its credentials; reading does not drop
    // it.
    EXPECT_FALSE(gloo.isEnabled());
    EXPECT_EQ(gloo.getClientId(), u"example-client");
    EXPECT_EQ(gloo.getClientSecret(), u"example-secret");
    EXPECT_EQ(assistant.getHeading().getString(u"fr"), u"Comment puis-je vous aider ?");
    EXPECT_EQ(assistant.getChatTranslationMappings().getTranslatedString(u"chat-hint", u"fr"), u"Tapez votre question");
    EXPECT_EQ(assistant.getFooter().getString(u"fr"), u"Cette réponse a été produite par un assistant IA.");
    EXPECT_FALSE(assistant.isDefaultRole());
    EXPECT_EQ(assistant.getRoleInstructions(), u"You explain Bible passages simply & kindly.");
    EXPECT_EQ(assistant.getFeatures().getValue(u"chat"), u"true");
    ASSERT_EQ(assistant.getTasks().size(), 1);
    const AssistantTask& task = *assistant.getTasks().get(0);
    EXPECT_EQ(task.getName().getString(u"fr"), u"Expliquer");
    EXPECT_EQ(task.getTitle().getString(u"default"), u"Explain this passage");
    EXPECT_EQ(task.getPrompt(), u"Explain {{passage}} for a new reader.");
    // The task lists contexts without the chapter, so the absent one has to come out false rather
    // than take a default of all three.
    EXPECT_FALSE(task.hasContext(AssistantTaskContext::CHAPTER));
    EXPECT_TRUE(task.hasContext(AssistantTaskContext::VERSE));
    EXPECT_TRUE(task.hasContext(AssistantTaskContext::VERSES));
    EXPECT_EQ(task.getIncludeBooksAsString(), u"GEN, EXO");
    EXPECT_EQ(task.getExcludeBooksAsString(), u"REV");
    // The collection C01 is not in this library: the task is limited to none.
    EXPECT_FALSE(task.isIncludeAllBookCollections());
    EXPECT_TRUE(task.getIncludedBookCollections().empty());
    // The chat footer and the heading keep their other languages.
    EXPECT_EQ(assistant.getChatFooter().getString(u"default"), u"Responses are AI-generated. Check details.");
}

TEST(AssistantTest, FragmentSurvivesRoundTripsInBothForms) {
    std::string builder;
    // The helper also hands back the builder text through the pointer, and the searches below work
    // on that text.
    expectStableBuilderRoundTrip(wrap(featurestest::readFragment("80-assistant.xml")), &builder);
    // The whole start tag is matched as one string, so a change in the order of the attributes
    // fails here as well as a changed value.
    EXPECT_NE(builder.find("<provider service=\"openai\" enabled=\"true\" id=\"openai-main\">"), std::string::npos);
    EXPECT_NE(builder.find("<role default=\"false\">You explain Bible passages simply &amp; kindly.</role>"),
              std::string::npos);
}

// A missing or blank attribute means off, and so does "No" in mixed case. Another word counts as
// on, even an unknown one: "maybe" gives true.
TEST(AssistantTest, EnabledFlagsFollowTheYesNoRule) {
    struct Case {
        const char* attributes;
        bool enabled;
    };
    for (const Case& c : {Case{"", false}, Case{" enabled=\"maybe\"", true}, Case{" enabled=\"No\"", false},
                          Case{" enabled=\"TRUE\"", true}, Case{" enabled=\" \"", false}}) {
        auto library = readLibrary(assistantXml("", c.attributes));
        // The attribute text is added to the message because the loop would otherwise not show
        // which case failed.
        EXPECT_EQ(library->getAssistant().isEnabled(), c.enabled) << c.attributes;
    }
}

TEST(AssistantTest, ProvidersWithoutIdGetIdsThatSurviveTheRoundTrip) {
    const std::string xml = assistantXml(
        "<providers><provider service=\"openai\"/><provider service=\"openai\" enabled=\"false\"/>"
        "<provider service=\"anthropic\" id=\"mine\"/></providers>");
    auto first = readLibrary(xml);
    // This is a reference into the model of the first library, so that library has to stay alive
    // while the round trips below compare against it.
    const auto& providers = first->getAssistant().getProviders();
    ASSERT_EQ(providers.size(), 3);
    // Generated ids are the service name and a number: two openai entries without an id become
    // openai-1 and openai-2, while the third keeps the id it was given.
    EXPECT_EQ(providers.get(0)->getId(), u"openai-1");
    EXPECT_EQ(providers.get(1)->getId(), u"openai-2");
    EXPECT_FALSE(providers.get(1)->isEnabled());
    EXPECT_EQ(providers.get(2)->getId(), u"mine");
    // Both written forms must carry the generated ids. The comparison is by position, so the order
    // of the providers has to survive too.
    for (bool forApp : {false, true}) {
        auto again = roundTrip(xml, forApp);
        const auto& read = again->getAssistant().getProviders();
        ASSERT_EQ(read.size(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(read.get(i)->getId(), providers.get(i)->getId());
    }
}

// Three providers go in and one comes out: an unknown service and an empty service are dropped,
// and groq stays. Dropping an entry must not make the reading as a whole fail.
TEST(AssistantTest, BadProvidersAndContextsAreReportedWithoutTheirSecrets) {
    auto read = readWithProblems(assistantXml(
        "<providers><provider service=\"skynet\"><api-key>TOPSECRET-1</api-key>"
        "<client-secret>TOPSECRET-2</client-secret></provider>"
        "<provider service=\"\"><api-key>TOPSECRET-3</api-key></provider>"
        "<provider service=\"groq\"><api-key>kept</api-key></provider></providers>"
        "<tasks><task><context value=\"verse|page\"/></task></tasks>"));
    ASSERT_TRUE(read.ok);
    const auto& providers = read.library->getAssistant().getProviders();
    ASSERT_EQ(providers.size(), 1);
    EXPECT_EQ(providers.get(0)->getApiKey(), u"kept");
    // The messages are joined into one text, so a single search proves that the key and secret of
    // a dropped provider appear in none of them.
    std::string problems = allProblems(read.problems);
    EXPECT_NE(problems.find("skynet"), std::string::npos);
    EXPECT_NE(problems.find("page"), std::string::npos);
    EXPECT_EQ(problems.find("TOPSECRET"), std::string::npos);
    const AssistantTask& task = *read.library->getAssistant().getTasks().get(0);
    // From "verse|page" the known part is kept and the unknown one is reported. Chapter stays
    // false, so a bad part does not make the list fall back to all contexts.
    EXPECT_TRUE(task.hasContext(AssistantTaskContext::VERSE));
    EXPECT_FALSE(task.hasContext(AssistantTaskContext::CHAPTER));
}

TEST(AssistantTest, RoleTextIsKeptOnlyWhenTheDefaultRoleIsOff) {
    // The role element has no default attribute, and that leaves the default role on. Its text
    // then has no effect and is not written back either.
    auto library = readLibrary(assistantXml("<role>Ignored</role>"));
    EXPECT_TRUE(library->getAssistant().isDefaultRole());
    EXPECT_EQ(library->getAssistant().getRoleInstructions(), Assistant::getDefaultRoleInstructions());
    EXPECT_EQ(writeBuilder(library).find("<role"), std::string::npos);
}

// The system message's text: the built-in instructions while the default role is chosen
// (whatever text is set), the publication's once it is off.
TEST(AssistantTest, RoleInstructionsFollowTheDefaultRoleChoice) {
    Assistant assistant;
    assistant.setRoleInstructions(String(u"Answer briefly."));
    // The text set above is masked, not lost: the same text shows up two lines further on, once
    // the default role is off.
    EXPECT_EQ(assistant.getRoleInstructions(), Assistant::getDefaultRoleInstructions());
    assistant.setDefaultRole(false);
    EXPECT_EQ(assistant.getRoleInstructions(), u"Answer briefly.");
    // With the default role off, a null text stays null. There is no fallback to the built-in
    // instructions, so callers have to be ready for a null result.
    assistant.setRoleInstructions(String());
    EXPECT_FALSE(assistant.hasRoleInstructions());
    EXPECT_TRUE(assistant.getRoleInstructions().isNull());
}

TEST(AssistantTest, FootersChooseTheirTextsByType) {
    // Just the exact type "chat" selects the chat footer. No type, "tasks" and "Chat" with a
    // capital all go to the general footer, whose languages are gathered from the three elements.
    auto library = readLibrary(assistantXml("<footer><translation lang=\"de\">A</translation></footer>"
                                            "<footer type=\"tasks\"><translation lang=\"fr\">B</translation></footer>"
                                            "<footer type=\"Chat\"><translation lang=\"es\">C</translation></footer>"
                                            "<footer type=\"chat\"><translation lang=\"it\">D</translation></footer>"));
    const Assistant& assistant = library->getAssistant();
    EXPECT_EQ(assistant.getFooter().getString(u"de"), u"A");
    EXPECT_EQ(assistant.getFooter().getString(u"fr"), u"B");
    EXPECT_EQ(assistant.getFooter().getString(u"es"), u"C");
    EXPECT_EQ(assistant.getChatFooter().getString(u"it"), u"D");
}

TEST(AssistantTest, TaskContextsAndItemListsAreWrittenAndReadBack) {
    const std::string xml = assistantXml(
        "<tasks><task enabled=\"false\"><prompt>P</prompt><context value=\"verses|verse\"/>"
        "<book-context type=\"include-books\" value=\" GEN,, EXO \"/></task>"
        "<task><context value=\"\"/><book-context type=\"include-groups\" value=\"\"/></task></tasks>");
    auto library = readLibrary(xml);
    const auto& tasks = library->getAssistant().getTasks();
    ASSERT_EQ(tasks.size(), 2);
    // " GEN,, EXO " is split at the commas and trimmed, giving GEN, an empty item and EXO. The
    // empty item is kept and written back as "GEN, , EXO".
    ASSERT_EQ(tasks.get(0)->getIncludeBooks().size(), 3u);
    EXPECT_EQ(tasks.get(0)->getIncludeBooks()[1], u"");
    // An empty value means different things in the two elements: for the context it selects all
    // three contexts, for include-groups it selects no group.
    EXPECT_EQ(tasks.get(1)->getContexts().size(), 3u);
    EXPECT_TRUE(tasks.get(1)->getIncludeBookGroups().empty());
    std::string app = writeApp(library);
    // The contexts were read as "verses|verse" but come out in a fixed order. This task never
    // named any groups, so it is written with the default "OT, NT".
    EXPECT_NE(app.find("<task enabled=\"false\"><prompt>P</prompt><context value=\"verse|verses\"/>"
                       "<book-context type=\"include-groups\" value=\"OT, NT\"/>"
                       "<book-context type=\"include-books\" value=\"GEN, , EXO\"/></task>"),
              std::string::npos)
        << app;
    // A task with no groups writes an empty value and no context is lost.
    EXPECT_NE(app.find("<task enabled=\"true\"><prompt></prompt><context value=\"chapter|verse|verses\"/>"
                       "<book-context type=\"include-groups\" value=\"\"/></task>"),
              std::string::npos);
    auto again = readLibrary(app);
    EXPECT_EQ(again->getAssistant().getTasks().get(0)->getContexts(), tasks.get(0)->getContexts());
    EXPECT_FALSE(again->getAssistant().getTasks().get(0)->isEnabled());
}

TEST(AssistantTest, TaskCollectionsAreLookedUpWhenRead) {
    auto library = readLibrary(wrap("<books id=\"C01\"/><books id=\"C02\"/>" +
                                    std::string("<assistant><tasks><task>"
                                                "<book-context type=\"include-book-collections\" value=\"C01, C02, C09\"/>"
                                                "</task></tasks></assistant>")));
    const AssistantTask& task = *library->getAssistant().getTasks().get(0);
    // C01 and C02 are declared ahead of the task and are found; C09 is not declared and drops out
    // of the list.
    ASSERT_EQ(task.getIncludedBookCollections().size(), 2u);
    EXPECT_EQ(task.getIncludeBookCollectionsAsString(), u"C01, C02");
    // Writing uses the collections that were found, so the unknown C09 does not return in the
    // saved text.
    std::string builder = writeBuilder(library);
    EXPECT_NE(builder.find("<book-context type=\"include-book-collections\" value=\"C01, C02\"/>"), std::string::npos);
}

TEST(AssistantTest, TextsWithMarkupCharactersSurviveBothForms) {
    const String prompt = u"Say \"why\" & 'how' <b>now</b>";
    auto library = newLibrary();
    Assistant& assistant = library->getAssistant();
    // The values are set directly on the model, so a failure below points to the escaping of the
    // writer or the unescaping of the reader, not to the test's own XML.
    assistant.getTasks().add()->setPrompt(prompt);
    auto provider = assistant.getProviders().add(common::AIProviderService::CUSTOM);
    provider->setApiKey(u"a&b<c>\"d'");
    provider->setCustomBaseUrl(u"https://x.example/?a=1&b=2");
    for (bool forApp : {false, true}) {
        auto again = readLibrary(forApp ? writeApp(library) : writeBuilder(library));
        EXPECT_EQ(again->getAssistant().getTasks().get(0)->getPrompt(), prompt);
        EXPECT_EQ(again->getAssistant().getProviders().get(0)->getApiKey(), u"a&b<c>\"d'");
        EXPECT_EQ(again->getAssistant().getProviders().get(0)->getCustomBaseUrl(), u"https://x.example/?a=1&b=2");
    }
}

TEST(AssistantTest, ChatTextsAreFilteredByEnabledInterfaceLanguages) {
    auto library = newLibrary();
    Assistant& assistant = library->getAssistant();
    // Cleared first so that chat-hint is the one entry and the whole element can be matched
    // exactly.
    assistant.getChatTranslationMappings().clear();
    assistant.getChatTranslationMappings().getOrAdd(u"chat-hint")->addTranslation(u"zz", u"only zz");
    std::string app = writeApp(library);
    // The zz text is filtered out since that is no enabled interface language, yet the tm element
    // itself stays, empty.
    EXPECT_NE(app.find("<translation-mappings default-lang=\"en\"><tm id=\"chat-hint\"></tm></translation-mappings>"),
              std::string::npos)
        << app;
    // Without any chat text the element is left out.
    assistant.getChatTranslationMappings().clear();
    // The search is narrowed to the assistant element, so mappings elsewhere in the app text
    // cannot disturb it.
    EXPECT_EQ(element(writeApp(library), "assistant").find("translation-mappings"), std::string::npos);
}

TEST(AssistantTest, ReadingEditionAndUntouchedLibrariesWriteNoAssistant) {
    auto reading = newLibrary(common::TomewrightProgram::TOLVE);
    // Even an enabled assistant is left out for this program, so the program decides before the
    // flag does.
    reading->getAssistant().setEnabled(true);
    EXPECT_EQ(writeBuilder(reading).find("<assistant"), std::string::npos);
    EXPECT_EQ(writeBuilder(newLibrary()).find("<assistant"), std::string::npos);
}

TEST(AssistantTest, BuilderFormShowsTheAssistantLayout) {
    auto library = newLibrary();
    library->getAssistant().setEnabled(true);
    library->getAssistant().getProviders().add(common::AIProviderService::XAI)->setModel(u"m1");
    std::string text = element(writeBuilder(library), "assistant");
    // The comparison stops at the heading, leaving later elements free to change. The last four
    // spaces are the indentation of the heading, and lines end in \r\n. If no heading were
    // written, the full text would be compared and fail.
    EXPECT_EQ(text.substr(0, text.find("<heading>")),
              "<assistant enabled=\"true\">\r\n"
              "    <providers>\r\n"
              "      <provider service=\"xai\" enabled=\"true\" id=\"xai-1\">\r\n"
              "        <model value=\"m1\"/>\r\n"
              "      </provider>\r\n"
              "    </providers>\r\n"
              "\r\n"
              "    ");
}

} // namespace
} // namespace rizezivor
