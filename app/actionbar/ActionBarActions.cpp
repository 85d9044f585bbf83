/*
 * Turns action bar actions into their texts and back through one table indexed by the enum's
 * value, and hashes an action by its text.
 */
#include "actionbar/ActionBarActions.h"

#include <functional>

namespace app {

namespace {

// The order must follow ActionBarActions: playRepeat has the value 1 and gives "repeat",
// verseOnImage has 2 and gives "verseOnText". An action added to the enum needs its text at the
// same position.
constexpr const char16_t* kActionBarActionTexts[] = {u"play",     u"repeat", u"verseOnText",  u"highlight",
                                                     u"note",     u"bookmark", u"copy",       u"share",
                                                     u"more",     u"askAssistant", u"compareVersions"};
constexpr int kActionBarActionCount = static_cast<int>(sizeof(kActionBarActionTexts) / sizeof(kActionBarActionTexts[0]));

}  // namespace

common::String actionBarActionText(ActionBarActions action) {
    return common::String(kActionBarActionTexts[static_cast<int>(action)]);
}

std::optional<ActionBarActions> actionBarActionFromText(const common::String& text) {
    // A null text names no action and is turned away before the comparisons.
    if (text.isNull()) return std::nullopt;
    for (int i = 0; i < kActionBarActionCount; ++i) {
        if (text == kActionBarActionTexts[i]) return static_cast<ActionBarActions>(i);
    }
    return std::nullopt;
}

std::size_t ActionBarActionsHash::operator()(ActionBarActions action) const {
    return std::hash<common::String>()(actionBarActionText(action));
}

}  // namespace app
