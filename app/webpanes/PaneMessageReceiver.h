#pragma once

#include "common/text/String.h"
#include "interfaces/KeyedLink.h"

#include <cstdint>

namespace app {

/// What a web pane does with the checked messages of its page (see PaneMessageBridge). Every
/// value arrives already typed and range-checked. Main thread only.
class PaneMessageReceiver {
public:
    virtual ~PaneMessageReceiver() = default;

    virtual void addVersePosition(const common::String& id, std::int32_t yTop) = 0;
    virtual void addSectionHeadingPosition(const common::String& id, std::int32_t yTop) = 0;
    virtual void finishedUpdatingVersePositions() = 0;
    virtual void returnElementBottom(std::int32_t y) = 0;
    virtual void addSelectedText(const common::String& id) = 0;
    virtual void removeSelectedText(const common::String& id) = 0;
    /// The keyboard's context-menu keys on the page ("verseActions"): the verse with the keyboard.
    virtual void verseActionsAsked(const common::String& id) = 0;
    /// A link activated without a pointer ("linkKeyed"), before its own action arrives.
    virtual void linkKeyed(const KeyedLink& link) = 0;
    /// The page's back button ("backButtonClicked").
    virtual void homeButtonPressed() = 0;
    /// The page's wish for the screen's orientation ("reportBookProperties").
    virtual void setOrientation(bool isLandscape, bool canRotate) = 0;
};

}  // namespace app
