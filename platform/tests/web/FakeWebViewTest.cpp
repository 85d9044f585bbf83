#include "platform/web/FakeWebView.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FakeWebViewTest, PlaysThePageForTheScreenUnderTest) {
    FakeWebView view;
    int finished = 0;
    view.setLoadFinished([&] { ++finished; });
    view.loadHtml(u"<p/>", u"file:///a/");
    view.finishLoad();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(view.currentUrl(), u"file:///a/");

    std::vector<common::String> received;
    view.addMessageHandler(u"note", [&](const common::String& json) {
        received.push_back(json);
        view.removeMessageHandler(u"note");  // a handler may remove itself
    });
    EXPECT_TRUE(view.postMessage(u"note", u"{\"a\":1}"));
    EXPECT_FALSE(view.postMessage(u"note", u"2"));
    EXPECT_EQ(received, std::vector<common::String>{u"{\"a\":1}"});

    EXPECT_EQ(view.navigate({u"x-w://F-1", true, true}), NavigationDecision::Allow);
    view.setPolicyHandler([](const NavigationRequest& r) {
        return r.url.startsWith(u"x-w://") ? NavigationDecision::Cancel : NavigationDecision::Allow;
    });
    EXPECT_EQ(view.navigate({u"x-w://F-1", true, true}), NavigationDecision::Cancel);

    std::vector<common::String> answers;
    view.evaluateScript(u"first()", [&](const ScriptResult& r) { answers.push_back(*r.json); });
    view.callFunction(u"second", u"[1]", [&](const ScriptResult& r) { answers.push_back(*r.json); });
    view.evaluateScript(u"noCompletion()");
    EXPECT_EQ(view.unansweredCount(), 3u);
    EXPECT_TRUE(view.answerNextScript({common::String(u"1"), std::nullopt}));
    EXPECT_TRUE(view.answerNextScript({common::String(u"2"), std::nullopt}));
    EXPECT_TRUE(view.answerNextScript({}));
    EXPECT_FALSE(view.answerNextScript({}));
    EXPECT_EQ(answers, (std::vector<common::String>{u"1", u"2"}));
    EXPECT_EQ(view.calls()[0].jsonArguments, u"[1]");
}

}  // namespace
}  // namespace platform
