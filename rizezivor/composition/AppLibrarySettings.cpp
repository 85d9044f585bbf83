// The entries of the settings screen that a scripture or reading app offers.
#include "rizezivor/applibrary/AppLibrary.h"

#include "common/appdef/Values.h"
#include "common/features/Features.h"
#include "common/settings/UserPreferenceSettings.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/MediaDisplayStyle.h"
#include "rizezivor/library/BookCollection.h"

#include <optional>

namespace rizezivor {

using common::String;
using common::StringList;
using common::UserPreferenceSettingType;

namespace {

/// The fixed columns of an entry: its control, the ids of its section heading, title and
/// summary, and its preference key.
struct Entry {
    // Entries are written as brace lists without field names, so the order of these fields is part
    // of every call: control, category, title, summary, key. Four of the five share one pointer
    // type, and the compiler would not notice two of them swapped.
    UserPreferenceSettingType type;
    const char16_t* category;
    const char16_t* title;
    const char16_t* summary; // null for an entry without summary
    const char16_t* key;
};

// Category ids are shared constants so that entries of one section carry exactly the same heading
// id.
const char16_t* const TEXT_DISPLAY = u"Settings_Category_Text_Display";
const char16_t* const AUDIO = u"Settings_Category_Audio";
const char16_t* const VIDEO = u"Settings_Category_Video";
const char16_t* const NOTIFICATIONS = u"Settings_Category_Notifications";
const char16_t* const NAVIGATION = u"Settings_Category_Navigation";

constexpr auto CHECKBOX = UserPreferenceSettingType::CHECKBOX;
constexpr auto LIST = UserPreferenceSettingType::LIST;
constexpr auto TIME = UserPreferenceSettingType::TIME;

/// Appends the entry with its default and, for a list, its choice labels and stored values.
void addEntry(common::UserPreferenceSettings& settings, const Entry& entry, const String& defaultValue,
              std::optional<StringList> labels = std::nullopt, std::optional<StringList> values = std::nullopt) {
    // The setting is added first and filled through the returned pointer, so entries stand in the
    // order of the addEntry calls. Summary, labels and values are set only when given; a checkbox
    // or time entry leaves all choice lists untouched.
    auto setting = settings.add(entry.type);
    setting->setCategory(String(entry.category));
    setting->setTitle(String(entry.title));
    if (entry.summary != nullptr) setting->setSummary(String(entry.summary));
    setting->setKey(String(entry.key));
    setting->setDefaultValue(defaultValue);
    if (labels) setting->setEntries(std::move(labels));
    if (values) setting->setValues(std::move(values));
}

/// "true" or "false": whether the app-level feature is on.
String onOff(const common::Features& features, const char16_t* name) {
    // Defaults are stored as text whatever the control, so a checkbox gets its boolean in string
    // form.
    return common::StringUtils::booleanToString(features.hasFeature(String(name)));
}

/// The feature's value, or the fallback when the feature is not set at all.
String valueOr(const common::Features& features, const char16_t* name, const String& fallback) {
    // Existence decides, not content: a feature that is present with an empty value keeps that
    // value, and the fallback serves only a feature that is absent.
    return features.featureExists(String(name)) ? features.getValue(String(name)) : fallback;
}

bool on(const common::Features& features, const char16_t* name) { return features.hasFeature(String(name)); }

// Adds the speed list without testing anything; the caller checks the feature and the audio trait
// first.
void addAudioSpeed(common::UserPreferenceSettings& settings) {
    // Eleven steps from 0.4 to 1.6; 0.5 and 1.5 are not offered.
    StringList labels{u"0.4x", u"0.6x", u"0.7x", u"0.8x", u"0.9x", u"Settings_Audio_Speed_Normal",
                      u"1.1x", u"1.2x", u"1.3x", u"1.4x", u"1.6x"};
    // Must stay parallel to the labels, since label and value are paired by position: the sixth
    // label, Settings_Audio_Speed_Normal, belongs to the sixth value, 1.0, which is also the
    // default. A step added to or taken from one list needs the same change in the other.
    StringList values{u"0.4", u"0.6", u"0.7", u"0.8", u"0.9", u"1.0", u"1.1", u"1.2", u"1.3", u"1.4", u"1.6"};
    addEntry(settings, {LIST, AUDIO, u"Settings_Audio_Speed", nullptr, u"audio-speed"}, String(u"1.0"),
             std::move(labels), std::move(values));
}

} // namespace

// Rebuilds the whole list from the configuration. An entry added here usually needs two things:
// its own "settings-" feature, which says that the user may change the option, and content that
// makes the option meaningful, such as verses or a glossary. The default comes from a different
// source, mostly a second feature.
void AppLibrary::initUserPreferenceSettings(common::UserPreferenceSettings& settings) {
    Config& config = getConfig();
    const common::Features& features = config.getFeatures();
    const bool scripture = config.isQelmo();
    // Verses count only in a scripture app, so a true value implies scripture and the tests on
    // verses below need not repeat it.
    const bool verses = scripture && hasVerses();

    // Clearing first lets the method run again without doubling entries.
    settings.clear();
    // The order of these calls is the order of the entries: text display, audio and video,
    // notifications, then navigation.
    addTextDisplaySettings(settings, features, scripture, verses);
    addAudioAndVideoSettings(settings, features, scripture);
    addNotificationSettings(settings, features, verses);

    // Three names are in play: "settings-book-selection" offers the entry, "book-select" supplies
    // the default, and "book-selection" is the preference key. A default meant to match a choice
    // has to be "list" or "grid".
    if (on(features, u"settings-book-selection") && scripture && config.hasTrait(Config::TRAIT_MULTIPLE_BOOKS)) {
        addEntry(settings, {LIST, NAVIGATION, u"Settings_Book_Selection", nullptr, u"book-selection"},
                 features.getValue(String(u"book-select")),
                 StringList{u"Settings_Book_Selection_List", u"Settings_Book_Selection_Grid"},
                 StringList{u"list", u"grid"});
    }
    // The default follows "show-verse-selector", so an app can offer the switch and still start
    // with it off.
    if (on(features, u"settings-verse-selection") && verses) {
        addEntry(settings, {CHECKBOX, NAVIGATION, u"Settings_Verse_Selection", nullptr, u"verse-selection"},
                 onOff(features, u"show-verse-selector"));
    }

    // These five calls have no condition here; whatever they add comes after the entries above.
    addSettingForKeepScreenOn(settings, features);
    addSettingForShareUsageData(settings, features);
    addSettingForInterfaceLanguage(settings, features);
    addSettingForAppLayoutDirection(settings, features);
    addSettingForResizeKeyboard(settings, features);
}

// Takes both flags because the entries differ in need: verse numbers and layout need verses, while
// red letters, glossary words and images need only a scripture app. The border entry uses neither
// and depends on border images alone.
void AppLibrary::addTextDisplaySettings(common::UserPreferenceSettings& settings, const common::Features& features,
                                        bool scripture, bool verses) {
    Config& config = getConfig();
    if (on(features, u"settings-verse-numbers") && verses) {
        addEntry(settings, {CHECKBOX, TEXT_DISPLAY, u"Settings_Verse_Numbers", nullptr, u"verse-numbers"},
                 onOff(features, u"show-verse-numbers"));
    }
    if (on(features, u"settings-verse-layout") && verses) {
        addEntry(settings, {LIST, TEXT_DISPLAY, u"Settings_Verse_Layout", nullptr, u"verse-layout"},
                 features.getValue(String(u"verse-layout")),
                 StringList{u"Settings_Verse_Layout_Paragraphs", u"Settings_Verse_Layout_One_Per_Line"},
                 StringList{u"paragraphs", u"one-per-line"});
    }
    if (on(features, u"settings-show-border") && config.hasBorderImages()) {
        // Unlike the other checkboxes of this group, the border takes its default from the runtime
        // values and not from a feature.
        const bool borderEnabled = config.getRuntimeValues().getBoolean(String(u"border-enabled"), true);
        addEntry(settings,
                 {CHECKBOX, TEXT_DISPLAY, u"Settings_Show_Border", u"Settings_Show_Border_Summary", u"show-border"},
                 common::StringUtils::booleanToString(borderEnabled));
    }
    // Two features must be on before the entry is offered, and a third, "show-red-letters", gives
    // the default. With "wj-enabled" off the entry is left out even if the other two are on.
    if (on(features, u"settings-red-letters") && on(features, u"wj-enabled") && scripture) {
        addEntry(settings,
                 {CHECKBOX, TEXT_DISPLAY, u"Settings_Red_Letters", u"Settings_Red_Letters_Summary", u"red-letters"},
                 onOff(features, u"show-red-letters"));
    }
    // One collection with a glossary book is enough, as hasGlossaryBook asks whether any
    // collection has one.
    if (on(features, u"settings-glossary-links") && scripture && hasGlossaryBook()) {
        addEntry(settings, {CHECKBOX, TEXT_DISPLAY, u"Settings_Glossary_Words", nullptr, u"glossary-words"},
                 onOff(features, u"show-glossary-words"));
    }
    // When the feature is absent the default is the text of the NORMAL style, so the entry does
    // not depend on the app setting a value.
    if (on(features, u"settings-display-images-in-bible-text") && scripture && config.hasIllustrations()) {
        addEntry(settings,
                 {LIST, TEXT_DISPLAY, u"Settings_Display_Images_In_Bible_Text", nullptr, u"display-images-in-bible-text"},
                 valueOr(features, u"display-images-in-bible-text", MediaDisplayStyle::NORMAL.getText()),
                 StringList{u"Settings_Display_Images_Normal", u"Settings_Display_Images_Hidden"},
                 StringList{u"normal", u"hidden"});
    }
}

// Receives no verses flag because no entry here depends on verses. Only the video display entry
// asks for a scripture app; phrase highlighting and speed depend on audio traits and are open to
// other apps too.
void AppLibrary::addAudioAndVideoSettings(common::UserPreferenceSettings& settings, const common::Features& features,
                                          bool scripture) {
    Config& config = getConfig();
    // The feature "audio-highlight-phrase" gives the default and shares its name with the
    // preference key, while the one with the "settings-" prefix only decides whether the entry is
    // shown.
    if (on(features, u"settings-audio-highlight-phrase") && config.hasTrait(common::AppConfig::TRAIT_SYNCHRONIZED_AUDIO)) {
        addEntry(settings,
                 {CHECKBOX, AUDIO, u"Settings_Audio_Highlight_Phrase", u"Settings_Audio_Highlight_Phrase_Summary",
                  u"audio-highlight-phrase"},
                 onOff(features, u"audio-highlight-phrase"));
    }
    if (on(features, u"settings-audio-speed") && config.hasTrait(common::AppConfig::TRAIT_AUDIO)) addAudioSpeed(settings);
    addSettingForAudioAccessMethod(settings, features);
    addSettingForAudioDownloadMode(settings, features);
    if (on(features, u"settings-display-videos-in-bible-text") && scripture && hasVideo()) {
        addEntry(settings,
                 {LIST, VIDEO, u"Settings_Display_Videos_In_Bible_Text", nullptr, u"display-videos-in-bible-text"},
                 valueOr(features, u"display-videos-in-bible-text", MediaDisplayStyle::NORMAL.getText()),
                 StringList{u"Settings_Display_Videos_Normal", u"Settings_Display_Videos_Hidden"},
                 StringList{u"normal", u"hidden"});
    }
    addSettingForVideoAccessMethod(settings, features);
}

// The verse of the day entries need verses; the daily reminder entries do not, so an app without
// scripture can still offer them.
void AppLibrary::addNotificationSettings(common::UserPreferenceSettings& settings, const common::Features& features,
                                         bool verses) {
    if (on(features, u"settings-verse-of-the-day") && verses) {
        addEntry(settings, {CHECKBOX, NOTIFICATIONS, u"Settings_Verse_Of_The_Day", nullptr, u"verse-of-the-day"},
                 onOff(features, u"verse-of-the-day-default"));
    }
    // Each time entry is tested apart from its checkbox, so either can be offered without the
    // other. The default is the feature's text, passed on unchanged and without a fallback.
    if (on(features, u"settings-verse-of-the-day-time") && verses) {
        addEntry(settings, {TIME, NOTIFICATIONS, u"Settings_Verse_Of_The_Day_Time", nullptr, u"verse-of-the-day-time"},
                 features.getValue(String(u"verse-of-the-day-time")));
    }
    if (on(features, u"settings-verse-of-the-day-book-collection") && verses) {
        addVerseOfTheDayCollectionSetting(settings, features);
    }
    if (on(features, u"settings-daily-reminder")) {
        addEntry(settings, {CHECKBOX, NOTIFICATIONS, u"Settings_Daily_Reminder", nullptr, u"daily-reminder"},
                 onOff(features, u"daily-reminder-default"));
    }
    if (on(features, u"settings-daily-reminder-time")) {
        addEntry(settings, {TIME, NOTIFICATIONS, u"Settings_Daily_Reminder_Time", nullptr, u"daily-reminder-time"},
                 features.getValue(String(u"daily-reminder-time")));
    }
}

// Offers the choice of collection for the verse of the day. The caller has already tested the
// feature and verses; this method decides only whether there is a choice, so with no candidate or
// just one it adds nothing.
void AppLibrary::addVerseOfTheDayCollectionSetting(common::UserPreferenceSettings& settings,
                                                   const common::Features& features) {
    const std::vector<BookCollectionPtr> collections = getBookCollectionsForVerseOfTheDay();
    // A single collection leaves nothing to choose.
    if (collections.size() < 2) return;
    String defaultValue = features.getValue(String(u"verse-of-the-day-book-collection"));
    // The entry stores collection ids, so a blank feature value is replaced by an id; the empty
    // string covers a library without collections.
    if (common::StringUtils::isBlank(defaultValue)) {
        BookCollectionPtr first = getFirstBookCollection();
        defaultValue = first ? first->getId() : String(u"");
    }
    // Both lists grow in the same pass, which keeps name and id at the same position: three
    // candidates give three labels and three values. The labels are the collections' own names,
    // not string ids as in the fixed lists above.
    StringList labels;
    StringList values;
    for (const auto& collection : collections) {
        labels.push_back(collection->getName().getFirstText());
        values.push_back(collection->getId());
    }
    addEntry(settings,
             {LIST, NOTIFICATIONS, u"Settings_Verse_Of_The_Day_Book_Collection", nullptr,
              u"verse-of-the-day-book-collection"},
             defaultValue, std::move(labels), std::move(values));
}

} // namespace rizezivor
