#include "rizezivor/applibrary/AppLibrary.h"

#include "common/appdef/Metadata.h"
#include "common/config/color/CommonDefaultColors.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/audio/RadioStations.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultColors.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/verseoftheday/VersesOfTheDay.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/resources/ResourceCollections.h"

#include <iterator>

namespace rizezivor {

const common::String AppLibrary::BC_ID_PREFIX(u"C");

// The configuration gets its defaults in init(), whose clear() sets them up: made here with
// them as well, every new library built its default styles, colours and strings twice.
AppLibrary::AppLibrary(common::TomewrightProgram edition)
    : mConfig(std::make_shared<Config>(edition)), mContents(std::make_shared<Contents>()) {}

AppLibrary::~AppLibrary() = default;

void AppLibrary::init() {
    common::AppDefinition::init();
    clear();
}

// A cleared library answers as a new one, so that reading the app definition again adds
// nothing twice: every member made on first use is dropped (its getter makes it again, empty),
// and the contents menu, which others hold, is emptied in place.
void AppLibrary::clear() {
    common::AppDefinition::clear();
    clearAppDefinitionLists();
    // The configuration object stays the same and only its content is reset, so a reference from
    // getAppConfig() is still good afterwards.
    mConfig->clear();
    mBookCollections.clear();
    mBookCollectionsLookup.clear();
    mCurrentBook.reset();
    mCurrentChapter.reset();
    mCurrentVerse = common::String(u"");
    mCurrentBookCollections.reset();
    mCurrentTabTypes.reset();
    mEditing = false;
    mSearchParams.reset();
    mContents->clear();
    mVersesOfTheDay.reset();
    // The library is the sole owner of its plans, as it is of the radio stations and resource
    // collections, so references from those getters dangle after this. Fetch them again after
    // clear().
    mPlans.reset();
    mCurrentPlanInfo.reset();
    mRadioStations.reset();
    mHistory.reset();
    mAssistant.reset();
    mResourceCollections.reset();
    mYouVersionConfig.reset();
}

// The reader appends to these lists of the app definition; the base's clear keeps them, so a
// second reading would list every entry twice.
void AppLibrary::clearAppDefinitionLists() {
    getAudioClips().clear();
    getAudioClips().clearCache();
    getDocuments().clear();
    getFeeds().clear();
    getKeys().clear();
}

common::AppConfig& AppLibrary::getAppConfig() {
    return *mConfig;
}

bool AppLibrary::isLoaded() const {
    // One of three things is enough: books in the first collection, a contents screen with items,
    // or a radio station. Books in a later collection do not count by themselves.
    auto first = getFirstBookCollection();
    if (first && first->hasBooks()) return true;
    return mContents->hasScreenWithItems() || hasRadioStation();
}

common::String AppLibrary::getVariableValue(const common::String& name) {
    common::String result = common::AppDefinition::getVariableValue(name);
    if (name.isNull() || !name.startsWith(u"copyright")) return result;
    // Kind, then an optional collection id after a colon (colons in the id included).
    static const common::Regex copyrightPattern = common::Regex::compile(u"copyright-(\\w*)(?::(.*))?");
    common::Matcher matcher = copyrightPattern.matcher(name);
    if (!matcher.find()) return result;
    const common::String kind = matcher.group(1);
    if (common::StringUtils::isBlank(kind)) return result;
    const common::String collectionId = matcher.group(2);
    // From here on the base answer is out of use: an unknown collection id or kind gives an empty
    // string, not null.
    common::String text(u"");
    if (common::StringUtils::isNotBlank(collectionId)) {
        if (auto collection = getBookCollection(collectionId)) addCopyrightForBookCollection(text, *collection, kind);
    } else {
        for (const auto& collection : mBookCollections) addCopyrightForBookCollection(text, *collection, kind);
    }
    return text;
}

// Appends to the text instead of replacing it, so that one string can be passed through several
// collections in turn.
void AppLibrary::addCopyrightForBookCollection(common::String& text, BookCollection& collection,
                                               const common::String& kind) {
    common::Metadata& metadata = collection.getMetadata();
    const common::String items[] = {metadata.getItemContent(u"copyright-text"),
                                    metadata.getItemContent(u"copyright-audio"),
                                    metadata.getItemContent(u"copyright-images")};
    if (kind == u"all") {
        for (const auto& item : items) {
            if (common::StringUtils::isBlank(item)) continue;
            // The separator depends on the text so far, not on the item's position, so it also
            // falls between collections and never comes first. Items "A" and "B" of one collection
            // and "C" of the next give A, B and C with a blank line between each.
            if (!text.isEmpty()) text += u"\n\n";
            text += item;
        }
        return;
    }
    // The order here must match that of the items above, since one index serves both arrays.
    const char16_t* const kinds[] = {u"text", u"audio", u"images"};
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        if (kind == kinds[i] && common::StringUtils::isNotBlank(items[i])) text += items[i];
    }
}

AppLibrary::BookCollections& AppLibrary::getCurrentBookCollections() {
    if (!mCurrentBookCollections) mCurrentBookCollections = std::make_unique<BookCollections>();
    return *mCurrentBookCollections;
}

AppLibrary::BookCollectionPtr AppLibrary::getCurrentBookCollection() {
    BookCollections& current = getCurrentBookCollections();
    // With several panes the first one's collection is the answer. Callers must allow for null, as
    // getFirstBook() does, when the app has no collection.
    return current.isEmpty() ? getFirstBookCollection() : current.get(0);
}

std::shared_ptr<Book> AppLibrary::getFirstBook() {
    BookCollectionPtr collection = getCurrentBookCollection();
    return collection ? collection->getFirstBook() : nullptr;
}

common::ColorSchemes& AppLibrary::getColorSchemes() {
    if (!mColorSchemes) mColorSchemes = std::make_unique<common::ColorSchemes>(common::CommonDefaultColors::getColorSchemes());
    return *mColorSchemes;
}

void AppLibrary::addDefaultColors() { DefaultColors::addDefaultColors(getConfig()); }

Plans& AppLibrary::getPlans() {
    if (!mPlans) mPlans = std::make_unique<Plans>();
    return *mPlans;
}

RadioStations& AppLibrary::getRadioStations() {
    if (!mRadioStations) mRadioStations = std::make_unique<RadioStations>();
    return *mRadioStations;
}

// Testing the pointer keeps this const and spares isLoaded() from creating an empty list.
bool AppLibrary::hasRadioStation() const noexcept { return mRadioStations && !mRadioStations->isEmpty(); }

VersesOfTheDay& AppLibrary::getVersesOfTheDay() {
    if (!mVersesOfTheDay) mVersesOfTheDay = std::make_shared<VersesOfTheDay>();
    return *mVersesOfTheDay;
}

PlanInfo& AppLibrary::getCurrentPlanInfo() {
    if (!mCurrentPlanInfo) mCurrentPlanInfo = std::make_shared<PlanInfo>();
    return *mCurrentPlanInfo;
}

// Having plan info is not enough, because getCurrentPlanInfo() creates it on demand; only a plan
// item in it counts.
bool AppLibrary::isInPlan() const noexcept { return mCurrentPlanInfo && mCurrentPlanInfo->getPlanItem(); }

History& AppLibrary::getHistory() {
    if (!mHistory) mHistory = std::make_shared<History>();
    return *mHistory;
}

Assistant& AppLibrary::getAssistant() { return *getAssistantPtr(); }

// The reference is to the member itself, so after clear() it reads as null. A caller that needs
// the assistant for longer should copy the pointer.
const std::shared_ptr<Assistant>& AppLibrary::getAssistantPtr() {
    if (!mAssistant) mAssistant = std::make_shared<Assistant>();
    return mAssistant;
}

ResourceCollections& AppLibrary::getResourceCollections() {
    if (!mResourceCollections) mResourceCollections = std::make_unique<ResourceCollections>();
    return *mResourceCollections;
}

bool AppLibrary::hasResourceCollections() const {
    return mResourceCollections && !mResourceCollections->isEmpty();
}

YouVersionConfig& AppLibrary::getYouVersionConfig() {
    if (!mYouVersionConfig) mYouVersionConfig = std::make_unique<YouVersionConfig>();
    return *mYouVersionConfig;
}

} // namespace rizezivor
