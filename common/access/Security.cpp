#include "common/access/Security.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

namespace common {

const String Security::TOP_IMAGE{u"top-image"};
const String Security::FEATURE_REQUIRE_INTERNET{u"require-internet"};
const String Security::FEATURE_CALCULATOR_CODE{u"calc-code"};
const String Security::FEATURE_GAME_ACCESS_SEQUENCE{u"game-access-sequence"};
const String Security::FEATURE_RELOCK_ON_BACKGROUND{u"relock-on-background"};
const String Security::FEATURE_REGISTER_ALLOW_SKIP{u"register-allow-skip"};
const String Security::FEATURE_REGISTER_SKIP_ACTION{u"register-skip-action"};
const String Security::FEATURE_REGISTER_SKIP_NUM_DAYS{u"register-skip-days"};
const String Security::FEATURE_USERS_DATABASE_PATH{u"users-database-path"};

const String Security::MESSAGE_ACCESS_ADD_USER_TITLE{u"Access_Add_User_Title"};
const String Security::MESSAGE_ACCESS_ADD_USER_MESSAGE_TOP{u"Access_Add_User_Message_Top"};
const String Security::MESSAGE_ACCESS_ADD_USER_MESSAGE_BOTTOM{u"Access_Add_User_Message_Bottom"};
const String Security::MESSAGE_ACCESS_REGISTRATION_COMPLETED_TITLE{u"Access_Registration_Completed_Title"};
const String Security::MESSAGE_ACCESS_REGISTRATION_COMPLETED_MESSAGE{u"Access_Registration_Completed_Message"};

// Colour names in the declarations ("PrimaryColor", ...) are resolved for the current colour
// theme when the CSS is written. The declarations are kept exactly as published.
const std::array<Security::DefaultStyle, 29> Security::SECURITY_STYLES{{
    {u"R", u"body.user-add", u"Body for Add User", u"font-family: sans-serif; margin-left: 5%; margin-right: 5%;"},
    {u"R", u"body.user-registered", u"Body for User Registered",
     u"font-family: sans-serif; margin-left: 5%; margin-right: 5%;"},
    {u"-", u"body.user-list", u"Body for Users List", u"font-family: sans-serif;"},
    {u"R", u"div.image-block", u"Image block", u"text-align: center;"},
    {u"R", u"img.top-image", u"Top image", u"margin-left: auto; margin-right: auto; margin-bottom: 10px; width: 50%;"},
    {u"R", u"div.title", u"Title",
     u"padding-top: 0.4em; padding-bottom: 0.9em; font-size: 120%; font-weight: bold; text-align: center;"},
    {u"R", u"div.message-top", u"Message (top)", u"padding-top: 0.0em; padding-bottom: 0.0em;"},
    {u"R", u"div.message-bottom", u"Message (bottom)", u"padding-top: 0.9em; padding-bottom: 0.2em;"},
    {u"R", u"div.text-line", u"Line with text", u"padding-top: 0.4em;"},
    {u"R", u"div.blank-line", u"Blank line", u"padding-top: 0;"},
    {u"R", u"div.input-form", u"Input Form", u"padding-top: 0; padding-bottom: 20em;"},
    {u"R", u"div.user-detail-title", u"User Detail Title", u"font-weight: bold; padding-top: 1em; padding-bottom: 0.2em;"},
    {u"R", u"div.user-detail-description", u"User Detail Description",
     u"padding-top: 0em; padding-bottom: 0.3em; font-size: 90%;"},
    {u"R", u"input.user-detail-input", u"User Detail Input",
     u"width: 100%; padding-top: 0.5em; padding-bottom: 0.5em; padding-left: 0.5em; padding-right: 0.5em; "
     u"font-size: 120%; border:none; border-bottom: 2px solid #D0D0D0;"},
    {u"R", u"input.user-detail-input:focus", u"User Detail Input Focus",
     u"outline: none; border-bottom: 2px solid #404040; background-color: white;"},
    {u"R", u"select.user-detail-list", u"User Detail List",
     u"width: 100%; padding-top: 0.5em; padding-bottom: 0.5em; padding-left: 0.5em; padding-right: 0.5em; "
     u"font-size: 120%; border:none; border-bottom: 2px solid #D0D0D0;"},
    {u"R", u"select.user-detail-list:focus", u"User Detail List Focus",
     u"outline: none; border-bottom: 2px solid #404040; background-color: white;"},
    {u"R", u"span.input-field", u"Input Field Span", u"display: block; overflow: hidden;"},
    {u"R", u"div.button-block-center", u"Button block (center)", u"margin-top: 1em; text-align: center;"},
    {u"R", u"#submit-button", u"Submit button",
     u"margin-top: 1.2em; margin-left: 0.3em; color: #fff; background-color: PrimaryColor; height: 36px; "
     u"line-height: 36px; text-align: center; vertical-align: middle; letter-spacing: .5px; border: none; "
     u"border-radius: 2px; text-transform: uppercase;"},
    {u"R", u"#submit-button:focus", u"Submit button (focused)", u"outline: 0;"},
    {u"R", u"#skip-button", u"Skip button",
     u"margin-top: 1.2em; margin-left: 0.3em; color: #000; background-color: #eee; height: 36px; "
     u"line-height: 36px; text-align: center; vertical-align: middle; letter-spacing: .5px; border: none; "
     u"border-radius: 2px; text-transform: uppercase;"},
    {u"R", u"#skip-button:focus", u"Skip button (focused)", u"outline: 0;"},
    {u"R", u"#start-button", u"Start button",
     u"margin-top: 2em; color: #fff; background-color: PrimaryColor; height: 36px; line-height: 36px; "
     u"text-align: center; vertical-align: middle; letter-spacing: .5px; border: none; border-radius: 2px; "
     u"text-transform: uppercase;"},
    {u"R", u".button1", u"Button (one on line)", u"width: 90%;"},
    {u"R", u".button2", u"Button (two on line)", u"width: 45%;"},
    {u"-", u"div.user-block", u"Users List Block",
     u"background-color: AnnotationItemBackgroundColor; box-shadow: 0 1px 2px rgba(0,0,0,0.2); "
     u"border-radius: 2px; border-bottom: 1px hidden #fff; margin: 0 0 10px 0; padding-top: 8px; "
     u"padding-bottom: 8px; padding-left: 8px; padding-right: 8px"},
    {u"-", u"div.user-date", u"Users List Date",
     u"width: 100%; text-align: right; font-weight:normal; font-size: 90%; color: gray; margin-top: 0.5em; "
     u"padding-right: 12px;"},
    {u"-", u"div.app-version", u"App Version",
     u"text-align: center; font-weight:normal; font-size: 90%; color: gray; margin-top: 2em;"},
}};

namespace {

const Regex& gameAccessSequencePattern() {
    static const Regex pattern = Regex::compile(String(u"[UDLRudlr]{4,20}"));
    return pattern;
}

} // namespace

Security::Security() {
    mFeatures.setValue(FEATURE_REQUIRE_INTERNET, String(u"false"));
    mFeatures.setValue(FEATURE_CALCULATOR_CODE, String(u""));
    mFeatures.setValue(FEATURE_GAME_ACCESS_SEQUENCE, String(u""));
    mFeatures.setValue(FEATURE_RELOCK_ON_BACKGROUND, String(u"true"));
    addRemoveDefaultStyles();
}

String Security::getCalculatorCode() const {
    return mFeatures.getValueOrDefault(FEATURE_CALCULATOR_CODE, String(u""));
}

bool Security::hasCalculatorCode() const {
    return StringUtils::isNotBlank(getCalculatorCode());
}

void Security::setCalculatorCode(const String& code) {
    mFeatures.setValue(FEATURE_CALCULATOR_CODE, code);
}

String Security::getGameAccessSequence() const {
    return mFeatures.getValueOrDefault(FEATURE_GAME_ACCESS_SEQUENCE, String(u""));
}

bool Security::hasGameAccessSequence() const {
    return StringUtils::isNotBlank(getGameAccessSequence());
}

void Security::setGameAccessSequence(const String& sequence) {
    mFeatures.setValue(FEATURE_GAME_ACCESS_SEQUENCE, sequence);
}

bool Security::hasValidGameAccessSequence() const {
    const String sequence = getGameAccessSequence();
    return StringUtils::isNotBlank(sequence) && gameAccessSequencePattern().matches(sequence);
}

bool Security::isRelockOnBackgroundEnabled() const {
    return isFeatureOn(FEATURE_RELOCK_ON_BACKGROUND);
}

void Security::setRelockOnBackgroundEnabled(bool enabled) {
    mFeatures.setValue(FEATURE_RELOCK_ON_BACKGROUND, String(enabled ? u"true" : u"false"));
}

SkipAction Security::getRegistrationSkipAction() const {
    const String text = mFeatures.getValueOrDefault(FEATURE_REGISTER_SKIP_ACTION, SkipAction::EVERY_TIME.getText());
    return SkipAction::fromString(text).value_or(SkipAction::EVERY_TIME);
}

SecurityDatabasePath Security::getUsersDatabasePath() const {
    const String text =
        mFeatures.getValueOrDefault(FEATURE_USERS_DATABASE_PATH, SecurityDatabasePath::APP_SPECIFIC.getText());
    return SecurityDatabasePath::fromString(text).value_or(SecurityDatabasePath::APP_SPECIFIC);
}

bool Security::isStyleIncluded(const String& marks) const {
    return mMode == SecurityMode::REGISTER && marks.contains(u'R');
}

bool Security::isFeatureOn(const String& name) const { return mFeatures.hasFeature(name); }

void Security::setMode(const std::optional<SecurityMode>& mode) {
    mMode = mode;
    addRemoveDefaultStyles();
}

// A style of the table that is already present keeps its declarations (a file may have
// changed them); one of a row the mode does not include is removed, also when the app
// definition supplied it.
void Security::addRemoveDefaultStyles() {
    for (const DefaultStyle& row : SECURITY_STYLES) {
        const String selector(row.selector);
        if (StringUtils::isBlank(selector)) {
            mStyles.addStyleSectionHeading(String(row.description));
            continue;
        }
        if (isStyleIncluded(String(row.marks))) {
            auto style =
                mStyles.addStyleIfNotAlready(selector, String(row.description), String(row.declarations));
            // Unchanged defaults are not written to the app definition.
            if (style) style->setIsDefault(true);
        } else {
            mStyles.removeStyle(selector);
        }
    }
}

bool Security::hasRequiredMessages() const {
    if (mMode != SecurityMode::REGISTER) return true;
    for (const String* id : {&MESSAGE_ACCESS_ADD_USER_TITLE, &MESSAGE_ACCESS_ADD_USER_MESSAGE_TOP,
                             &MESSAGE_ACCESS_ADD_USER_MESSAGE_BOTTOM, &MESSAGE_ACCESS_REGISTRATION_COMPLETED_MESSAGE,
                             &MESSAGE_ACCESS_REGISTRATION_COMPLETED_TITLE}) {
        if (!mMessages.hasTranslations(*id)) return false;
    }
    return true;
}

Security::Security(Empty) : mMode(SecurityMode::ANY_DEVICE) {}

Security::Security(const Security& other) : Security(Empty{}) { copyFrom(&other); }

Security& Security::operator=(const Security& other) {
    copyFrom(&other);
    return *this;
}

void Security::copyFrom(const Security* other) {
    if (other == nullptr || other == this) return;
    mMode = other->mMode;
    mFeatures.copyFrom(&other->mFeatures);
    mMessages.copyFrom(&other->mMessages);
    mStyles.copyFrom(&other->mStyles);
    mUserDetails.copyFrom(&other->mUserDetails);
}

} // namespace common
