// The assistant pages' scripts in the web engine: link codes of taps and of the follow-up
// input (Enter while an answer runs stops it; the question is encoded so that the code has no
// "/"), the cursor in the last list item, the end of an answer, a question added as text, a
// streamed answer extended piece by piece by what changed equal to the same answer set whole,
// and an end carried by the last update.
#include "common/ai/AnswerFormatter.h"
#include "common/ai/StreamedAnswerHtml.h"
#include "common/tests/writer/engine/EngineTestBase.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/assistant/AssistantTask.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"
#include "rizezivor/writer/AssistantDisplayWriter.h"

#include <gmock/gmock.h>

namespace rizezivor {
namespace {

using common::String;
using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AssistantPagesEngineTest : public common::testing::EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        if (IsSkipped()) return;
        fixture = pagetest::PageFixture::make();
        Assistant& assistant = fixture.library->getAssistant();
        for (const char16_t* title : {u"Summarise", u"Key words"}) {
            auto task = assistant.getTasks().add();
            task->getTitle().addOrModifyDefault(String(title));
        }
        assistant.getFeatures().setValue(String(u"task-follow-up-chat"), String(u"true"));
    }
    pagetest::PageFixture fixture;
};

TEST_F(AssistantPagesEngineTest, TapsTypingAndTheAnswer) {
    Assistant& assistant = fixture.library->getAssistant();
    AssistantDisplayWriter writer(fixture.library, assistant);
    const Reference reference(String(u"C01"), String(u"GEN"), 1);
    PageProbe probe;
    const int chooser = probe.load(writer.getHtmlForAssistantTasksPage(&reference));
    probe.tap("#AT-1");
    probe.waitForNavigations(1);

    const int response = probe.load(writer.getHtmlForAssistantResponsePage(*assistant.getTasks().get(0), &reference, String(u"")));
    const int cursorInItem = probe.eval(
        "setResponseHtml(\"<div class='assistant-response-p'>p</div><ul class='assistant-response-ul'><li class='assistant-response-li'>a</li>"
        "<li class='assistant-response-li'>b</li></ul>\"); document.getElementById('cursor').parentNode.textContent");
    const int ended = probe.eval("showFooter(); [document.getElementById('buttons').className, "
                                 "document.getElementById('cursor').className].join('|')");
    probe.tap("#ASSISTANT-button-ask");
    probe.waitForNavigations(1);
    const int opened = probe.eval("showTaskChatControls(); document.getElementById('assistant-chat-controls').className + '|' + "
                                  "document.body.className");
    const int question = probe.eval(
        "addChatQuestion('<b>x</b> & y'); var q = document.getElementsByClassName('assistant-chat-question'); "
        "[q[q.length - 1].textContent, q[q.length - 1].children.length, document.getElementById('assistant-send').title].join('|')");
    const int streamed = probe.eval("setResponseHtml('new'); document.getElementById('response').textContent + '|' + "
                                    "document.getElementById(currentResponseId).textContent");
    // Enter while the answer runs: a stop, not a question.
    probe.eval("var i = document.getElementById('assistant-query'); i.value = 'ignored'; "
               "i.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true})); 'sent'");
    probe.waitForNavigations(2);
    probe.idle(100);
    probe.eval("hideCursor(); var i = document.getElementById('assistant-query'); i.value = '   '; "
               "document.getElementById('assistant-send').click(); i.value = ' a/b?#% '; "
               "document.getElementById('assistant-send').click(); 'sent'");
    probe.waitForNavigations(3);
    probe.idle(200);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(chooser), ElementsAre("AT-1")) << run.describe();
    EXPECT_EQ(run.getValue(cursorInItem), "b");
    EXPECT_EQ(run.getValue(ended), "assistant-buttons visible|hidden");
    EXPECT_EQ(run.getValue(opened), "assistant-chat-controls|assistant-response task-chat-active");
    EXPECT_EQ(run.getValue(question), "<b>x</b> & y|0|Stop") << "the question is text, never markup";
    EXPECT_EQ(run.getValue(streamed), "pab|new") << "answers go to the new response; the first keeps its content";
    EXPECT_THAT(run.getCodesOfPage(response),
                ElementsAre("ASSISTANT-button-ask", "ASSISTANT-STOP", "ASSISTANT-ASK-a%2Fb%3F%23%25"))
        << run.describe();
}

/// The units two texts share at their start, never half of a character of two units.
std::size_t sharedStart(std::u16string_view before, std::u16string_view now) {
    std::size_t shared = 0;
    while (shared < before.size() && shared < now.size() && before[shared] == now[shared]) ++shared;
    if (shared > 0 && shared < now.size() && now[shared - 1] >= 0xD800 && now[shared - 1] <= 0xDBFF) --shared;
    return shared;
}

/// The HTML without the closing tags at its end, which the page's parser closes.
std::u16string withoutClosingTags(std::u16string html) {
    while (html.ends_with(u'>')) {
        const std::size_t open = html.rfind(u"</");
        if (open == std::u16string::npos || html.find(u'>', open) != html.size() - 1) break;
        html.resize(open);
    }
    return html;
}

/// The HTML with its "John 3:16" links, as the app links the answer's references.
std::u16string linked(std::u16string_view html) {
    const std::u16string_view name = u"John 3:16";
    std::u16string out;
    for (std::size_t at = 0;;) {
        const std::size_t found = html.find(name, at);
        out += html.substr(at, found == std::u16string_view::npos ? std::u16string_view::npos : found - at);
        if (found == std::u16string_view::npos) return out;
        out += std::u16string(u"<a href=\"ASSISTANT-REF-JHN.3.16\">") + std::u16string(name) + u"</a>";
        at = found + name.size();
    }
}

std::string json(std::u16string_view text) { return common::PageEscapes::jsonString(String(text)).toUtf8(); }

/// The page calls of the answer streamed in pieces of the lengths, cycling, as the chat screen
/// makes them (each the lines completed since the one before, and the unfinished end as how
/// much of the end before it keeps and what follows), each with the answer so far formatted
/// whole, or only the last one with it: script arrays of [lines, kept, tail, whole or null],
/// in runs of at most about 64 kB (a script reaches the page as an argument of the probe).
std::vector<std::string> streamedSteps(const std::u16string& answer, const std::vector<std::size_t>& lengths, bool everyStep) {
    common::StreamedAnswerHtml streamed;
    std::size_t sent = 0;
    std::u16string tailBefore;
    std::vector<std::string> runs(1, "[");
    for (std::size_t at = 0, k = 0; at < answer.size(); ++k) {
        const std::size_t length = std::min(lengths[k % lengths.size()], answer.size() - at);
        streamed.append(String(std::u16string_view(answer).substr(at, length)));
        at += length;
        const std::u16string lines = linked(streamed.completeHtmlFrom(sent).view());
        sent = streamed.completeLength();
        const std::u16string tail = withoutClosingTags(linked(streamed.openTailHtml().view()));
        const std::size_t kept = sharedStart(tailBefore, tail);
        tailBefore = tail;
        const bool whole = everyStep || at == answer.size();
        if (runs.back().size() > 64 * 1024) {
            runs.back() += "]";
            runs.emplace_back("[");
        }
        runs.back() += (runs.back().size() > 1 ? ",[" : "[") + json(lines) + "," + std::to_string(kept) + "," +
                       json(std::u16string_view(tail).substr(kept)) + "," +
                       (whole ? json(linked(common::AnswerFormatter::formatMarkdownAsHtml(String(std::u16string_view(answer).substr(0, at))).view()))
                              : std::string("null")) +
                       "]";
    }
    runs.back() += "]";
    return runs;
}

/// A list of the items, every fifth with a nested list, then a paragraph.
std::u16string longList(int items) {
    std::u16string text;
    for (int i = 0; i < items; ++i) {
        text += u"- **John 3:16** item " + std::u16string(String::number(i).view()) + u" of *love*; see John 3:16.\n";
        if (i % 5 == 4) text += u"  - nested John 3:16\n    - deeper\n";
    }
    return text + u"After the list.";
}

TEST_F(AssistantPagesEngineTest, StreamedAnswerExtendedPieceByPieceIsTheAnswerSetWhole) {
    const std::vector<std::u16string> answers = {
        u"# Title\nA paragraph ?\n\n- one\n- two\n  - nested **bold\n  - deeper\n- back\nAfter the list.",
        u"- a\r\n- b\r\n\r\n- c\r\n  - d\r\n\tafter tab\r\n> quote\r---\r\n",
        u"Tom &amp; Jerry &lt;b&gt; <i>raw</i> ## Ἐν ἀρχῇ\n- בְּרֵאשִׁית 🙏🏽\n\n\n*it* **bo**ld\n===\n",
        u"See John 3:16 and **John 3:1**6\n- John 3:16\n  - **John 3:16\n```\ncode line\n```\n- back\n---",
    };
    AssistantDisplayWriter writer(fixture.library, fixture.library->getAssistant());
    PageProbe probe;
    probe.load(writer.getHtmlForAssistantChatPage(nullptr, String(u""), String(u""), true));
    // After each update that brings it, the answer shown (its cursor aside) is the answer so far
    // set whole, with one cursor.
    const std::string check =
        "function(steps, first) { if (first) addChatQuestion('q'); var bad = [];"
        " for (var i = 0; i < steps.length; i++) {"
        "  extendResponseHtml(steps[i][0], steps[i][1], steps[i][2]);"
        "  if (steps[i][3] === null) continue;"
        "  var shown = document.getElementById(currentResponseId).cloneNode(true);"
        "  var cursors = shown.querySelectorAll('#cursor');"
        "  for (var c = 0; c < cursors.length; c++) cursors[c].parentNode.removeChild(cursors[c]);"
        "  var whole = document.createElement('div'); whole.innerHTML = steps[i][3];"
        "  if (shown.innerHTML !== whole.innerHTML || cursors.length !== 1) bad.push(i);"
        " } return bad.length ? 'differs after steps ' + bad.join(',') : 'same'; }";
    std::vector<int> results;
    const auto stream = [&](const std::u16string& answer, const std::vector<std::size_t>& lengths, bool everyStep) {
        const std::vector<std::string> runs = streamedSteps(answer, lengths, everyStep);
        for (std::size_t r = 0; r < runs.size(); ++r) {
            results.push_back(probe.eval("(" + check + ")(" + runs[r] + (r == 0 ? ", true)" : ", false)")));
        }
    };
    for (const auto& answer : answers) {
        for (const auto& lengths : std::vector<std::vector<std::size_t>>{{1}, {2, 7, 3}, {answer.size() / 2, answer.size()}}) {
            stream(answer, lengths, true);
        }
    }
    // A long list, one unit at a time: the whole compared once, at its end.
    const std::u16string list = longList(120);
    stream(list, {1}, false);
    stream(list, {5, 1, 9}, false);
    PageProbeRun run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    for (const int result : results) EXPECT_EQ(run.getValue(result), "same") << run.describe();
}

// The last update may carry the answer's end: the page then is as after the update and the end
// called alone (the footer shown after a whole answer, only the cursor hidden after a failure).
TEST_F(AssistantPagesEngineTest, AnEndCarriedByTheLastUpdateIsTheEndCalledAlone) {
    AssistantDisplayWriter writer(fixture.library, fixture.library->getAssistant());
    const String page = writer.getHtmlForAssistantChatPage(nullptr, String(u""), String(u""), true);
    const std::string update = "addChatQuestion('q'); extendResponseHtml(\"<div class='assistant-response-p'>a</div>\", 0, "
                               "\"<ul class='assistant-response-ul'><li class='assistant-response-li'>b</li></ul>\"";
    // The page as the reader has it; a response's id is made of the time it was added.
    const std::string shown = "document.body.innerHTML.replace(/response-[0-9]+/g, 'response-n')";
    struct Result {
        int carried, alone, none;
    };
    std::vector<Result> results;
    PageProbe probe;
    for (const std::string& end : {std::string("done"), std::string("failed")}) {
        const std::string call = end == "done" ? "showFooter();" : "hideCursor();";
        Result result{};
        probe.load(page);
        result.carried = probe.eval(update + ", '" + end + "'); " + shown);
        probe.load(page);
        result.alone = probe.eval(update + "); " + call + " " + shown);
        probe.load(page);
        result.none = probe.eval(update + "); " + shown);
        results.push_back(result);
    }
    PageProbeRun run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    for (const Result& result : results) {
        EXPECT_EQ(run.getValue(result.carried), run.getValue(result.alone));
        EXPECT_NE(run.getValue(result.carried), run.getValue(result.none)) << "the end changes the page";
    }
}

} // namespace
} // namespace rizezivor
