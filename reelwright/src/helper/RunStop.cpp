/*
 * Turns a failure into an exception; the two helpers differ only in the kind they set, which tells
 * the catcher what to print.
 */
#include "reelwright/src/helper/RunStop.h"

namespace reelwright::helper {

RunStop::RunStop(Kind kind, const common::String& text)
    : std::runtime_error(text.toUtf8()), mKind(kind), mText(text) {}

void check(const common::String& error) {
    throw RunStop(RunStop::Kind::Checked, error);
}

void stop(const common::String& logText) {
    throw RunStop(RunStop::Kind::LogOnly, logText);
}

} // namespace reelwright::helper
