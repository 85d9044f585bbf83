#include "interfaces/Utils.h"

#include "interfaces/AppDelegate.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/ScriptDigest.h"
#include "platform/web/WebView.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <iostream>
#include <memory>

namespace app {

namespace {

/// Shared by the page's answer and the timeout, whichever comes first; the other finds it done.
struct PendingEvaluation {
    bool done = false;
    platform::MainQueue::TaskId timeout = 0;
    Utils::ScriptOutcomeHandler completion;
};

Utils::ScriptOutcome outcomeOf(const platform::ScriptResult& result) {
    Utils::ScriptOutcome outcome;
    if (!result.ok()) {
        outcome.status = Utils::ScriptOutcome::Status::Failed;
        return outcome;
    }
    if (!result.json) {
        outcome.status = Utils::ScriptOutcome::Status::NoValue;
        return outcome;
    }
    platform::JsonValueReader::Result read = platform::JsonValueReader::read(*result.json);
    if (!read.ok) {
        outcome.status = Utils::ScriptOutcome::Status::Failed;
        return outcome;
    }
    outcome.value = std::move(read.value);
    outcome.status = outcome.value ? Utils::ScriptOutcome::Status::Value : Utils::ScriptOutcome::Status::NoValue;
    return outcome;
}

}  // namespace

void Utils::evaluateJavaScript(const common::String& script, platform::WebView* webView,
                               ScriptOutcomeHandler completion) {
    if (!completion) completion = [](const ScriptOutcome&) {};
    if (webView == nullptr) {
        platform::mainQueue().post([completion] { completion(ScriptOutcome{}); });
        return;
    }
    auto pending = std::make_shared<PendingEvaluation>();
    pending->completion = std::move(completion);
    pending->timeout = platform::mainQueue().postDelayed(std::chrono::milliseconds(SCRIPT_TIMEOUT_MS), [pending] {
        if (pending->done) return;
        pending->done = true;
        KAV_LOG_INFO("Utils: evaluateJavaScript Didn't complete prior to failure time");
        ScriptOutcome outcome;
        outcome.status = ScriptOutcome::Status::TimedOut;
        pending->completion(outcome);
    });
    webView->evaluateScript(script, [pending](const platform::ScriptResult& result) {
        if (pending->done) return;  // answered after the timeout: dropped
        pending->done = true;
        platform::mainQueue().cancel(pending->timeout);
        if (!result.ok()) KAV_LOG_INFO("Utils: evaluateJavaScript error: " + result.error->toUtf8());
        pending->completion(outcomeOf(result));
    });
}

void Utils::playJavaScript(const common::String& script, platform::WebView* webView) {
    if (webView == nullptr) return;
    webView->evaluateScript(script, [script](const platform::ScriptResult& result) {
        if (result.ok()) return;
        KAV_LOG_ERROR("JavaScript evaluation error: " + result.error->toUtf8());
        KAV_LOG_ERROR("Script: " + platform::scriptDigest(script));
        if (result.json) KAV_LOG_ERROR("JavaScript result (on error): " + platform::scriptDigest(*result.json));
    });
}

void Utils::lockOrientation(unsigned mask) {
    auto* delegate = dynamic_cast<AppDelegate*>(platform::Application::shared().delegate().get());
    if (delegate) delegate->setOrientationLock(mask);
}

void Utils::lockOrientation(unsigned mask, std::optional<InterfaceOrientation>) { lockOrientation(mask); }

std::optional<platform::ValueDictionary> Utils::convertToDictionary(const common::String& text) {
    if (text.isNull()) return std::nullopt;
    platform::JsonValueReader::Result read = platform::JsonValueReader::read(text);
    if (!read.ok) {
        std::cout << read.error << std::endl;
        return std::nullopt;
    }
    if (!read.value || !read.value->dictionary()) return std::nullopt;
    return *read.value->dictionary();
}

std::optional<platform::Value> Utils::getSetting(const common::String& key) {
    return platform::standardUserDefaults().get(key);
}

common::String Utils::getSettingString(const common::String& key, const common::String& defaultValue) {
    std::optional<platform::Value> stored = getSetting(key);
    std::optional<common::String> text = stored ? stored->text() : std::nullopt;
    return text ? *text : defaultValue;
}

void Utils::setSetting(const common::String& key, const platform::Value& value) {
    platform::standardUserDefaults().set(key, value);
}

void Utils::setDefault(const common::String& key, const common::String& defaultValue) {
    if (!getSetting(key)) setSetting(key, platform::Value(defaultValue));
}

common::String Utils::stripAllExceptDigitsAndHyphens(const common::String& text) {
    common::String kept(u"");
    if (text.isNull() || text.isEmpty()) return kept;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> graphemes(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) return kept;
    icu::UnicodeString unicode(false, text.data(), text.length());
    graphemes->setText(unicode);
    int32_t start = graphemes->first();
    for (int32_t end = graphemes->next(); end != icu::BreakIterator::DONE; start = end, end = graphemes->next()) {
        char16_t c = text[start];
        if (end - start == 1 && ((c >= u'0' && c <= u'9') || c == u'-')) kept.append(c);
    }
    return kept;
}

}  // namespace app
