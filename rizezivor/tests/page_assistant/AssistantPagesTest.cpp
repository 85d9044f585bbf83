/*
 * Writes the assistant's chooser, response and chat pages with AssistantDisplayWriter and checks
 * the resulting HTML as text, with no web engine running. The fixture tests add tasks to the
 * library's assistant, write a page and pass it through a markup balance check. They then read it
 * as an inventory of attributes, texts and scripts, or search it for exact substrings. The
 * writer's static cursor and escaping helpers are tested on their own. The last part reads colours
 * out of the page's own style rules, so those checks depend on how the style text is laid out.
 */
#include "rizezivor/writer/AssistantDisplayWriter.h"

#include "common/tests/writer/engine/HtmlStructure.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/assistant/AssistantTask.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::testing::findUnbalancedMarkup;
using common::testing::readHtmlInventory;

// Holds tag brackets, a quote and an ampersand at once, so a place that fails to escape shows up
// either as an img element or as a text that no longer equals this constant.
const char kHostile[] = "<img src=x onerror=alert(1)>\"&";

struct AssistantPagesTest : ::testing::Test {
    pagetest::PageFixture fixture = pagetest::PageFixture::make();
    Assistant& assistant() { return fixture.library->getAssistant(); }

    // The returned pointer is the task inside the assistant's list, so a test can still change it
    // before the page is written. Tasks take their positions in call order, which is what the AT-
    // ids count from 0.
    std::shared_ptr<AssistantTask> addTask(const std::string& title) {
        auto task = assistant().getTasks().add();
        task->getTitle().addOrModifyDefault(String::fromUtf8(title));
        task->setPrompt(String(u"Explain the passage."));
        return task;
    }
    // Reports unbalanced markup as a non-fatal failure and still hands the HTML back, so a call
    // can wrap the writer's output and the checks after it run as well.
    std::string page(const std::string& html) {
        EXPECT_TRUE(findUnbalancedMarkup(html).empty()) << html;
        return html;
    }
    /// id and class of every element that has the class.
    std::vector<std::pair<std::string, std::string>> itemsOf(const std::string& html, const std::string& word) {
        // The inventory gives attributes as one flat run in page order, without element borders. A
        // matching class opens an item with an empty id, and the next id met fills it. This relies
        // on class being written before id; an item whose element has no id would take the id of a
        // later element.
        std::vector<std::pair<std::string, std::string>> items;
        for (const auto& [name, value] : readHtmlInventory(html).attributes) {
            // Padding both sides makes this a whole-word match: assistant-task is found in
            // "assistant-task assistant-task-color-1", but not in assistant-task-color-1 alone.
            const std::string padded = " " + value + " ";
            if (name == "class" && padded.find(" " + word + " ") != std::string::npos) items.emplace_back("", value);
            if (name == "id" && !items.empty() && items.back().first.empty()) items.back().first = value;
        }
        return items;
    }
};

// The ids carry each task's position in the whole list; colours run over the shown tasks only.
// Publication texts never become markup.
TEST_F(AssistantPagesTest, ChooserOffersTheTasksThatSuitThePassage) {
    // Positions 0 to 5, with the hostile title on the last. Excluding JHN from position 1 while
    // the reference is in JHN leaves five tasks to show.
    for (int k = 0; k < 6; ++k) addTask(k == 5 ? kHostile : "Task " + std::to_string(k));
    assistant().getTasks().get(1)->setExcludeBooks(String(u"JHN"));
    assistant().getHeading().addOrModifyDefault(String::fromUtf8(kHostile));
    AssistantDisplayWriter writer(fixture.library, assistant());
    const Reference reference(String(u"C01"), String(u"JHN"), 3);
    const std::string html = page(writer.getHtmlForAssistantTasksPage(&reference).toUtf8());
    // AT-1 is missing, yet the ids after it keep their numbers. Colours go by the place among the
    // shown tasks and repeat after four: AT-5 is the fifth shown, so it is back at colour 1, where
    // counting by list position would give 2.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"AT-0", "assistant-task assistant-task-color-1"}, {"AT-2", "assistant-task assistant-task-color-2"},
        {"AT-3", "assistant-task assistant-task-color-3"}, {"AT-4", "assistant-task assistant-task-color-4"},
        {"AT-5", "assistant-task assistant-task-color-1"}};
    EXPECT_EQ(itemsOf(html, "assistant-task"), expected);
    const auto inventory = readHtmlInventory(html);
    for (const auto& element : inventory.elements) EXPECT_NE(element, "img");
    int hostileTexts = 0;
    for (const auto& text : inventory.texts) hostileTexts += text == kHostile ? 1 : 0;
    EXPECT_EQ(hostileTexts, 2) << "the heading and the title are shown as typed";
    // Must be fatal, because the next line indexes the first script.
    ASSERT_EQ(inventory.scripts.size(), 1u);
    EXPECT_NE(inventory.scripts[0].find("function onClickItem"), std::string::npos);
}

// Without a reference, and for a book introduction, the chooser is a message and nothing to tap.
TEST_F(AssistantPagesTest, ChooserWithoutAPassageShowsTheMessage) {
    addTask("Task");
    AssistantDisplayWriter writer(fixture.library, assistant());
    const Reference introduction(String(u"C01"), String(u"JHN"), 0);
    // The cast gives both entries the same pointer type; a bare nullptr beside an address would
    // leave the list's element type undeducible.
    for (const Reference* reference : {static_cast<const Reference*>(nullptr), &introduction}) {
        const std::string html = page(writer.getHtmlForAssistantTasksPage(reference).toUtf8());
        const auto inventory = readHtmlInventory(html);
        EXPECT_TRUE(inventory.scripts.empty());
        EXPECT_TRUE(itemsOf(html, "assistant-task").empty());
        EXPECT_EQ(itemsOf(html, "assistant-message").size(), 1u);
    }
}

// Covers the two states a response page can open in. With an empty answer the cursor sits directly
// in the response element and the footer is hidden; with an answer already there the cursor is in
// its last list item and the footer is visible.
TEST_F(AssistantPagesTest, ResponsePage) {
    auto task = addTask("Summary");
    auto disabled = addTask("Off");
    disabled->setEnabled(false);
    assistant().getFeatures().setValue(String(u"task-follow-up-chat"), String(u"true"));
    AssistantDisplayWriter writer(fixture.library, assistant());
    const Reference reference(String(u"C01"), String(u"JHN"), 3);
    const std::string empty = page(writer.getHtmlForAssistantResponsePage(*task, &reference, String(u"")).toUtf8());
    EXPECT_NE(empty.find("id=\"response\"><span class=\"assistant-cursor\" id=\"cursor\"></span></div>"), std::string::npos);
    EXPECT_NE(empty.find("class=\"assistant-footer hidden\" id=\"footer\""), std::string::npos);
    EXPECT_NE(empty.find("id=\"ASSISTANT-button-ask\""), std::string::npos);
    EXPECT_NE(empty.find("data-task-follow-up=\"true\""), std::string::npos);
    EXPECT_NE(empty.find("function addChatQuestion"), std::string::npos);
    // The cursor's placeholder must have been replaced even when there is no answer text to put it
    // in.
    EXPECT_EQ(empty.find("%CURSOR%"), std::string::npos);
    // A disabled task still gets its page, but with colour 0, which lies outside the 1 to 4 used
    // in the chooser. The answer goes in as Markdown and comes out as list items.
    const std::string off = page(writer.getHtmlForAssistantResponsePage(*disabled, &reference, String(u"- a\n- b")).toUtf8());
    EXPECT_NE(off.find("assistant-task-color-0"), std::string::npos);
    EXPECT_NE(off.find("<li class='assistant-response-li'>b<span class=\"assistant-cursor\" id=\"cursor\"></span></li></ul>"),
              std::string::npos);
    EXPECT_NE(off.find("class=\"assistant-footer\" id=\"footer\""), std::string::npos);
}

TEST_F(AssistantPagesTest, CursorAndEscaping) {
    const std::string cursor = AssistantDisplayWriter::getCursor().toUtf8();
    struct Case {
        const char* html;
        std::string expected;
    };
    // The cursor goes inside the last item or paragraph when the HTML ends with one, so that it
    // follows the text on the same line. Where no such element closes at the end, as for plain
    // text or a list end without an item before it, it is appended.
    const std::vector<Case> cases = {
        {"", cursor},
        {"<ul><li>a</li><li>b</li></ul>", "<ul><li>a</li><li>b" + cursor + "</li></ul>"},
        {"<hr></ul>", "<hr></ul>" + cursor},
        {"<div>p</div>", "<div>p" + cursor + "</div>"},
        {"plain", "plain" + cursor},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssistantDisplayWriter::addCursorToResponseHtml(String::fromUtf8(c.html)).toUtf8(), c.expected) << c.html;
    }
    EXPECT_EQ(AssistantDisplayWriter::encodeForHtml(String()).toUtf8(), "");
    // The ampersand of an entity already in the input is escaped too, so the reader sees the
    // entity as typed and not the character it stands for.
    EXPECT_EQ(AssistantDisplayWriter::encodeForHtml(String(u"&lt;\"<>")).toUtf8(), "&amp;lt;&quot;&lt;&gt;");
}

} // namespace
} // namespace rizezivor

namespace rizezivor {
namespace {

/// The value of a declaration in the page's rule for the selector; "" when missing.
std::string declarationOf(const std::string& html, const std::string& selector, const std::string& property) {
    // The leading newline and the trailing brace pin the whole selector: a search for
    // div.assistant-response does not stop at a longer name that starts the same way. Only the
    // first such rule is read.
    const auto rule = html.find("\n" + selector + " {");
    if (rule == std::string::npos) return "";
    const auto end = html.find('}', rule);
    const std::string body = html.substr(rule, end - rule);
    for (std::size_t at = body.find(property + ":"); at != std::string::npos; at = body.find(property + ":", at + 1)) {
        // "color:" and not the end of "background-color:".
        if (at > 0 && body[at - 1] != ' ' && body[at - 1] != '{' && body[at - 1] != ';') continue;
        // Takes the value up to the semicolon, so "color: #333;" gives "#333". For a last
        // declaration without a semicolon the count is larger than what is left, and substr stops
        // at the end of the body, before the closing brace.
        const auto start = body.find_first_not_of(' ', at + property.size() + 1);
        return body.substr(start, body.find(';', start) - start);
    }
    return "";
}

// A question in the chat log is written in the text colour on its pale bubble, not in the pale
// colour on the page (which left it unreadable).
TEST(AssistantChatPageTest, QuestionsAreReadable) {
    pagetest::PageFixture fixture = pagetest::PageFixture::make();
    AssistantDisplayWriter writer(fixture.library, fixture.library->getAssistant());
    const std::string html = writer.getHtmlForAssistantChatPage(nullptr, String(u"Why?"), String(u""), true).toUtf8();
    const std::string text = declarationOf(html, "div.assistant-chat-question", "color");
    const std::string bubble = declarationOf(html, "div.assistant-chat-question", "background-color");
    // Has to come first: a missing rule or property yields an empty string, and two empty strings
    // would pass the equality below without any colour having been compared.
    ASSERT_FALSE(text.empty()) << html.substr(0, 4000);
    EXPECT_EQ(text, declarationOf(html, "div.assistant-response", "color")) << "questions read like answers";
    EXPECT_NE(text, bubble);
}

} // namespace
} // namespace rizezivor
