// The assistant pages' scripts in the web engine: link codes of taps and of the follow-up
// input (Enter while an answer runs stops it; the question is encoded so that the code has no
// "/"), the cursor in the last list item, the end of an answer, and a question added as text.
#include "common/tests/writer/engine/EngineTestBase.h"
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

} // namespace
} // namespace rizezivor
