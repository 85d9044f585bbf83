#include "common/appdef/AppDefinition.h"

#include "common/appdef/AppConfig.h"
#include "common/config/CommonStringId.h"
#include "common/features/CommonFeatureName.h"
#include "common/lang/Log.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "common/utils/StringManager.h"

#include <algorithm>

namespace common {

const String AppDefinition::DEFAULT_APP_NAME(u"default");

namespace {

/// A variable: the shortest run of one or more characters (no line break) between two
/// percent signs.
const Regex& variablePattern() {
    static const Regex pattern = Regex::compile(u"%(.+?)%");
    return pattern;
}

/// Dotted identifiers of ASCII letters, digits and "_", each starting with a letter: the
/// shape of an Android package name, which holds nothing that could change a path.
const Regex& packageNamePattern() {
    static const Regex pattern = Regex::compile(u"[A-Za-z][A-Za-z0-9_]*(\\.[A-Za-z][A-Za-z0-9_]*)*");
    return pattern;
}

} // namespace

AppDefinition::AppDefinition() = default;

AppDefinition::~AppDefinition() = default;

void AppDefinition::init() {
    setVersionName(String(u"1.0"));
    setMinSdkVersion(DEFAULT_MIN_SDK_VERSION);
}

void AppDefinition::clear() {
    mAudioClips.clearCache();
    mVideos.clear();
    mOnboardingScreens.clear();
    // Plain passwords live only in memory; a reload must not find the old ones.
    mSigning.setKeystorePassword(String(u""));
    mSigning.setAliasPassword(String(u""));
}

// ---- Names, identity and project data ----

String AppDefinition::getAppName() const {
    if (mAppName.isEmpty()) return String(u"");
    return mAppName.getString(DEFAULT_APP_NAME);
}

void AppDefinition::setAppName(const String& name) {
    mAppName.addOrModify(DEFAULT_APP_NAME, name);
}

bool AppDefinition::hasPackageName() const {
    return StringUtils::isNotBlank(mPackageName);
}

bool AppDefinition::hasProjectGroup() const {
    return StringUtils::isNotBlank(mProjectGroup);
}

bool AppDefinition::hasFilename() const {
    return StringUtils::isNotBlank(mFilename);
}

String AppDefinition::getDataDir() const {
    if (!hasFilename()) return String(u"");
    return StringUtils::filenameWithoutExt(mFilename) + u"_data";
}

bool AppDefinition::hasDataDir() const {
    return StringUtils::isNotBlank(getDataDir());
}

bool AppDefinition::hasDatabaseFilename() const {
    return StringUtils::isNotBlank(mDatabaseFilename);
}

// ---- Text variables ----

String AppDefinition::getVariableValue(const String& name) {
    if (name == u"app-name") return StringUtils::nullToEmpty(getAppName());
    if (name == u"version-name") return StringUtils::nullToEmpty(getVersionName());
    if (name == u"program-version") return StringUtils::nullToEmpty(getProgramVersion());
    if (name == u"program-type") {
        const auto& program = getAppConfig().getProgram();
        return program ? program->getProgramAbbrev() : String(u"");
    }
    return String();
}

String AppDefinition::getAboutText() {
    return processAboutText(mAbout.getText());
}

String AppDefinition::processAboutText(const String& text) {
    return processVariablesInText(text);
}

String AppDefinition::processVariablesInText(const String& text) {
    if (text.isNull()) return text;
    Matcher matcher = variablePattern().matcher(text);
    String result(u"");
    int copiedTo = 0;
    int searchFrom = 0;
    while (searchFrom < text.length() && matcher.find(searchFrom)) {
        String value = getVariableValue(matcher.group(1));
        if (value.isNull()) {
            // Not a variable ("10% of 20%"): keep it, and let its closing sign open the next one.
            searchFrom = matcher.end() - 1;
            continue;
        }
        result.append(text.substring(copiedTo, matcher.start()));
        result.append(value);
        copiedTo = searchFrom = matcher.end();
    }
    if (copiedTo == 0) return text;
    result.append(text.substring(copiedTo));
    return result;
}

// ---- Owned records and state ----

Publishing& AppDefinition::getPublishing() {
    if (!mPublishing) mPublishing = std::make_unique<Publishing>();
    return *mPublishing;
}

StringList& AppDefinition::getKeys() {
    if (!mKeys) mKeys = std::make_unique<StringList>();
    return *mKeys;
}

bool AppDefinition::hasKey(const String& key) const {
    if (!mKeys) return false;
    return std::find(mKeys->begin(), mKeys->end(), key) != mKeys->end();
}

bool AppDefinition::isBorderDisplayed() {
    return getAppConfig().getFeatures().hasFeature(CommonFeatureName::SHOW_BORDER);
}

// ---- Interface strings and notification reasons ----

String AppDefinition::getString(const String& id) {
    return StringManager::INSTANCE.getString(id);
}

String AppDefinition::getStringFormat(const String& id, const std::vector<StringFormatter::Argument>& arguments) {
    return StringManager::INSTANCE.getStringFormat(id, arguments);
}

StringList AppDefinition::getNotificationReasons() {
    StringList reasons;
    if (getAppConfig().getFirebaseConfig().isUsingFirebaseMessaging()) {
        reasons.push_back(CommonStringId::NOTIFICATION_REASON_PUSH_NOTIFICATIONS);
    }
    return reasons;
}

String AppDefinition::getNotificationReasonsMessage() {
    StringList reasons = getNotificationReasons();
    std::vector<StringFormatter::Argument> texts;
    for (const String& reason : reasons) texts.emplace_back(getString(reason));
    switch (reasons.size()) {
    case 1:
        return getStringFormat(CommonStringId::NOTIFICATION_REASON_1, texts);
    case 2:
        return getStringFormat(CommonStringId::NOTIFICATION_REASON_2, texts);
    case 3:
        return getStringFormat(CommonStringId::NOTIFICATION_REASON_3, texts);
    default:
        return String(u"");
    }
}

// ---- Online users database ----

String AppDefinition::getUsersDatabasePath() {
    if (getAppConfig().getSecurity().getUsersDatabasePath() == SecurityDatabasePath::TOP_LEVEL) {
        return String(u"/users/");
    }
    // The package name comes from the definition file and becomes part of an online path:
    // only a well-formed package name may go there (no "/", "..", spaces or other characters).
    if (!packageNamePattern().matches(mPackageName)) {
        KAV_LOG_WARNING(std::string_view("the package name is not a valid package name; no users database path"));
        return String();
    }
    return u"/apps/" + mPackageName.replace(u'.', u'-') + u"/users/";
}

} // namespace common
