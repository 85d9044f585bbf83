#pragma once

#include "common/appdef/AppDefinition.h"
#include "common/build/TomewrightProgram.h"
#include "common/config/color/ColorSchemes.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"

namespace common {
class SearchParameters;
} // namespace common

#include <memory>
#include <unordered_map>

namespace rizezivor {

class Book;
class BookCollection;
class Chapter;
class Config;
class Contents;
class Plans;
class RadioStations;
class Reference;
class Assistant;
class ResourceCollections;
class YouVersionConfig;
class VersesOfTheDay;
class PlanInfo;
class History;
class TabTypes;
class SearchResults;

/// The root object of one scripture or reading app: its configuration, its book collections
/// (owned here, with a lookup by upper-cased id), its contents menu and the current
/// collections. This form holds what loading a publication needs; the navigation state,
/// plans, history, search state and the other members join it with the library's own work.
///
/// Make it with common::create<AppLibrary>(edition): the second construction phase runs
/// clear through the object, so that a subclass's override runs too.
class AppLibrary : public common::AppDefinition {
public:
    using BookCollectionPtr = std::shared_ptr<BookCollection>;
    using BookCollections = common::ObjectList<BookCollection>;

    /// First character of the ids that the library makes up for collections.
    static const common::String BC_ID_PREFIX;

    explicit AppLibrary(common::TomewrightProgram edition);
    ~AppLibrary() override;

    void init() override;
    /// Empties the collections and the current state and resets the configuration; the
    /// contents menu stays.
    void clear() override;

    Config& getConfig() const noexcept { return *mConfig; }
    common::AppConfig& getAppConfig() override;
    Contents& getContents() const noexcept { return *mContents; }
    const std::shared_ptr<Contents>& getContentsPtr() const noexcept { return mContents; }

    // ----- Book collections -----
    BookCollections& getBookCollections() noexcept { return mBookCollections; }
    bool hasBookCollection() const noexcept { return !mBookCollections.isEmpty(); }
    BookCollectionPtr getFirstBookCollection() const;
    /// Null for a blank id; else the map's collection for the upper-cased id; else the first
    /// collection whose id equals it ignoring case.
    BookCollectionPtr getBookCollectionFromId(const common::String& id) const;
    BookCollectionPtr getBookCollection(const common::String& id) const { return getBookCollectionFromId(id); }
    /// Makes a collection with the id and the app's edition and appends it.
    BookCollectionPtr addBookCollection(const common::String& id);

    // ----- Current state -----
    /// The collections currently shown, one per pane; made empty on first use.
    BookCollections& getCurrentBookCollections();
    /// The first current collection, else the first collection; null when there is none.
    BookCollectionPtr getCurrentBookCollection();
    /// The first book of the current collection; null when there is none.
    std::shared_ptr<Book> getFirstBook();

    // ----- Assistant, resources and YouVersion settings -----
    /// The one assistant of the app; made on first use.
    Assistant& getAssistant();
    /// The same assistant, shared (for a reader that holds it while it reads).
    const std::shared_ptr<Assistant>& getAssistantPtr();
    /// Null while no assistant was made (so that a test makes none).
    const Assistant* findAssistant() const noexcept { return mAssistant.get(); }
    /// The resource collections; made empty on first use.
    ResourceCollections& getResourceCollections();
    bool hasResourceCollections() const;
    /// Null while no resource collection list was made (so that a test makes none).
    const ResourceCollections* findResourceCollections() const noexcept { return mResourceCollections.get(); }
    /// The YouVersion settings; made on first use.
    YouVersionConfig& getYouVersionConfig();
    const YouVersionConfig* findYouVersionConfig() const noexcept { return mYouVersionConfig.get(); }

    // ----- Completing the library after reading -----
    /// Gives every collection without an id the first free id "C" + counter (two digits at least).
    void ensureBookCollectionsHaveUniqueIds();
    /// Whether some collection's id equals the id ignoring case.
    bool isBookCollectionIdUsed(const common::String& id) const;
    /// Brings every collection's resource settings in line with the study-notes collections.
    void updateResourceCollectionConfig();
    /// Gives every book sub-group in use a book colour for every colour theme.
    void updateBookColorDefs();
    /// True when every book of every collection uses the Petal player (also without books).
    bool hasOnlyPetalPlayerBooks() const;
    /// The first collection one of whose abbreviations equals the text, else one of whose names
    /// does; null when none.
    BookCollectionPtr getBookCollectionFromAbbrevOrName(const common::String& text) const;

    // ----- Plans and radio stations -----
    /// The reading plans; made empty on first use.
    Plans& getPlans();
    const Plans* findPlans() const noexcept { return mPlans.get(); }
    /// The radio stations; made empty on first use.
    RadioStations& getRadioStations();
    const RadioStations* findRadioStations() const noexcept { return mRadioStations.get(); }
    /// Whether getBookCollectionFromId finds a collection of the id.
    bool hasBookCollectionWithId(const common::String& id) const;

    // ----- Members of the app definition -----
    /// Sets the about box text to the app name and the copyright texts.
    void buildAboutBox(common::StringManager& stringManager) override;
    common::ColorSchemes& getColorSchemes() override;
    /// Not built yet: the built-in reader colours come with the configuration's tables.
    void addDefaultColors() override;

    // ----- Feature levels (AppLibraryFeatureLevels.cpp) -----
    /// The value of a feature for a book and collection (either may be null): the book's when
    /// its own features hold the name (even an empty value), else the collection's when they
    /// hold it, else the app's ("" when the app has none either).
    common::String getFeatureValue(const std::shared_ptr<BookCollection>& collection,
                                   const std::shared_ptr<Book>& book, const common::String& name);
    // ----- Book names in references (AppLibraryRegistry.cpp) -----
    /// Every character other than a letter or combining mark that occurs in a book name,
    /// abbreviation or additional name of the collection, each once, in the order first met.
    common::String getNonWordCharactersInBookNames(const BookCollection& collection) const;
    /// Adds each UTF-16 unit of the text, as a text of length one, to the set.
    static void addCharsToSet(const common::String& text, std::vector<common::String>& set);
    // ----- Page flags: cached pages, borders and image files (AppLibraryPageFlags.cpp) -----
    /// The file-name prefix of a collection's and book's own images: "C01-MAT-" (a book tab
    /// adds its tab type id and "-"), "C01-" without a book, "" without a collection.
    static common::String getImageFilenamePrefix(const BookCollection* collection, const Book* book);
    /// The assets path of an image: the illustrations folder, "/", the prefix when the book
    /// lists an image of that name (any extension), and the file name.
    common::String getRelativePathToAssetsImageFilename(const common::String& filename,
                                                        const BookCollection* collection, Book* book);
    /// Every illustration name a page of the book may show: the book's own images (prefixed)
    /// and then the app-wide illustrations (bare names). This is the allow-list of figures.
    common::StringList getAllIllustrationFilenames(const BookCollection* collection, Book* book);
    /// The page border for a book and chapter: the book's own "show-border" (or, for an
    /// introduction, "show-border-intro") value overrides the app-level feature.
    bool isBorderDisplayed(Book* book, const Chapter* chapter);
    using common::AppDefinition::isBorderDisplayed;
    /// Drops the cached page HTML of every book and book tab.
    void flushCachedHtml();
    // ----- Reference display strings (AppLibraryReferenceText.cpp) -----
    /// The reference as the collection shows it: its book name, separators, numerals and
    /// right-to-left marks; "" for no collection. The short forms include the book name, and
    /// the two-argument form writes the chapter-range separator's dashes as character references.
    common::String getReferenceDisplayString(const BookCollection* collection, const Reference& reference);
    common::String getReferenceDisplayString(const BookCollection* collection, const Reference& reference,
                                             bool htmlSeparator);
    common::String getReferenceDisplayString(const BookCollection* collection, const Reference& reference,
                                             bool includeBookName, bool htmlSeparator);
    /// Em and en dashes written "&#8212;" and "&#8211;".
    static common::String rangeSeparatorToHtml(const common::String& separator);
    // ----- App-wide questions (AppLibraryQuestions.cpp) -----
    /// True when the plans exist and are not empty; never makes the plan list.
    bool hasPlan() const noexcept;

    // ===== Work in progress: one block per helper, markers removed when merged =====
    // >>> spine (fields, construction, clear, isLoaded, text variables, registry, removal): declarations of this block only
    // <<< spine
    // >>> navigation (current book/chapter/verse, tab types, panes, book tabs, chapter lists, prev/next, audio defaults): declarations of this block only
    // <<< navigation
    // >>> layouts (layout selectors, restricted collections, search state, editing flag, book colours and groups, contents items, feature levels): declarations of this block only
    // <<< layouts
    // >>> questions (app-wide questions and settings screen entries): declarations of this block only
    // <<< questions
    // >>> audio (permissions, notification reasons, min SDK, audio queries and walks, assistant prompts, resources, about box): declarations of this block only
    // <<< audio

private:
    std::shared_ptr<Config> mConfig;
    BookCollections mBookCollections;
    std::unordered_map<common::String, BookCollectionPtr> mBookCollectionsLookup;
    std::shared_ptr<Contents> mContents;
    std::unique_ptr<BookCollections> mCurrentBookCollections;
    std::unique_ptr<common::ColorSchemes> mColorSchemes;
    std::unique_ptr<Plans> mPlans;
    std::unique_ptr<RadioStations> mRadioStations;
    std::shared_ptr<Assistant> mAssistant;
    std::unique_ptr<ResourceCollections> mResourceCollections;
    std::unique_ptr<YouVersionConfig> mYouVersionConfig;
    // Fields added with the navigation state, search state and the lazily made members; each
    // is absent (null) until set or first asked for.
    std::shared_ptr<VersesOfTheDay> mVersesOfTheDay;
    std::shared_ptr<PlanInfo> mCurrentPlanInfo;
    std::shared_ptr<History> mHistory;
    std::shared_ptr<Book> mCurrentBook;
    std::shared_ptr<Chapter> mCurrentChapter;
    common::String mCurrentVerse = common::String(u"");
    std::shared_ptr<TabTypes> mCurrentTabTypes;
    std::shared_ptr<SearchResults> mSearchResults;
    std::shared_ptr<common::SearchParameters> mSearchParams;
    bool mEditing = false;
    // >>> private spine
    // <<< private spine
    // >>> private navigation
    // <<< private navigation
    // >>> private layouts
    // <<< private layouts
    // >>> private questions
    // <<< private questions
    // >>> private audio
    // <<< private audio
};

} // namespace rizezivor
