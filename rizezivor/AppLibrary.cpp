/*
 * Holds the app's configuration, contents menu and book collections, and makes the remaining parts
 * when they are first asked for. Collections are kept twice: in a list that gives their order and
 * in a map keyed by upper-cased id, which addBookCollection fills and getBookCollectionFromId
 * tries first. The current-collection getters fall back to the first collection in the list.
 * Clearing empties both containers and drops most of the lazily made parts, so their next getter
 * call starts with a fresh object.
 */
#include "rizezivor/AppLibrary.h"

#include "common/config/color/CommonDefaultColors.h"
#include "common/lang/Create.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/DefaultColors.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/audio/RadioStations.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/resources/ResourceCollections.h"

namespace rizezivor {

const common::String AppLibrary::BC_ID_PREFIX(u"C");

AppLibrary::AppLibrary(common::TomewrightProgram edition)
    : mConfig(common::create<Config>(edition)), mContents(std::make_shared<Contents>()) {}

// Defined here because the unique_ptr members need complete types to delete their objects, and the
// header only forward-declares several of them.
AppLibrary::~AppLibrary() = default;

void AppLibrary::init() {
    common::AppDefinition::init();
    clear();
}

// References obtained earlier from getPlans, getRadioStations, getResourceCollections,
// getYouVersionConfig or getCurrentBookCollections dangle after this, so fetch them again. The
// colour schemes are not reset here.
void AppLibrary::clear() {
    common::AppDefinition::clear();
    mConfig->clear();
    mBookCollections.clear();
    mBookCollectionsLookup.clear();
    mCurrentBookCollections.reset();
    mAssistant.reset();
    mResourceCollections.reset();
    mYouVersionConfig.reset();
    mPlans.reset();
    mRadioStations.reset();
}

common::AppConfig& AppLibrary::getAppConfig() {
    return *mConfig;
}

AppLibrary::BookCollectionPtr AppLibrary::getFirstBookCollection() const {
    return mBookCollections.isEmpty() ? nullptr : mBookCollections.get(0);
}

AppLibrary::BookCollectionPtr AppLibrary::getBookCollectionFromId(const common::String& id) const {
    if (common::StringUtils::isBlank(id)) return nullptr;
    auto found = mBookCollectionsLookup.find(id.toUpperCase());
    if (found != mBookCollectionsLookup.end()) return found->second;
    // The map knows only the ids that collections had when addBookCollection ran. This scan finds
    // those put straight into the list or given an id later.
    for (const auto& collection : mBookCollections) {
        if (collection->getId().equalsIgnoreCase(id)) return collection;
    }
    return nullptr;
}

AppLibrary::BookCollectionPtr AppLibrary::addBookCollection(const common::String& id) {
    auto collection =
        std::make_shared<BookCollection>(id, mConfig->getProgram().value_or(common::TomewrightProgram::QELMO));
    mBookCollections.add(collection);
    // With a repeated id the later collection takes over the map entry while both stay in the
    // list: after adding "C01" and then "c01", a lookup of either returns the second. A collection
    // without an id gets no entry.
    if (collection->hasId()) mBookCollectionsLookup[collection->getId().toUpperCase()] = collection;
    return collection;
}

AppLibrary::BookCollections& AppLibrary::getCurrentBookCollections() {
    if (!mCurrentBookCollections) mCurrentBookCollections = std::make_unique<BookCollections>();
    return *mCurrentBookCollections;
}

// Not const, since asking for the current list may create it. An empty list counts as no
// selection.
AppLibrary::BookCollectionPtr AppLibrary::getCurrentBookCollection() {
    BookCollections& current = getCurrentBookCollections();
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

bool AppLibrary::hasBookCollectionWithId(const common::String& id) const { return getBookCollectionFromId(id) != nullptr; }

Assistant& AppLibrary::getAssistant() { return *getAssistantPtr(); }

// Returns a reference to the member itself, which clear sets to null. A caller that needs its
// assistant to outlive a clear must copy the shared_ptr.
const std::shared_ptr<Assistant>& AppLibrary::getAssistantPtr() {
    if (!mAssistant) mAssistant = std::make_shared<Assistant>();
    return mAssistant;
}

ResourceCollections& AppLibrary::getResourceCollections() {
    if (!mResourceCollections) mResourceCollections = std::make_unique<ResourceCollections>();
    return *mResourceCollections;
}

// Tests the pointer first and so never creates the list, unlike getResourceCollections; a missing
// list and an empty one both give false.
bool AppLibrary::hasResourceCollections() const {
    return mResourceCollections && !mResourceCollections->isEmpty();
}

YouVersionConfig& AppLibrary::getYouVersionConfig() {
    if (!mYouVersionConfig) mYouVersionConfig = std::make_unique<YouVersionConfig>();
    return *mYouVersionConfig;
}

} // namespace rizezivor
