/*
 * Builds the app's configuration on top of the common one and answers questions about features,
 * text sizes, styles and start position. The constructor only records the program; initConfig()
 * then makes the members, and features cannot be read before that. Default features are added
 * lazily, when getFeatures() finds the list empty, so almost every reader here goes through that
 * method. Text sizes are held within limits that are themselves features. Highlighting, quiz audio
 * and repeat mode are kept as run-time values under the keys defined first.
 */
#include "rizezivor/config/Config.h"

#include "common/config/CommonStyleName.h"
#include "common/config/style/Styles.h"
#include "common/features/CommonFeatureName.h"
#include "common/media/AudioSourceType.h"
#include "common/media/AudioSources.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "rizezivor/config/ChapterNumberPosition.h"
#include "rizezivor/config/DefaultColors.h"
#include "rizezivor/config/DefaultFeatures.h"
#include "rizezivor/config/DefaultStrings.h"
#include "rizezivor/config/DefaultStyles.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string_view>

namespace rizezivor {

const common::String Config::TRAIT_MULTIPLE_BOOKS(u"has-multiple-books");
const common::String Config::TRAIT_VERSE_NUMBERS(u"has-verse-numbers");
const common::String Config::RUNTIME_TAB_INDEX(u"tab-index");
const common::String Config::RUNTIME_REPEAT_MODE(u"repeat-mode");
const common::String Config::RUNTIME_REPEAT_SELECTION_WAITING(u"repeat-selection-waiting");
const common::String Config::RUNTIME_HIGHLIGHTING(u"highlighting");
const common::String Config::RUNTIME_QUIZ_AUDIO(u"quiz-audio");

namespace {

const common::String kFontSize(u"font-size");
const common::String kBookColorDefsType(u"books");
// Used where a style gives no size. It still passes through the clamp for contents and layout, so
// limits of 24 to 40 would turn it into 24.
constexpr std::int32_t kDefaultTextSize = 20;

struct StartReference {
    common::String bookId;
    // Stays -1 when the value names no chapter, which keeps that case apart from a chapter 0.
    std::int32_t chapter = -1;
};

/// Book code, one separating character, chapter digits; found anywhere in the value. A value
/// of word characters alone is a book code without a chapter: the pattern would otherwise take
/// its last letter as the separator ("JHN" giving "JH").
StartReference parseStartReference(const common::String& value) {
    StartReference result;
    if (common::StringUtils::isBlank(value)) return result;
    // Compiled once, on the first value that is not blank, and then reused by later calls.
    static const common::Regex wordsOnly = common::Regex::compile(u"\\w+");
    if (wordsOnly.matcher(value).matches()) {
        result.bookId = value;
        return result;
    }
    // For "JHN.3" the groups are "JHN" and "3", giving chapter 3. "JHN." leaves the digits empty
    // and the chapter at -1, while "JHN3" has already been returned above as a book code.
    static const common::Regex pattern = common::Regex::compile(u"(\\w*).(\\d*)");
    common::Matcher matcher = pattern.matcher(value);
    if (!matcher.find()) return result;
    result.bookId = common::StringUtils::nullToEmpty(matcher.group(1));
    common::String digits = matcher.group(2);
    if (common::StringUtils::isNotBlank(digits)) {
        // The 0 is the fallback for digits that do not convert, so such a value still counts as
        // naming a chapter.
        result.chapter = common::StringUtils::parseToInt(digits, 0);
    }
    return result;
}

/// The style editor's properties for the screen styles of this app, replacing the base's list.
struct RelevantProperties {
    std::initializer_list<std::u16string_view> names;
    std::initializer_list<std::u16string_view> properties;
};

// Rows are searched from the top and the first one holding the style's name is used, so a name
// should stand in one row only.
const std::initializer_list<RelevantProperties>& relevantPropertyTable() {
    static const std::initializer_list<RelevantProperties> table = {
        {{u"div.contents-item-block"},
         {u"clear", u"overflow", u"margin-top", u"margin-bottom", u"padding-top", u"padding-bottom",
          u"padding-left", u"padding-right", u"box-shadow"}},
        {{u"div.contents-image-block"},
         {u"float", u"overflow", u"box-sizing", u"margin-left", u"margin-right", u"width", u"height"}},
        {{u"img.contents-image"}, {u"width", u"height"}},
        {{u"ui.pane1", u"ui.pane2"}, {u"background-color"}},
        {{u"ui.pane1.name", u"ui.pane2.name"}, {u"background-color", u"color", u"border-color"}},
        {{u"ui.pane-separator-line"}, {u"color", u"width"}},
        {{u"ui.pane-separator-handle"}, {u"color", u"width", u"height"}},
        {{u"ui.pane-separator-handle-grip"}, {u"color"}},
        {{u"ui.book.tabs", u"ui.layouts.tabs"}, {u"color", u"background-color"}},
        {{u"ui.layouts.title", u"ui.layouts.number", u"ui.layouts.selector"},
         {u"font-family", u"font-size", u"font-weight", u"font-style", u"color"}},
    };
    return table;
}

/// A text-size limit from its feature: the fallback when the feature is missing, blank or no
/// number, so that a mistyped limit cannot pin every size to the minimum.
std::int32_t fontSizeLimit(const common::Features& features, const common::String& name, std::int32_t fallback) {
    auto feature = features.get(name);
    if (feature == nullptr) return fallback;
    return common::StringUtils::parseToInt(feature->getValue(), fallback);
}

} // namespace

Config::Config(const std::optional<common::TomewrightProgram>& program) {
    setProgram(program);
}

Config::~Config() = default;

void Config::initConfig() {
    common::AppConfig::initConfig();
    // Must stand after the base has initialised and before the first use of features:
    // getFeatures() throws while this is false, and the font size set below already needs the
    // limits.
    mMembersMade = true;
    mLayoutMode = LayoutMode::SINGLE_PANE;
    mLayoutsConfig = std::make_shared<LayoutsConfig>();
    mMarkers = std::make_shared<Markers>();
    mMarkers->addDefaultUsfmMarkers();
    // The first feature request after the base emptied the list: the edition's default
    // features arrive here, and the clamp uses their limits.
    setFontSize(kDefaultTextSize);
    DefaultStyles::addDefaultStyles(*this);
    mBookColorDefs = std::make_shared<common::ColorDefs>(kBookColorDefsType);
    DefaultColors::addDefaultColors(*this);
    mEpubFeatures = std::make_shared<common::Features>();
    DefaultFeatures::addDefaultEpubFeatures(*mEpubFeatures);
    getImageCollections().add(IMAGE_BACKGROUND);
    getImageCollections().add(IMAGE_WATERMARK);
    mTabTypes = std::make_shared<TabTypes>();
    DefaultStrings::addDefaultTranslations(*this);
    // Drops the changes collected so far; getSyncChanges() makes a new list when next asked. A
    // reference obtained from it earlier should not be kept across this call.
    mSyncChanges.reset();
}

void Config::setProgram(const std::optional<common::TomewrightProgram>& program) {
    common::AppConfig::setProgram(program);
    // The result is ignored, as the call is made for its side effect of filling an empty list. The
    // constructor also comes through here, before the members are made, and there getFeatures()
    // would throw.
    if (program.has_value() && mMembersMade) getFeatures();
    // An empty optional is unequal to any program, so having no program set also gives true.
    mIsQelmo = program != common::TomewrightProgram::TOLVE;
    if (!mIsQelmo) removeVOZOSourceType();
}

// Does nothing until the members are made, which lets the constructor run through setProgram().
void Config::removeVOZOSourceType() {
    if (!mMembersMade) return;
    getAudioSources().removeType(common::AudioSourceType::VOZO);
}

common::Features& Config::getFeatures() {
    if (!mMembersMade) throw std::logic_error("Config used before init(): make it with common::create");
    common::Features& features = common::AppConfig::getFeatures();
    // Tested on each request, so a list that is emptied later gets the defaults again at the next
    // one.
    if (features.isEmpty()) addDefaultFeatures();
    return features;
}

// Lets const methods such as getMinFontSize() share the lazy filling. Without the cast the call
// would choose this overload again and recurse without end.
const common::Features& Config::getFeatures() const {
    // Adding the lazy defaults is part of reading the list; a Config is never made const.
    return const_cast<Config*>(this)->getFeatures();
}

void Config::addDefaultFeatures() {
    if (mAddingFeatures) return;
    // The table asks this configuration for its features again; the guard makes that nested
    // request return the still-empty list. Cleared also when the table fails.
    struct Guard {
        // A reference, so that the destructor resets the member itself and not a copy.
        bool& flag;
        ~Guard() { flag = false; }
    } guard{mAddingFeatures};
    // Set only once the guard exists, so no way out of this method can leave it true and block
    // later filling.
    mAddingFeatures = true;
    DefaultFeatures::addDefaultFeatures(*this);
}

std::int32_t Config::getMinFontSize() const {
    return fontSizeLimit(getFeatures(), common::CommonFeatureName::TEXT_SIZE_MIN, MIN_FONT_SIZE);
}

std::int32_t Config::getMaxFontSize() const {
    return fontSizeLimit(getFeatures(), common::CommonFeatureName::TEXT_SIZE_MAX, MAX_FONT_SIZE);
}

// The maximum is applied first and the minimum last, so the minimum wins if the two contradict
// each other: with a minimum of 30 and a maximum of 20, size 25 becomes 20 and then 30. With
// limits 10 and 40, size 50 becomes 40.
std::int32_t Config::clampToLimits(std::int32_t size) const {
    std::int32_t result = size;
    std::int32_t max = getMaxFontSize();
    if (max < result) result = max;
    std::int32_t min = getMinFontSize();
    if (result < min) result = min;
    return result;
}

void Config::setContentsFontSize(std::int32_t size) { mContentsFontSize = clampToLimits(size); }

// Moves one step and stops at the limit, which is read afresh each time. A size already above a
// lowered maximum is left as it is, not pulled down; decContentsFontSize() treats the minimum
// likewise.
void Config::incContentsFontSize() {
    if (mContentsFontSize < getMaxFontSize()) mContentsFontSize++;
}

void Config::decContentsFontSize() {
    if (getMinFontSize() < mContentsFontSize) mContentsFontSize--;
}

void Config::setLayoutFontSize(std::int32_t size) { mLayoutFontSize = clampToLimits(size); }

// Takes the starting sizes from the styles, so these must be loaded before the call. A size of 0
// is read as not given.
void Config::initFontSize() {
    auto sizeOf = [this](const char16_t* styleName) {
        return getStylePropertyIntegerValue(common::String(styleName), kFontSize);
    };
    std::int32_t body = sizeOf(u"body");
    setFontSize(body != 0 ? body : kDefaultTextSize);
    std::int32_t contents = sizeOf(u"body.contents");
    setContentsFontSize(contents != 0 ? contents : kDefaultTextSize);
    std::int32_t feed = sizeOf(u"body.feed");
    // Falls back to the general size and not to the constant, so the body size has to be set
    // before this line. With body at 18 and no feed size, the feed is offered what getFontSize()
    // returns after that setting.
    setFeedFontSize(feed != 0 ? feed : getFontSize());
    std::int32_t layout = sizeOf(u"body.layout");
    setLayoutFontSize(layout != 0 ? layout : kDefaultTextSize);
}

// Looks the name up in the app, the collection and the book, and hands the three finds to the
// merge in that order. A level that is absent is passed as null, as is a book set to use the
// defaults. The shared pointers stay in locals so that the raw pointers remain valid during the
// merge.
std::shared_ptr<common::Style> Config::getMergedStyle(const common::String& name, const BookCollection* collection,
                                                      const Book* book) {
    auto app = getStyles().getStyle(name);
    std::shared_ptr<common::Style> coll;
    if (collection != nullptr) coll = collection->getStylesInfo().getStyles().getStyle(name);
    std::shared_ptr<common::Style> bk;
    if (book != nullptr && !book->getStylesInfo().isUseDefaults()) {
        bk = book->getStylesInfo().getStyles().getStyle(name);
    }
    return common::Styles::mergeStyles(app.get(), coll.get(), bk.get());
}

// Styles not named in the table keep the base's list. For a named one that list is discarded
// completely, so "ui.pane1" ends with "background-color" alone.
common::StringList Config::getRelevantStyleProperties(const common::Style& style) const {
    common::StringList properties = common::AppConfig::getRelevantStyleProperties(style);
    const common::String& name = style.getName();
    for (const RelevantProperties& row : relevantPropertyTable()) {
        bool named = std::any_of(row.names.begin(), row.names.end(),
                                 [&name](std::u16string_view candidate) { return name == common::String(candidate); });
        if (!named) continue;
        properties.clear();
        for (std::u16string_view property : row.properties) properties.push_back(common::String(property));
        break;
    }
    return properties;
}

void Config::addDefaultColors(common::ColorDefs& colorDefs) {
    DefaultColors::addDefaultColors(*this, colorDefs);
}

common::String Config::getViewerBackgroundColor() {
    return getStylePropertyColorValue(common::CommonStyleName::UI_BACKGROUND, common::String(u"background-color"));
}

// Made on demand, so the reference is valid even right after initConfig() has dropped the list.
common::Changes& Config::getSyncChanges() {
    if (!mSyncChanges) mSyncChanges = std::make_shared<common::Changes>();
    return *mSyncChanges;
}

std::optional<ChapterNumberPosition> Config::getChapterNumberPosition() {
    return ChapterNumberPosition::fromString(getFeatures().getValue(RizezivorFeatureName::CHAPTER_NUMBER_POSITION));
}

// Reads and parses the feature at each call, so a changed value takes effect at once. A blank
// feature gives a blank id, which callers have to test for.
common::String Config::getStartBookId() {
    return parseStartReference(getFeatures().getValue(RizezivorFeatureName::START_AT_REFERENCE)).bookId;
}

// Gives -1 when the feature is blank or names only a book.
std::int32_t Config::getStartChapterNumber() {
    return parseStartReference(getFeatures().getValue(RizezivorFeatureName::START_AT_REFERENCE)).chapter;
}

bool Config::getHighlighting() const { return getRuntimeValues().getBoolean(RUNTIME_HIGHLIGHTING, false); }

void Config::setHighlighting(bool highlighting) { getRuntimeValues().putBoolean(RUNTIME_HIGHLIGHTING, highlighting); }

// On unless switched off, whereas highlighting is off unless switched on.
bool Config::isQuizAudioOn() const { return getRuntimeValues().getBoolean(RUNTIME_QUIZ_AUDIO, true); }

void Config::setQuizAudioOn(bool on) { getRuntimeValues().putBoolean(RUNTIME_QUIZ_AUDIO, on); }

// Stores the mode's text, not its position in the enum, so the texts must stay stable for stored
// values to be recognised.
void Config::setAudioRepeatMode(const AudioRepeatMode& mode) {
    getRuntimeValues().putString(RUNTIME_REPEAT_MODE, mode.getText());
}

} // namespace rizezivor
