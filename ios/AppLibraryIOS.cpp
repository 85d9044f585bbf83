/*
 * Adapts the shared library to this platform: it supplies the version name, lists the reasons for
 * asking to send notifications, checks the form of an email address and decides whether two panes
 * share one border. The class keeps no data of its own; apart from the static email check, its
 * methods read the inherited configuration and library at each call, so a changed setting shows in
 * the next answer.
 */
#include "ios/AppLibraryIOS.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/Values.h"
#include "common/config/CommonStringId.h"
#include "common/features/CommonFeatureName.h"
#include "common/services/FirebaseConfig.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/config/LayoutMode.h"

#include <algorithm>

namespace ios {

namespace {

const common::String kVersionName(u"version-name");

// The characters a regular expression's "." does not match.
bool isLineBreak(char16_t ch) {
    // Each of these is a single UTF-16 unit, so testing the text unit by unit cannot miss one.
    return ch == u'\n' || ch == u'\v' || ch == u'\f' || ch == u'\r' || ch == u'\u0085' || ch == u'\u2028' ||
           ch == u'\u2029';
}

bool isBorderDisplayedAt(rizezivor::AppLibrary& library, const rizezivor::BookChapter& position) {
    return library.isBorderDisplayed(position.getBook().get(), position.getChapter().get());
}

} // namespace

AppLibraryIOS::AppLibraryIOS(common::TomewrightProgram edition) : rizezivor::AppLibrary(edition) {}

common::String AppLibraryIOS::getVariableValue(const common::String& name) {
    // Tested before the base class is asked, so this value wins over one the library may hold
    // under the same name. A missing version name becomes "", not null.
    if (name == kVersionName) return common::StringUtils::nullToEmpty(getIpaVersionName());
    return rizezivor::AppLibrary::getVariableValue(name);
}

// The reasons come in a fixed order, each at most once, and the list is empty when none applies.
common::StringList AppLibraryIOS::getNotificationReasons() {
    using rizezivor::RizezivorFeatureName;
    using rizezivor::RizezivorStringId;
    common::StringList reasons;
    common::AppConfig& config = getAppConfig();
    if (config.hasFeature(RizezivorFeatureName::VERSE_OF_THE_DAY) && getConfig().isQelmo()) {
        reasons.push_back(RizezivorStringId::NOTIFICATION_REASON_VERSE_OF_THE_DAY);
    }
    // One condition with "or" keeps the reason single when a publication has both the feature and
    // a plan.
    if (config.hasFeature(RizezivorFeatureName::DAILY_REMINDER) || hasPlan()) {
        reasons.push_back(RizezivorStringId::NOTIFICATION_REASON_DAILY_REMINDERS);
    }
    if (config.getFirebaseConfig().isUsingFirebaseMessaging()) {
        reasons.push_back(common::CommonStringId::NOTIFICATION_REASON_PUSH_NOTIFICATIONS);
    }
    return reasons;
}

bool AppLibraryIOS::isValidEmailAddress(const common::String& text) {
    const std::u16string_view view = text.view();
    if (std::any_of(view.begin(), view.end(), isLineBreak)) return false;
    // The first "@" that has a character before it (that character may be an "@" too).
    const std::size_t at = view.find(u'@', 1);
    // Also the way out for an empty or one-character text, where a search from index 1 finds
    // nothing.
    if (at == std::u16string_view::npos) return false;
    const std::size_t lastDot = view.rfind(u'.');
    // The distance also rejects a last dot that stands before the "@": in "a.b@c" the dot is at 1
    // and the "@" at 3.
    if (lastDot == std::u16string_view::npos || lastDot < at + 2) return false;
    // Rejects a text that ends in its dot: "a@b." gives 3 + 1, which is not below the size 4.
    return lastDot + 1 < view.size();
}

bool AppLibraryIOS::hasSingleBorderSurroundingTwoPanes(const rizezivor::BookChapter& position1,
                                                       const rizezivor::BookChapter& position2) {
    rizezivor::Config& config = getConfig();
    if (!config.hasBorderImages() || config.getLayoutMode() != rizezivor::LayoutMode::TWO_PANE) return false;
    // Both positions must show a border; when only one does, there is no shared frame.
    if (!isBorderDisplayedAt(*this, position1) || !isBorderDisplayedAt(*this, position2)) return false;
    if (!config.hasFeature(common::CommonFeatureName::SHOW_SINGLE_BORDER_AROUND_TWO_PANES)) return false;
    // The default of true means that a border setting that was never stored counts as switched on.
    return config.getRuntimeValues().getBoolean(common::AppConfig::BORDER_ENABLED, true);
}

} // namespace ios
