#pragma once

#include "common/access/SecurityDatabasePath.h"
#include "common/access/SecurityMode.h"
#include "common/access/UserDetailFields.h"
#include "common/config/SkipAction.h"
#include "common/config/TranslationMappings.h"
#include "common/config/style/Styles.h"
#include "common/features/Features.h"
#include "common/text/String.h"

#include <array>
#include <optional>
#include <string_view>

namespace common {

/// The access settings of one app: the access mode and the named features of the access
/// step (calculator code, game access sequence, relock, skip rules, users database path).
/// The app configuration makes one and hands it out.
class Security {
public:
    // Feature names.
    /// File name of the picture at the top of the access pages.
    static const String TOP_IMAGE;
    static const String FEATURE_REQUIRE_INTERNET;
    static const String FEATURE_CALCULATOR_CODE;
    static const String FEATURE_GAME_ACCESS_SEQUENCE;
    static const String FEATURE_RELOCK_ON_BACKGROUND;
    static const String FEATURE_REGISTER_ALLOW_SKIP;
    /// A SkipAction text.
    static const String FEATURE_REGISTER_SKIP_ACTION;
    /// Days after a skip before the registration form is shown again.
    static const String FEATURE_REGISTER_SKIP_NUM_DAYS;
    /// A SecurityDatabasePath text.
    static const String FEATURE_USERS_DATABASE_PATH;

    // String ids of the access pages' messages.
    static const String MESSAGE_ACCESS_ADD_USER_TITLE;
    static const String MESSAGE_ACCESS_ADD_USER_MESSAGE_TOP;
    static const String MESSAGE_ACCESS_ADD_USER_MESSAGE_BOTTOM;
    static const String MESSAGE_ACCESS_REGISTRATION_COMPLETED_TITLE;
    static const String MESSAGE_ACCESS_REGISTRATION_COMPLETED_MESSAGE;

    /// One default style of the access pages. The marks tell the modes it belongs to: "R"
    /// for "register", "-" for none (never added by default).
    struct DefaultStyle {
        std::u16string_view marks;
        std::u16string_view selector;
        std::u16string_view description;
        std::u16string_view declarations;
    };
    static const std::array<DefaultStyle, 29> SECURITY_STYLES;

    /// Mode "any" and the default features: "require-internet" "false", "calc-code" "",
    /// "game-access-sequence" "" and "relock-on-background" "true".
    Security();
    /// A copy of the other's mode, features, messages, styles and form fields; the defaults
    /// are not applied again.
    Security(const Security& other);
    Security& operator=(const Security& other);

    /// Takes the other's mode (its default styles are not re-applied), then copies of its
    /// features, messages, styles and form fields; null changes nothing.
    void copyFrom(const Security* other);

    /// The mode; none when the app definition named an unknown one.
    const std::optional<SecurityMode>& getMode() const noexcept { return mMode; }
    /// Sets the mode and brings the default page styles in line with it: the styles of the
    /// new mode are added where missing, those of no mode it has are removed.
    void setMode(const std::optional<SecurityMode>& mode);

    /// Texts of the access pages by message id and language.
    TranslationMappings& getMessages() noexcept { return mMessages; }
    const TranslationMappings& getMessages() const noexcept { return mMessages; }
    /// Styles of the access pages.
    Styles& getStyles() noexcept { return mStyles; }
    const Styles& getStyles() const noexcept { return mStyles; }
    /// Fields of the registration form, in order.
    UserDetailFields& getUserDetails() noexcept { return mUserDetails; }
    const UserDetailFields& getUserDetails() const noexcept { return mUserDetails; }
    bool hasUserDetails() const noexcept { return !mUserDetails.isEmpty(); }

    /// The features, for reading and changing in place.
    Features& getFeatures() noexcept { return mFeatures; }
    const Features& getFeatures() const noexcept { return mFeatures; }

    /// The value of "calc-code"; "" when the feature is missing.
    String getCalculatorCode() const;
    bool hasCalculatorCode() const;
    void setCalculatorCode(const String& code);

    /// The value of "game-access-sequence"; "" when the feature is missing.
    String getGameAccessSequence() const;
    bool hasGameAccessSequence() const;
    void setGameAccessSequence(const String& sequence);
    /// True when the whole sequence is 4 to 20 of the letters U, D, L, R in either case.
    bool hasValidGameAccessSequence() const;

    bool isRelockOnBackgroundEnabled() const;
    void setRelockOnBackgroundEnabled(bool enabled);

    /// The skip action of the registration form; EVERY_TIME when missing or unknown.
    SkipAction getRegistrationSkipAction() const;
    /// Where registered users are stored online; APP_SPECIFIC when missing or unknown.
    SecurityDatabasePath getUsersDatabasePath() const;

    /// True when the mode is "register" and the marks hold "R".
    bool isStyleIncluded(const String& marks) const;
    /// Brings the styles in line with the default-style table for the mode: included rows
    /// are added where missing, present styles of the other rows are removed.
    void addRemoveDefaultStyles();
    /// Whether the messages the mode's pages need are there: under "register" the five
    /// message ids (present even when their texts are blank); true for every other mode.
    bool hasRequiredMessages() const;

private:
    /// The boolean reading of a feature: "true" in any case, "1", "on" or "yes"; false
    /// when the feature is missing.
    bool isFeatureOn(const String& name) const;

    /// Empty lists, mode "any", no default features: the start of a copy.
    struct Empty {};
    explicit Security(Empty);

    std::optional<SecurityMode> mMode = SecurityMode::ANY_DEVICE;
    Features mFeatures;
    TranslationMappings mMessages;
    Styles mStyles;
    UserDetailFields mUserDetails;
};

} // namespace common
