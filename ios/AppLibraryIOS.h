#pragma once

#include "common/build/TomewrightProgram.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/BookChapter.h"

namespace ios {

/// The platform's library root object: the scripture library with this platform's version
/// name, its own notification reasons, and two questions only the app asks. Made once per
/// app through common::create<AppLibraryIOS>(edition).
class AppLibraryIOS : public rizezivor::AppLibrary {
public:
    explicit AppLibraryIOS(common::TomewrightProgram edition);

    /// "version-name" gives this platform build's version name (getIpaVersionName); every
    /// other variable the library's own answer.
    common::String getVariableValue(const common::String& name) override;

    /// The library's reasons, except that a publication with a reading plan gives the
    /// daily-reminders reason even without the feature "daily-reminder".
    common::StringList getNotificationReasons() override;

    /// True for a text of the form local@domain.tld. The rule, checked without a regular
    /// expression so that no input can make it slow:
    /// - the text holds no line break (LF, VT, FF, CR, NEL, LS, PS);
    /// - it holds an "@" after its first character;
    /// - its last "." stands at least two characters after the first such "@" (so the part after
    ///   the "@" has a character before its dot groups) and is not its last character.
    /// For texts without line breaks this accepts exactly what ^.+@.+(\.[^\.]+)+$ matches
    /// as a whole.
    static bool isValidEmailAddress(const common::String& text);

    /// True when one border is drawn around both panes: border images exist, the layout is
    /// two panes, the border shows for both positions, the feature
    /// "show-single-border-two-panes" is on and the run-time value "border-enabled" is not
    /// false.
    bool hasSingleBorderSurroundingTwoPanes(const rizezivor::BookChapter& position1,
                                            const rizezivor::BookChapter& position2);
};

} // namespace ios
