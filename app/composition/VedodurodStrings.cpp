// The application context's interface strings and feature tests. Every answer reads the
// string manager, the configuration and the reader's settings afresh: nothing is cached.

#include "context/Vedodurod.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/RizezivorSettings.h"

#include "app/ApplicationCommon/Models/Setting.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "common/features/CommonFeatureName.h"
#include "common/features/Features.h"
#include "common/media/PlayPauseButtonSize.h"
#include "common/media/PlayPauseButtonStyle.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorPrefs.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/library/BookCollection.h"

namespace app {

namespace {

using Id = rizezivor::RizezivorStringId;

}  // namespace

common::String Vedodurod::getString(const common::String& id) const {
    common::String text = rizezivor::FactoryCommon::getString(id);
    return text.isNull() ? common::String(u"") : text;
}

common::String Vedodurod::getStringFormat(const common::String& id,
                                          const std::vector<common::StringFormatter::Argument>& arguments) const {
    common::String text = getString(id);
    // The formatter understands only a few placeholders and refuses anything else, so a
    // translated text can never make it read past its arguments.
    std::optional<common::String> formatted = common::StringFormatter::format(text, arguments);
    return formatted ? *formatted : text;
}

// One line per getter: the getter and the id whose text it returns.
#define KAV_NAMED_STRINGS(X)                                         \
    X(getSearchCancelButtonTitle, Id::SEARCH_CANCEL_BUTTON)          \
    X(getAboutTitle, Id::MENU_ABOUT)                                 \
    X(getCompareVersionsTitle, Id::MENU_COMPARE_VERSIONS)            \
    X(getMoreInfoTitle, Id::YOUVERSION_BIBLE_MORE_INFO)              \
    X(getTextSizeTitle, Id::MENU_TEXT_APPEARANCE)                    \
    X(getSettingsMenuTitle, Id::MENU_SETTINGS)                       \
    X(getCloseButtonTitle, Id::BUTTON_CLOSE)                         \
    X(getSearchButtonTitle, Id::SEARCH_BUTTON)                       \
    X(getSearchMenuTitle, Id::MENU_SEARCH)                           \
    X(getMatchWholeWordsTitle, Id::SEARCH_MATCH_WHOLE_WORDS)         \
    X(getSearchHint, Id::SEARCH_TEXT_HINT)                           \
    X(getMatchAccentsTitle, Id::SEARCH_MATCH_ACCENTS)                \
    X(getNoMatchesFoundString, Id::SEARCH_NO_MATCHES_FOUND)          \
    X(getAudioDownloadTitleString, Id::AUDIO_DOWNLOAD_TITLE)         \
    X(getAudioDownloadConfirmString, Id::AUDIO_DOWNLOAD_CONFIRM)     \
    X(getAudioAutoDownloadString, Id::AUDIO_DOWNLOAD_AUTO)           \
    X(getVideoDownloadTitle, Id::VIDEO_DOWNLOAD_TITLE)               \
    X(getVideoDownloadConfirmString, Id::VIDEO_DOWNLOAD_CONFIRM)     \
    X(getYesString, Id::BUTTON_YES)                                  \
    X(getNoString, Id::BUTTON_NO)                                    \
    X(getOKString, Id::BUTTON_OK)                                    \
    X(getConnectToInternetString, Id::AUDIO_DOWNLOAD_CONNECT)        \
    X(getSinglePaneString, Id::LAYOUT_SINGLE_PANE)                   \
    X(getVerseByVerseString, Id::LAYOUT_VERSE_BY_VERSE)              \
    X(getTwoPaneString, Id::LAYOUT_TWO_PANE)                         \
    X(getYouVersionAddBibleString, Id::YOUVERSION_ADD_BIBLE_BUTTON)  \
    X(getVODTitleString, Id::NOTIFICATION_VERSE_OF_THE_DAY_TITLE)    \
    X(getDailyReminderTitleString, Id::NOTIFICATION_DAILY_REMINDER_TITLE) \
    X(getDailyReminderTextString, Id::NOTIFICATION_DAILY_REMINDER_MESSAGE) \
    X(getPlanReminderTextString, Id::PLANS_REMINDER_NOTIFICATION_MESSAGE) \
    X(getOnboardingSkipButtonString, Id::ONBOARDING_BUTTON_SKIP)     \
    X(getOnboardingStartButtonString, Id::ONBOARDING_BUTTON_START)   \
    X(getOnboardingNextButtonString, Id::ONBOARDING_BUTTON_NEXT)     \
    X(getNotificationsHeaderString, Id::SETTINGS_CATEGORY_NOTIFICATIONS)

#define KAV_DEFINE_NAMED_STRING(getter, id) \
    common::String Vedodurod::getter() const { return getString(id); }
KAV_NAMED_STRINGS(KAV_DEFINE_NAMED_STRING)
#undef KAV_DEFINE_NAMED_STRING
#undef KAV_NAMED_STRINGS

common::String Vedodurod::getSearchWholeBibleTitle() const {
    // The search range's own name: the same untranslated text loadLibrary stores.
    return u"Whole Bible";
}

common::String Vedodurod::getDownloadErrorString(const common::String& message) const {
    return getString(Id::AUDIO_DOWNLOAD_ERROR) + (message.isNull() ? common::String(u"") : message);
}

common::String Vedodurod::getNotificationSettingsWarningString() const {
    common::String reasons = mLibrary->getNotificationReasonsMessage();
    if (reasons.isNull()) reasons = u"";
    return getString(Id::NOTIFICATION_PLEASE_ALLOW) + u" " + reasons;
}

common::String Vedodurod::getDatabaseRecoveredString(const common::String& keptPath) const {
    const common::String text = getStringFormat(Id::MESSAGE_DATABASE_RECOVERED, {keptPath});
    // The reader is told whatever is installed: at least where the damaged file is.
    return text.isEmpty() ? keptPath : text;
}

// ---- Feature tests ----

bool Vedodurod::hasFeatureSearch() const {
    return configGetBoolFeature(common::CommonFeatureName::SEARCH);
}
bool Vedodurod::hasMatchAccentsDefault() const {
    return configGetBoolFeature(common::CommonFeatureName::SEARCH_ACCENTS_DEFAULT);
}
bool Vedodurod::hasMatchWholeWordsDefault() const {
    return configGetBoolFeature(common::CommonFeatureName::SEARCH_WHOLE_WORDS_DEFAULT);
}
bool Vedodurod::hasMatchAccents() const {
    return configGetBoolFeature(common::CommonFeatureName::SEARCH_ACCENTS_SHOW);
}
bool Vedodurod::hasMatchWholeWords() const {
    return configGetBoolFeature(common::CommonFeatureName::SEARCH_WHOLE_WORDS_SHOW);
}
bool Vedodurod::hasFeatureSectionTitles() const {
    return configHasFeature(rizezivor::RizezivorFeatureName::BOOK_GROUP_TITLES);
}
bool Vedodurod::hasFeatureVerseOfTheDay() const {
    return configHasFeature(rizezivor::RizezivorFeatureName::VERSE_OF_THE_DAY);
}
bool Vedodurod::hasFeatureDailyReminder() const {
    return configHasFeature(rizezivor::RizezivorFeatureName::DAILY_REMINDER);
}
bool Vedodurod::isLayoutScreenDisplayedOnFirstLaunch() const {
    return configHasFeature(rizezivor::RizezivorFeatureName::LAYOUT_CONFIG_FIRST_LAUNCH);
}
bool Vedodurod::layoutShowConfigButton() const {
    return configHasFeature(rizezivor::RizezivorFeatureName::LAYOUT_CONFIG_CHANGE_USING_VIEWER_BUTTON);
}

bool Vedodurod::useListView() const {
    common::String value = configGetFeature(rizezivor::RizezivorFeatureName::BOOK_SELECTION);
    if (!common::StringUtils::isNotBlank(value)) return true;
    return value.toLowerCase() == u"list";
}

bool Vedodurod::disableBookList() const {
    common::String value = getConfig().getFeatures().getValue(rizezivor::RizezivorFeatureName::BOOK_SELECTION);
    bool show = true;
    if (common::StringUtils::isNotBlank(value)) show = value.toLowerCase() != u"none";
    if (!show) return true;
    auto current = mBookManager ? mBookManager->getCurrentBookCollection() : nullptr;
    auto libCollection = current ? current->getLibBookCollection() : nullptr;
    // Without a current collection there is no book to select.
    if (!libCollection) return true;
    std::size_t books = current->getLibBooks().size();
    int selectable = mLibrary->getBooksForBookSelectorCount(*libCollection);
    return !(books > 1 && selectable > 0);
}

bool Vedodurod::showTextSizeButton() const {
    if (configHasFeature(common::CommonFeatureName::TEXT_FONT_SIZE_SLIDER)) return true;
    if (configHasFeature(common::CommonFeatureName::TEXT_LINE_HEIGHT_SLIDER)) return true;
    return getAvailableColorThemeNames().size() > 1;
}

bool Vedodurod::navBarShowConfigButton() const {
    bool canHaveLayouts = mLibrary->getBookCollections().size() >= 2 ||
                          mLibrary->getYouVersionConfig().isAddBiblesInAppEnabled();
    if (!canHaveLayouts) return false;
    return configHasFeature(rizezivor::RizezivorFeatureName::LAYOUT_CONFIG_CHANGE_USING_TOOLBAR_BUTTON);
}

bool Vedodurod::featureVerseOfDayDisabled() const {
    return !getUserPreferenceSettings().getSettingByKey(rizezivor::RizezivorPrefs::PREF_VERSE_OF_THE_DAY) &&
           !hasFeatureVerseOfTheDay();
}

bool Vedodurod::featureDailyReminderDisabled() const {
    return !getUserPreferenceSettings().getSettingByKey(rizezivor::RizezivorPrefs::PREF_DAILY_REMINDER) &&
           !hasFeatureDailyReminder();
}

bool Vedodurod::audioHighlightingPhrase() const {
    auto setting = getUserPreferenceSettings().getSettingByKey(rizezivor::RizezivorPrefs::PREF_AUDIO_HIGHLIGHT_PHRASE);
    // A publication without the setting highlights phrase by phrase.
    return setting ? setting->getBooleanValue() : true;
}

common::PlayPauseButtonSize Vedodurod::getPlayPauseButtonSize() const {
    common::String value = getConfig().getFeatures().getValueOrDefault(
        rizezivor::RizezivorFeatureName::AUDIO_PLAY_BUTTON_SIZE, u"normal");
    return common::PlayPauseButtonSize::fromString(value).value_or(common::PlayPauseButtonSize::NORMAL);
}

common::PlayPauseButtonStyle Vedodurod::getPlayPauseButtonStyle() const {
    common::String value = getConfig().getFeatures().getValueOrDefault(
        rizezivor::RizezivorFeatureName::AUDIO_PLAY_BUTTON_STYLE, u"arrow");
    return common::PlayPauseButtonStyle::fromString(value).value_or(common::PlayPauseButtonStyle::ARROW);
}

common::String Vedodurod::getAppIdString() const {
    return configGetFeature(common::CommonFeatureName::SHARE_APPLE_ID);
}

}  // namespace app
