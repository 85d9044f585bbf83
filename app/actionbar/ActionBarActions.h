#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <optional>

namespace app {

/// The actions of the selection action bar, in declaration order. Each has a text value;
/// two actions are equal when their texts are, and they hash by their texts.
enum class ActionBarActions {
    play,
    playRepeat,
    verseOnImage,
    highlight,
    note,
    bookmark,
    copy,
    share,
    more,
    askAssistant,
    compareVersions,
};

/// "play", "repeat", "verseOnText", "highlight", "note", "bookmark", "copy", "share", "more",
/// "askAssistant", "compareVersions".
common::String actionBarActionText(ActionBarActions action);
/// The action of exactly that text; none for any other.
std::optional<ActionBarActions> actionBarActionFromText(const common::String& text);

struct ActionBarActionsHash {
    std::size_t operator()(ActionBarActions action) const;
};

}  // namespace app
