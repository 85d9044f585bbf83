#include "interfaces/AppDelegate.h"
#include "../support/LogLines.h"
#include "interfaces/Utils.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/web/FakeWebView.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Status = Utils::ScriptOutcome::Status;

class UtilsScriptTest : public testing::Test {
protected:
    void SetUp() override { platform::setMainQueue(&queue); }
    void TearDown() override { platform::setMainQueue(nullptr); }

    /// Starts an evaluation whose outcomes land in `outcomes`.
    void evaluate(const common::String& script, platform::WebView* webView) {
        // Outcomes are appended, not overwritten, so a completion that ran twice would show as a
        // size of 2.
        Utils::evaluateJavaScript(script, webView, [this](const Utils::ScriptOutcome& outcome) { outcomes.push_back(outcome); });
    }

    platform::ManualMainQueue queue;
    platform::FakeWebView view;
    std::vector<Utils::ScriptOutcome> outcomes;
};

TEST_F(UtilsScriptTest, EvaluationHandsTheResultToTheCompletionOnce) {
    struct Case {
        platform::ScriptResult result;
        Status status;
    };
    // The error is decisive first, then the JSON: an error or unreadable JSON is Failed, a JSON
    // null or no result at all is NoValue, and whatever else parses is Value.
    const Case cases[] = {
        {{common::String(u"\"text\""), std::nullopt}, Status::Value},
        {{common::String(u"0"), std::nullopt}, Status::Value},  // a real 0 is a value, not a failure
        {{common::String(u"null"), std::nullopt}, Status::NoValue},
        {{std::nullopt, std::nullopt}, Status::NoValue},  // undefined
        {{std::nullopt, common::String(u"ReferenceError: x")}, Status::Failed},
        {{common::String(u"{broken"), std::nullopt}, Status::Failed},
    };
    for (const Case& c : cases) {
        outcomes.clear();
        evaluate(u"f()", &view);
        EXPECT_TRUE(outcomes.empty()) << "nothing waits for the page";
        ASSERT_TRUE(view.answerNextScript(c.result));
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0].status, c.status) << (c.result.json ? *c.result.json : common::String(u"(none)"));
        // One millisecond past the limit is enough to fire a timeout that was left pending, which
        // would add a second outcome.
        queue.advance(std::chrono::milliseconds(Utils::SCRIPT_TIMEOUT_MS + 1));
        EXPECT_EQ(outcomes.size(), 1u) << "the timeout is cancelled once answered";
    }
    outcomes.clear();
    evaluate(u"f()", &view);
    view.answerNextScript({common::String(u"\"Gen 1:1\""), std::nullopt});
    ASSERT_EQ(outcomes.size(), 1u);
    // The completion gets the parsed value: the nine characters of JSON, quotes included, come
    // back as the seven of the text.
    EXPECT_EQ(outcomes[0].value->text(), common::String(u"Gen 1:1"));
}

TEST_F(UtilsScriptTest, ASilentPageTimesOutOnceAndItsLateAnswerIsDropped) {
    LogLines log;
    evaluate(u"never()", &view);
    // The two steps straddle the limit: first one millisecond short of it, then, 2 ms later, one
    // past it.
    queue.advance(std::chrono::milliseconds(Utils::SCRIPT_TIMEOUT_MS - 1));
    EXPECT_TRUE(outcomes.empty());
    queue.advance(std::chrono::milliseconds(2));
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].status, Status::TimedOut);
    // The fake still holds the unanswered script, so this delivers an answer after the timeout has
    // already completed the evaluation.
    view.answerNextScript({common::String(u"1"), std::nullopt});
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(log.count("Utils: evaluateJavaScript Didn't complete prior to failure time"), 1);
}

TEST_F(UtilsScriptTest, WithoutAWebViewTheOutcomeIsAFailureLater) {
    evaluate(u"f()", nullptr);
    // Even this immediate failure goes through the main queue, so a completion does not run inside
    // the call that started it.
    EXPECT_TRUE(outcomes.empty());
    queue.runPending();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].status, Status::Failed);
}

TEST_F(UtilsScriptTest, FailingScriptsAreLoggedByLengthAndHashNeverByText) {
    for (int length : {2048, 2049, 10}) {
        LogLines log;
        std::u16string secret(static_cast<std::size_t>(length), u'n');
        // Replacing six characters with six keeps the length: for 10 the script is "SECRETnnnn".
        // The marker is at the front, so logging even a shortened script would be caught below.
        secret.replace(0, 6, u"SECRET");
        Utils::playJavaScript(common::String(secret), &view);
        // The answer carries both a result and an error, so that the result's own log line is
        // produced and checked too.
        view.answerNextScript({common::String(u"\"SECRET result\""), common::String(u"SyntaxError: bad")});
        ASSERT_EQ(log.lines.size(), 3u);
        EXPECT_TRUE(log.lines[0].ends_with("JavaScript evaluation error: SyntaxError: bad"));
        EXPECT_NE(log.lines[1].find("Script: length " + std::to_string(length) + ", hash "), std::string::npos);
        // The length counts the JSON text: 13 characters of content plus two quotes make 15.
        EXPECT_NE(log.lines[2].find("JavaScript result (on error): length 15, hash "), std::string::npos);
        for (const std::string& line : log.lines) EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
    }
    LogLines log;
    Utils::playJavaScript(u"ok()", &view);
    view.answerNextScript({common::String(u"1"), std::nullopt});
    Utils::playJavaScript(u"ok()", nullptr);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(view.scripts().size(), 4u);  // three failing, one fine; none without a view
}

TEST(UtilsJsonTest, OnlyATopLevelObjectBecomesADictionary) {
    std::optional<platform::ValueDictionary> dictionary = Utils::convertToDictionary(u"{\"a\": 1, \"b\": [true, \"x\"]}");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->at(u"a").integer(), 1);
    ASSERT_TRUE(dictionary->at(u"b").list());
    EXPECT_EQ(dictionary->at(u"b").list()->at(0).boolean(), true);

    // Captured output tells two refusals apart: valid JSON that is no object is refused silently,
    // while text that cannot be parsed is reported.
    testing::internal::CaptureStdout();
    for (const char16_t* text : {u"[1, 2]", u"5", u"\"text\"", u"null"}) EXPECT_FALSE(Utils::convertToDictionary(text));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "valid JSON of another kind prints nothing";

    testing::internal::CaptureStdout();
    EXPECT_FALSE(Utils::convertToDictionary(u"{\"a\": 1"));
    EXPECT_FALSE(Utils::convertToDictionary(nullptr));
    // The output is read after both calls, so this shows that a message was printed but not which
    // call printed it.
    EXPECT_NE(testing::internal::GetCapturedStdout().find("unexpected end of text"), std::string::npos);
}

class UtilsSettingsTest : public testing::Test {
protected:
    void SetUp() override { platform::setStandardUserDefaults(&defaults); }
    void TearDown() override { platform::setStandardUserDefaults(nullptr); }
    platform::MemoryUserDefaults defaults;
};

TEST_F(UtilsSettingsTest, SettingsReadWriteAndDefaults) {
    EXPECT_FALSE(Utils::getSetting(u"k"));
    EXPECT_EQ(Utils::getSettingString(u"k", u"fallback"), u"fallback");
    Utils::setSetting(u"k", platform::Value(u"stored"));
    EXPECT_EQ(Utils::getSettingString(u"k", u"fallback"), u"stored");

    Utils::setSetting(u"flag", platform::Value(true));
    // A default is written only where nothing is stored. The key already holds a Boolean, so the
    // text does not replace it even though the types differ.
    Utils::setDefault(u"flag", u"false");
    EXPECT_EQ(defaults.get(u"flag"), platform::Value(true)) << "a stored Boolean stays";
    EXPECT_EQ(Utils::getSettingString(u"flag", u"d"), u"d") << "not a text: the default";

    Utils::setDefault(u"new", u"first");
    Utils::setDefault(u"new", u"second");
    EXPECT_EQ(defaults.get(u"new"), platform::Value(u"first"));
}

TEST(UtilsTextTest, StripAllExceptDigitsAndHyphens) {
    struct Case {
        const char16_t* text;
        const char16_t* kept;
    };
    // Only ASCII digits and the hyphen-minus survive, and their order is kept: "v. 10-12b" loses
    // its letters, full stop and space. In the combining-mark row the escape takes exactly four
    // hex digits, so the text is 1, U+0303 and then a separate 2.
    const Case cases[] = {
        {u"9", u"9"},
        {u"v. 10-12b", u"10-12"},
        {u"12a", u"12"},
        {u"3-4", u"3-4"},
        {u"", u""},
        {u"\u0661\u0662 \uFF13", u""},      // digits of other scripts
        {u"1\u03032", u"2"},                // a digit with a combining mark is dropped
        {u"\u2013 5 \u2212 6", u"56"},      // en dash and minus sign are not hyphen-minus
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::stripAllExceptDigitsAndHyphens(c.text), common::String(c.kept)) << common::String(c.text);
    }
}

// A delegate of another type, which offers no orientation lock to set.
class NotTheAppsDelegate : public platform::ApplicationDelegate {};

TEST(UtilsOrientationTest, LockingReachesOnlyTheAppsDelegate) {
    auto delegate = std::make_shared<AppDelegate>();
    platform::Application::shared().setDelegate(delegate);
    // The same 30 comes back below after locking with OrientationAll, so a new delegate starts
    // with no restriction.
    EXPECT_EQ(delegate->supportedInterfaceOrientations(), 30u);
    Utils::lockOrientation(OrientationPortrait);
    EXPECT_EQ(delegate->supportedInterfaceOrientations(), unsigned(OrientationPortrait));
    Utils::lockOrientation(OrientationAll, InterfaceOrientation::Portrait);
    EXPECT_EQ(delegate->orientationLock(), 30u);

    platform::Application::shared().setDelegate(std::make_shared<NotTheAppsDelegate>());
    Utils::lockOrientation(OrientationLandscapeLeft, InterfaceOrientation::LandscapeLeft);  // nothing to set, no failure
    // The first delegate is still alive here but no longer installed; its unchanged lock shows
    // that the call went through the installed one only.
    EXPECT_EQ(delegate->orientationLock(), 30u);
    platform::Application::shared().setDelegate(nullptr);
}

}  // namespace
}  // namespace app
