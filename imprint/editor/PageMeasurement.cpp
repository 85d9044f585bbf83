/*
 * Turns an asynchronous script evaluation into a blocking call by running GLib's default main
 * context until the completion fills a shared slot or the deadline passes. An answer that parses
 * as a finite number replaces the kept value; the other endings record their outcome and return
 * the earlier one.
 */
#include "imprint/editor/PageMeasurement.h"

#include "platform/web/WebView.h"

#include "common/lang/Log.h"

#include <glib.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace imprint {

namespace {

// The number must span the whole JSON text: 12.5 is accepted, while "12px" or a quoted number
// leaves characters unread and gives nothing.
std::optional<double> numberOf(const platform::ScriptResult& result) {
    if (!result.ok() || !result.json) return std::nullopt;
    const std::string text = result.json->toUtf8();
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

PageMeasurement::PageMeasurement(common::String script, double initial, std::chrono::milliseconds limit)
    : mScript(std::move(script)), mLastGood(initial), mLimit(limit) {}

double PageMeasurement::measure(platform::WebView& view) {
    // The loop below dispatches other sources, whose handlers can call in here again before the
    // first call returns.
    if (mWaiting) {
        mOutcome = Outcome::reentered;
        return mLastGood;
    }
    mWaiting = true;
    // Shared with the completion, which may come after this wait has given up.
    auto answer = std::make_shared<std::optional<platform::ScriptResult>>();
    view.evaluateScript(mScript, [answer](const platform::ScriptResult& result) { *answer = result; });
    // GLib's monotonic clock counts microseconds, so 3000 ms becomes 3,000,000.
    const gint64 deadline = g_get_monotonic_time() + static_cast<gint64>(mLimit.count()) * 1000;
    // A timer wakes the loop so the deadline is seen even when nothing else happens.
    const guint tick = g_timeout_add(20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!answer->has_value() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
    mWaiting = false;
    // The slot decides, not the clock, so an answer delivered by the last iteration still counts.
    if (!answer->has_value()) {
        mOutcome = Outcome::timedOut;
        KAV_LOG_INFO("IMR: evaluateJavaScript Didn't complete prior to failure time");
        return mLastGood;
    }
    const auto value = numberOf(**answer);
    if (!value) {
        mOutcome = Outcome::failed;
        return mLastGood;
    }
    mOutcome = Outcome::answered;
    mLastGood = *value;
    return mLastGood;
}

}  // namespace imprint
