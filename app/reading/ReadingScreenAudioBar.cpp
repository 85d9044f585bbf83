#include "reading/ReadingScreenAudioBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

// X key symbols (GDK's key values).
constexpr unsigned kKeySpace = 0x20;
constexpr unsigned kKeyLeft = 0xff51;
constexpr unsigned kKeyRight = 0xff53;
constexpr unsigned kKeyBracketLeft = 0x5b;
constexpr unsigned kKeyBracketRight = 0x5d;

bool audioKeyLetter(unsigned keyval, char lower) {
    return keyval == static_cast<unsigned>(lower) || keyval == static_cast<unsigned>(lower - 'a' + 'A');
}

}  // namespace

std::optional<ReadingScreenAudioBar::Action> ReadingScreenAudioBar::actionForKey(unsigned keyval, bool control,
                                                                                  bool shift, bool alt) {
    if (!control || alt) return std::nullopt;
    if (shift) {
        if (audioKeyLetter(keyval, 't')) return Action::Timer;
        if (keyval == kKeyLeft) return Action::Back10;
        if (keyval == kKeyRight) return Action::Forward10;
        return std::nullopt;
    }
    switch (keyval) {
        case kKeySpace:
            return Action::PlayPause;
        case kKeyLeft:
            return Action::PreviousSection;
        case kKeyRight:
            return Action::NextSection;
        case kKeyBracketLeft:
            return Action::Slower;
        case kKeyBracketRight:
            return Action::Faster;
        default:
            break;
    }
    if (audioKeyLetter(keyval, 'r')) return Action::Repeat;
    return std::nullopt;
}

std::int64_t ReadingScreenAudioBar::sliderSecond(std::int64_t totalSeconds, float fraction) {
    return static_cast<std::int64_t>(static_cast<float>(totalSeconds) * fraction);
}

std::int64_t ReadingScreenAudioBar::skipTarget(std::int64_t totalSeconds, float fraction, bool forward) {
    const std::int64_t from = sliderSecond(totalSeconds, fraction);
    if (forward) return from + 10;
    return from >= 10 ? from - 10 : 0;
}

const std::vector<float>& ReadingScreenAudioBar::speeds() {
    static const std::vector<float> offered{0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f};
    return offered;
}

float ReadingScreenAudioBar::stepSpeed(float current, int steps) {
    const auto& offered = speeds();
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < offered.size(); ++i) {
        if (std::fabs(offered[i] - current) < std::fabs(offered[nearest] - current)) nearest = i;
    }
    const long target = std::clamp<long>(static_cast<long>(nearest) + steps, 0, static_cast<long>(offered.size()) - 1);
    return offered[static_cast<std::size_t>(target)];
}

common::String ReadingScreenAudioBar::speedText(float speed) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(speed));
    return common::String::fromUtf8(text) + u"\u00d7";
}

common::String ReadingScreenAudioBar::name(Action action) {
    const std::u16string tip(tooltip(action).view());
    const std::size_t end = std::min(tip.find(u" ("), tip.find(u':'));
    return common::String(tip.substr(0, end));
}

common::String ReadingScreenAudioBar::tooltip(Action action) {
    switch (action) {
        case Action::PlayPause:
            return u"Play or pause (Ctrl+Space)";
        case Action::PreviousSection:
            return u"Previous section (Ctrl+Left)";
        case Action::NextSection:
            return u"Next section (Ctrl+Right)";
        case Action::Repeat:
            return u"Repeat: continue, stop, page, selection (Ctrl+R)";
        case Action::Slower:
            return u"Slower (Ctrl+[)";
        case Action::Faster:
            return u"Speed: faster (Ctrl+]), slower (Ctrl+[)";
        case Action::Timer:
            return u"Sleep timer: off, 1 to 40 minutes (Ctrl+Shift+T)";
        case Action::Back10:
            return u"10 seconds back (Ctrl+Shift+Left)";
        case Action::Forward10:
            return u"10 seconds forward (Ctrl+Shift+Right)";
    }
    return u"";
}

}  // namespace app
