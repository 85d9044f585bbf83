#pragma once

#include "common/ai/Messages.h"
#include "common/appdef/AppDefinition.h"
#include "common/build/TomewrightProgram.h"
#include "common/config/color/ColorSchemes.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/config/FeatureLevel.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/config/LayoutMode.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace common {
class SearchParameters;
} // namespace common

namespace rizezivor {

class Book;
class BookCollection;
class Chapter;
class Elements;
class Config;
class Contents;
class Plans;
class RadioStations;
class Reference;
class Assistant;
class AssistantTask;
class ResourceCollection;
class ResourceCollections;
class YouVersionConfig;
class VersesOfTheDay;
class PlanInfo;
class History;
class TabType;
class TabTypes;
class SearchResults;
class LayoutConfig;

/// The root object of one scripture or reading app: its configuration, its book collections
/// (owned here, with a lookup by upper-cased id), its contents menu, the members made on first
/// use (plans, history, assistant, resources, ...), the current navigation state (collections
/// per pane, book, chapter, verse, tab types) and the search state; it answers the questions
/// that screens and page writers ask of the publication as a whole. Used on the app's main
/// thread, one caller at a time; only the search results are read from another thread.
///
/// Make it with common::create<AppLibrary>(edition): the second construction phase runs
/// clear through the object, so that a subclass's override runs too.
class AppLibrary : public common::AppDefinition {
public:
    using BookCollectionPtr = std::shared_ptr<BookCollection>;
    using BookCollections = common::ObjectList<BookCollection>;

    /// First character of the ids that the library makes up for collections.
    static const common::String BC_ID_PREFIX;

    // ----- Construction, configuration, load test and text variables (AppLibrary.cpp) -----
    explicit AppLibrary(common::TomewrightProgram edition);
    ~AppLibrary() override;

    void init() override;
    /// Leaves the library as a new one: configuration reset, collections, current state and
    /// every member made on first use dropped, the contents menu emptied in place (the same
    /// object, for those who hold it). References to the dropped members are not valid after it.
    void clear() override;

    Config& getConfig() const noexcept { return *mConfig; }
    common::AppConfig& getAppConfig() override;
    Contents& getContents() const noexcept { return *mContents; }
    const std::shared_ptr<Contents>& getContentsPtr() const noexcept { return mContents; }

    /// True when the first collection has books, or the contents has a screen with items, or
    /// a radio station exists.
    bool isLoaded() const override;

    /// "copyright-all", "copyright-text", "copyright-audio", "copyright-images", each optionally
    /// followed by ":" and a collection id; any other name is the base's.
    common::String getVariableValue(const common::String& name) override;

    /// Appends the copyright texts of one collection of the kind ("all", "text", "audio",
    /// "images") to the text; "all" puts a blank line between texts.
    static void addCopyrightForBookCollection(common::String& text, BookCollection& collection,
                                              const common::String& kind);

    // ----- Members made on first use (AppLibrary.cpp); the presence tests never make one -----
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

    /// The reading plans; made empty on first use.
    Plans& getPlans();
    const Plans* findPlans() const noexcept { return mPlans.get(); }

    /// The radio stations; made empty on first use.
    RadioStations& getRadioStations();
    const RadioStations* findRadioStations() const noexcept { return mRadioStations.get(); }

    /// True when the plans exist and are not empty; never makes the plan list.
    bool hasPlan() const noexcept;

    /// The verse-of-the-day lists; made empty on first use.
    VersesOfTheDay& getVersesOfTheDay();

    /// The position in the plan being read; made empty on first use.
    PlanInfo& getCurrentPlanInfo();

    /// True when the plan position exists and holds a plan item.
    bool isInPlan() const noexcept;

    /// True when the radio stations exist and are not empty.
    bool hasRadioStation() const noexcept;

    /// The reading history; made empty on first use.
    History& getHistory();
    void setHistory(std::shared_ptr<History> history) noexcept { mHistory = std::move(history); }
    bool hasHistory() const noexcept { return mHistory != nullptr; }

    // ----- Book collection registry (AppLibraryRegistry.cpp) -----
    BookCollections& getBookCollections() noexcept { return mBookCollections; }
    bool hasBookCollection() const noexcept { return !mBookCollections.isEmpty(); }
    BookCollectionPtr getFirstBookCollection() const;

    /// Null for a blank id; else the map's collection for the upper-cased id; else the first
    /// collection whose id equals it ignoring case.
    BookCollectionPtr getBookCollectionFromId(const common::String& id) const;
    BookCollectionPtr getBookCollection(const common::String& id) const { return getBookCollectionFromId(id); }

    /// Makes a collection with the id and the app's edition and appends it; the lookup keeps
    /// the first collection of an id, so that it answers as the search of the list would.
    BookCollectionPtr addBookCollection(const common::String& id);

    /// Gives every collection that has no id, or repeats an earlier collection's id (ignoring
    /// case), the first free id "C" + counter (two digits at least), then rebuilds the lookup.
    void ensureBookCollectionsHaveUniqueIds();

    /// Whether some collection's id equals the id ignoring case.
    bool isBookCollectionIdUsed(const common::String& id) const;

    /// True when there is a book and every book of every collection uses the Petal player.
    bool hasOnlyPetalPlayerBooks() const;

    /// The first collection one of whose abbreviations equals the text, else one of whose names
    /// does; null when none.
    BookCollectionPtr getBookCollectionFromAbbrevOrName(const common::String& text) const;

    /// Whether getBookCollectionFromId finds a collection of the id.
    bool hasBookCollectionWithId(const common::String& id) const;

    /// Every character other than a letter or combining mark that occurs in a book name,
    /// abbreviation or additional name of the collection, each once, in the order first met.
    common::String getNonWordCharactersInBookNames(const BookCollection& collection) const;

    /// Adds each UTF-16 unit of the text, as a text of length one, to the set.
    static void addCharsToSet(const common::String& text, std::vector<common::String>& set);

    /// Appends a collection with a made-up id (getUniqueBookCollectionId).
    BookCollectionPtr addBookCollection();

    /// "C" + the first number from the collection count + 1 on (two digits at least) that no
    /// collection uses as its id.
    common::String getUniqueBookCollectionId() const;

    /// Refills the id lookup from the list; the first collection of an id keeps it.
    void rebuildBookCollectionLookup();

    /// The first collection with that YouVersion Bible id; null for 0 or below.
    BookCollectionPtr getBookCollectionFromYouVersionBibleId(std::int32_t bibleId) const;
    bool hasBookCollectionWithYouVersionBibleId(std::int32_t bibleId) const {
        return getBookCollectionFromYouVersionBibleId(bibleId) != nullptr;
    }

    /// The book of that id in the collection of that id; null when either is missing.
    std::shared_ptr<Book> getBook(const common::String& collectionId, const common::String& bookId) const;
    BookCollectionPtr getFirstBookCollectionWithBook(const common::String& bookId) const;

    /// The first collection holding that very book (among its books or book tabs).
    BookCollectionPtr getBookCollectionFromBook(const Book* book) const;

    /// The book the reference names: in its own collection when it names one, else in the
    /// current collection, else in the first collection that has it.
    std::shared_ptr<Book> getBookFromReference(const Reference& reference);

    /// True when some collection has a book.
    bool hasBook() const;
    bool hasBook(const common::String& bookId) const;
    bool hasGlossaryBook() const;

    /// The number of the collection's books that the book selector shows.
    int getBooksForBookSelectorCount(const BookCollection& collection);

    /// True when some book of some collection is shown by the Petal player.
    bool isUsingPetalPlayer() const;

    // ----- Removing a collection (AppLibraryRemoval.cpp) -----
    /// Removes the collection from the list, the lookup, every pane entry of the current
    /// collections and of every layout, and from the assistant's tasks; drops the cached pages.
    /// False (and nothing changed) for null or a collection that is not in the list.
    bool removeBookCollection(const BookCollectionPtr& collection);

    // ----- Navigation state (AppLibraryNavigation.cpp, AppLibraryAudioDefaults.cpp) -----
    /// The collections currently shown, one per pane; made empty on first use.
    BookCollections& getCurrentBookCollections();

    /// The first current collection, else the first collection; null when there is none.
    BookCollectionPtr getCurrentBookCollection();

    // Pane indexes are 0 (pane 1) and 1 (pane 2).
    using ChapterListPtr = std::shared_ptr<common::ObjectList<Chapter>>;

    /// The same as getCurrentBookCollection.
    BookCollectionPtr getBookCollectionForPane1();

    /// The second current collection; null when fewer than two.
    BookCollectionPtr getBookCollectionForPane2();

    /// 1 when the collection is the very object of pane 2 (also when both are null), else 0.
    int getPaneIndexFromBookCollection(const BookCollection* collection);

    /// The position pane 1 (pane 2) shows: its collection and the current book and chapter,
    /// moved to the book tab that pane shows. Each pane follows its own tab index, also when
    /// both panes show the same collection.
    BookChapter getBookChapterForPane1();
    BookChapter getBookChapterForPane2();

    /// The position for a collection in the pane found by getPaneIndexFromBookCollection (a
    /// collection shown in both panes follows pane 2's tab).
    BookChapter getBookChapterAccordingToCurrentTab(const BookCollectionPtr& collection,
                                                          const std::shared_ptr<Book>& book);

    /// The position in tab tabIndex (1 is the first book tab) that matches the book and
    /// chapter; the main book and chapter for tab 0 or less or a missing tab.
    BookChapter getCorrespondingBookAndChapterInBookTab(const BookCollectionPtr& collection,
                                                              const std::shared_ptr<Book>& book,
                                                              const std::shared_ptr<Chapter>& chapter,
                                                              std::int32_t tabIndex);

    /// The tab shown in the pane: the run-time value "tab-index" + pane index; 0 when absent
    /// or not a whole number.
    std::int32_t getCurrentBookTabIndex(int paneIndex) const;
    void setCurrentBookTabIndex(int paneIndex, std::int32_t tabIndex);
    const std::shared_ptr<Book>& getCurrentBook() const noexcept { return mCurrentBook; }
    bool hasCurrentBook() const noexcept { return mCurrentBook != nullptr; }

    /// Stores the book, a tab book replaced by its main book (null when no collection knows it).
    void setCurrentBook(const std::shared_ptr<Book>& book);

    /// The first book of getCurrentBookCollection; null when there is none.
    std::shared_ptr<Book> getFirstBook();
    const std::shared_ptr<Chapter>& getCurrentChapter() const noexcept { return mCurrentChapter; }
    bool hasCurrentChapter() const noexcept { return mCurrentChapter != nullptr; }

    /// Stores the chapter (null for the introduction): a tab book's chapter becomes the main
    /// book's, and a continuing repeat mode is reset to the chapter's default.
    void setCurrentChapter(const std::shared_ptr<Chapter>& chapter);

    /// The current chapter; else the current book's introduction when it has one; else null.
    std::shared_ptr<Chapter> getCurrentChapterOrIntroduction();
    const common::String& getCurrentVerse() const noexcept { return mCurrentVerse; }
    void setCurrentVerse(const common::String& verse) { mCurrentVerse = verse; }

    /// True when the current verse is not blank.
    bool hasCurrentVerse() const;
    const std::shared_ptr<TabTypes>& getCurrentTabTypes() const noexcept { return mCurrentTabTypes; }
    void setCurrentTabTypes(std::shared_ptr<TabTypes> tabTypes) { mCurrentTabTypes = std::move(tabTypes); }

    /// The tab type at the index; null without tab types or for an index out of range.
    std::shared_ptr<TabType> getCurrentTabType(int tabIndex) const;

    /// The main book of the first collection that holds the book as a tab book; null if none.
    std::shared_ptr<Book> getCorrespondingMainTabBook(const Book* book) const;

    /// The main book's chapter (or introduction) of the first collection that holds the
    /// chapter in a tab book; null if none.
    std::shared_ptr<Chapter> getCorrespondingMainTabChapter(const Chapter* chapter) const;

    /// The chapter list kept on the book, made by updateCurrentChapterList when it has none;
    /// null for a null book.
    ChapterListPtr getChapterListForBook(Book* book);

    /// Makes the chapters paging walks through ("hide-empty-chapters" leaves out empty ones),
    /// keeps them on the book and answers them; null for a null book.
    ChapterListPtr updateCurrentChapterList(Book* book);

    /// The size of getChapterListForBook; 0 when there is none.
    int getChapterCountForBook(Book* book);

    /// The position before (after) the chapter in the collection's reading order; none for a
    /// null chapter or at the start (end) of the collection. A chapter missing from the
    /// book's list (hidden because empty) moves to its listed neighbour in book order.
    std::optional<BookChapter> getPreviousChapter(const BookCollectionPtr& collection,
                                                        const std::shared_ptr<Book>& book,
                                                        const std::shared_ptr<Chapter>& chapter);
    std::optional<BookChapter> getNextChapter(const BookCollectionPtr& collection,
                                                    const std::shared_ptr<Book>& book,
                                                    const std::shared_ptr<Chapter>& chapter);

    /// Every book and tab book of every collection drops its loaded text; the current state
    /// stays.
    void clearAllBooksForReload();

    /// The app feature "audio-goto-next-chapter", overridden by the book's own value when it
    /// is exactly "yes" or "no"; the book may be null.
    bool isAudioGotoNextChapter(Book* book);
    bool isAudioGotoNextPage(Book* book) { return isAudioGotoNextChapter(book); }

    /// The repeat mode a chapter starts with: continue to the next page or stop at its end.
    class AudioRepeatMode getDefaultAudioRepeatModeForChapter(Book* book, const Chapter* chapter);

    /// True when the chapter is the very last entry of the book's chapter list.
    bool isLastChapterInBook(Book* book, const Chapter* chapter);

    // ----- Layout selectors and restricted collections (AppLibraryLayouts.cpp) -----
    /// A list of collections, or the slots of a layout being chosen (one per pane); a null
    /// entry is the choice of no collection.
    using BookCollectionList = std::vector<BookCollectionPtr>;

    /// The configured layout mode when the current collection allows it, else the first mode of
    /// single pane, two panes, verse by verse that it allows (verse by verse when none). Without
    /// any collection, the configured mode.
    LayoutMode getAllowedLayoutMode();

    /// The collections one selector offers, in collection order; from selector index 2 on the
    /// list starts with a null entry (the choice of no collection). A new list each call.
    BookCollectionList getBookCollectionsForLayoutSelector(const LayoutMode& mode, int selectorIndex);
    BookCollectionList getBookCollectionsForLayoutSelector(const LayoutMode& mode);

    /// Every distinct collection of the lists (same object), in order of first appearance; nulls
    /// left out.
    static BookCollectionList getMergedBookCollectionList(const std::vector<BookCollectionList>& lists);

    /// True when the three verse-by-verse selectors together offer more than two collections.
    bool hasThirdVerseByVerseLayoutSelector();

    /// The number of slots holding that very collection (empty slots when it is null).
    static int countMatchingCollections(const BookCollectionList& slots, const BookCollectionPtr& collection);

    /// True when some collection stands in two slots or more.
    static bool hasMatchingCollection(const BookCollectionList& slots);

    /// True when the collection is present and has "bc-layout-restricted" on.
    static bool isRestrictedBookCollection(const BookCollectionPtr& collection);

    /// True when every non-empty slot holds a restricted collection (also for all empty).
    static bool isAllRestricted(const BookCollectionList& slots);

    /// After the reader changed one slot: when the slots now repeat a collection or are all
    /// restricted, gives every other non-empty slot the first unused collection that leaves the
    /// layout with one not restricted. True when it changed another slot (in place).
    bool updateOtherBookCollectionsForLayout(BookCollectionList& slots, int changedIndex);

    /// Fills the current collections from the layout configuration of the configured mode.
    void initCurrentBookCollectionsForLayout();

    /// Fills the current collections from the layout's pane items (missing ones skipped), then
    /// from the app's first (and, for several panes, second) collection when too few.
    void updateCurrentBookCollectionsFromLayoutConfig(const LayoutConfig& layout);

    /// Switches the app to the single-pane layout showing the collection.
    void changeToSinglePaneLayout(const BookCollectionPtr& collection);

    // ----- Search state and editing flag (AppLibrarySearch.cpp) -----
    /// True when the collection is present and not a YouVersion Bible that the reader added.
    static bool isBookCollectionSearchable(const BookCollectionPtr& collection);

    /// True when the collection is searchable and has a book that is not audio-only.
    static bool hasSearchableBookText(const BookCollectionPtr& collection);

    /// True when some collection has searchable text.
    bool hasSearchableBookText();

    /// The current collection when it has searchable text, else the first that has; else null.
    BookCollectionPtr getSearchableBookCollectionForSearch();

    /// Replaces the results by a new empty list (safe to read while a search appends).
    void initSearchResults();
    const std::shared_ptr<SearchResults>& getSearchResults() const noexcept { return mSearchResults; }
    void setSearchResults(std::shared_ptr<SearchResults> results) { mSearchResults = std::move(results); }

    /// True when the results are present and not empty.
    bool hasSearchResults() const;
    const std::shared_ptr<common::SearchParameters>& getSearchParams() const noexcept { return mSearchParams; }
    void setSearchParams(std::shared_ptr<common::SearchParameters> params) { mSearchParams = std::move(params); }

    /// True when the contents menu has a screen with items.
    bool hasContentsScreen() const;

    /// Deletes the contents items that open that book of that collection.
    void removeContentsItemsWithLinkToBook(const BookCollectionPtr& collection, const std::shared_ptr<Book>& book);
    bool isEditing() const noexcept { return mEditing; }
    void setEditing(bool editing) noexcept { mEditing = editing; }

    // ----- Colours, book groups and feature levels (AppLibraryFeatureLevels.cpp) -----
    /// Gives every book sub-group in use a book colour for every colour theme.
    void updateBookColorDefs();
    common::ColorSchemes& getColorSchemes() override;

    /// Adds the built-in reader colour themes and default colours to the configuration.
    void addDefaultColors() override;

    /// The value of a feature for a book and collection (either may be null): the book's when
    /// its own features hold the name (even an empty value), else the collection's when they
    /// hold it, else the app's ("" when the app has none either).
    common::String getFeatureValue(const std::shared_ptr<BookCollection>& collection,
                                   const std::shared_ptr<Book>& book, const common::String& name);

    /// The distinct non-blank group names of all books, collections and books in order.
    common::StringList getUsedBookGroups() const;

    /// Adds a "Book_Group_" string mapping for every used group and removes those of groups no
    /// longer used (the built-in OT, NT and DC stay).
    void updateBookGroupTranslationMappings();

    /// The level at which the feature is set for the book and collection (either may be null).
    FeatureLevel getFeatureLevel(const BookCollectionPtr& collection, const std::shared_ptr<Book>& book,
                                 const common::String& name);

    /// Sets the feature at the level: on the book; on the collection (a given book drops its
    /// own value instead); or in the app (dropping the book's, else the collection's value).
    void setFeatureValue(const BookCollectionPtr& collection, const std::shared_ptr<Book>& book,
                         const FeatureLevel& level, const common::String& name, const common::String& value);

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

    // ----- Reference display strings and about box (AppLibraryReferenceText.cpp) -----
    /// Sets the about box text to the app name and the copyright texts.
    void buildAboutBox(common::StringManager& stringManager) override;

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

    /// The metadata of the first collection; null without a collection.
    std::shared_ptr<common::Metadata> getFirstMetadata() override;

    // ----- App-wide questions (AppLibraryQuestions.cpp) -----
    /// Whether the app's texts have verse numbers (configuration trait "has-verse-numbers").
    bool hasVerses() const;

    /// The collections, in order, whose feature "bc-allow-verse-of-the-day" is on.
    std::vector<BookCollectionPtr> getBookCollectionsForVerseOfTheDay() const;

    /// Whether some collection has a book outside the Petal player and allows sharing audio or video.
    bool hasShareMedia() const;

    /// The Branch link-domain URI with "?ref=" and the reference's USFM string ("|" written "/",
    /// the rest percent-encoded); "" when deep linking, the reference or the link domain is missing.
    common::String getDeferredDeepLinkForReference(const Reference* reference);

    /// Whether some book of some collection is a quiz book.
    bool hasQuiz() const;

    /// Whether the reader may open the quiz book's quiz; an unknown access type locks it.
    bool hasAccessToQuiz(const BookCollection& collection, Book& quizBook);

    /// Whether an analytics provider is configured or some book uses the Petal player.
    bool hasAnalytics() override;

    /// The clip of the file name among the book's clips (book may be null), else the app's.
    std::shared_ptr<common::AudioFileInfo> getAudioClipForFilename(const common::String& filename, Book* book);

    /// The language code of the first collection's writing system; null without collections.
    common::String getIsoCode() override;

    /// The elements of verses first..last of a loaded chapter, opened by the paragraph element
    /// that starts the first verse.
    Elements getElementsFromChapter(Chapter& chapter, int firstVerse, int lastVerse);

    /// The tabs of the book's tab bar: copies of the configured tab types marked main, other and
    /// assistant; null when fewer than two tabs result.
    std::shared_ptr<TabTypes> getTabTypesToDisplay(const BookCollectionPtr& collection, const std::shared_ptr<Book>& book);

    // ----- Settings screen entries (AppLibrarySettings.cpp) -----
    /// Empties the list and appends the settings entries the features and the publication call for.
    void initUserPreferenceSettings(common::UserPreferenceSettings& settings) override;

    // ----- Permissions, notification reasons and audio queries (AppLibraryPermissions.cpp) -----
    static constexpr std::int32_t PETAL_PLAYER_MIN_SDK_VERSION = 21;
    static constexpr std::int32_t WEBM_AUDIO_MIN_SDK_VERSION = 16;

    /// Audio sources found by id during one walk over the audio files.
    using AudioSourceCache = std::unordered_map<common::String, std::shared_ptr<common::AudioSource>>;

    /// Appends, each once, the Android permissions that the audio files, videos, sharing,
    /// notifications, radio, assistant and YouVersion settings need.
    void addPermissions(common::StringList& permissions) override;

    /// Appends what one audio file needs, by its source type.
    void addPermissionsForAudioFile(common::StringList& permissions, const common::AudioFileInfo& file,
                                    bool webmToMediaStore);

    /// Whether the file's audio source exists and offers downloading.
    bool isAudioDownloadAllowed(const common::AudioFileInfo& file);

    /// Verse of the day (scripture edition only), daily reminders, push notifications.
    common::StringList getNotificationReasons() override;

    /// The base's requirement, raised for the Petal player and for WebM audio.
    std::shared_ptr<common::AndroidMinSDK> getRequiredMinSdkVersion() override;
    bool isAudioSourceUsed(const common::String& sourceId) override;
    bool hasContentAudio() override;

    /// Renames the source in the videos, then in every collection.
    void updateAudioSourceId(const common::String& oldId, const common::String& newId) override;

    /// A new list of the collections that have audio files, in order.
    BookCollections getBookCollectionsWithAudioFiles() const;

    /// Whether some main or section audio file comes from a source that allows downloading.
    bool hasDownloadableAudioFiles();
    bool isDownloadableAudio(const common::AudioFileInfo& file, AudioSourceCache& cache);

    /// Whether some WebM audio file (background files too) comes from a folder or a download.
    bool hasExternalWebMAudioFiles();
    bool isExternalWebMAudio(const common::AudioFileInfo& file, AudioSourceCache& cache);

    /// Whether the about text or a collection footer holds a telephone link (any letter case).
    bool hasPhoneNumberLink();

    /// The app's audio clips (their result does not stop the walk), then each collection's
    /// audio files until a collection's walk answers other than CONTINUE.
    common::FileVisitResult walkAudioFiles(common::FileVisitor<common::AudioFileInfo>& visitor,
                                           common::FilePathResolver& resolver) override;

    /// Whether any audio file of the app has the extension "webm" (any letter case).
    bool hasWebmAudio() override;

    // ----- Assistant prompts and resources (AppLibraryAssistant.cpp) -----
    /// Brings every collection's resource settings in line with the study-notes collections.
    void updateResourceCollectionConfig();

    /// Whether the enabled assistant offers a task for chapter 1 of the book (never for a
    /// Petal or quiz book); false for a missing collection or book.
    bool isAssistantAvailable(const BookCollection* collection, const Book* book);

    /// The chat messages for a task about the reference (null: the current book and chapter),
    /// in the current interface language or the given one.
    common::Messages buildAssistantPromptMessages(const AssistantTask& task, const Reference* reference);
    common::Messages buildAssistantPromptMessages(const AssistantTask& task, const Reference* reference,
                                                  const common::String& languageCode);

    /// The chat messages for a free question, naming the reference (may be null) when it has
    /// a display text in the current collection.
    common::Messages buildAssistantPromptMessagesForQuery(const common::String& question, const Reference* reference);
    common::Messages buildAssistantPromptMessagesForQuery(const common::String& question, const Reference* reference,
                                                          const common::String& languageCode);

    /// Attaches the resource items of every chapter of the book.
    void loadResourcesForBook(BookCollection& collection, Book& book);

    /// Rebuilds the chapter's resource groups from the displayed resource settings.
    void loadResourcesForChapter(BookCollection& collection, Book& book, Chapter& chapter);

    /// Appends to the chapter the group of the resource collection's items for its chapter.
    void loadResourceItemsForChapter(const Book& book, Chapter& chapter, ResourceCollection& resourceCollection);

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

    /// Whether a collection before the index has the id (ignoring case).
    bool isIdUsedBefore(const common::String& id, int index) const;
    /// Empties the app definition's clips, documents, feeds and keys.
    void clearAppDefinitionLists();
    // The position of a pane given by its index, so that a collection in both panes keeps
    // each pane's own tab.
    BookChapter getBookChapterForPane(int paneIndex, const BookCollectionPtr& collection,
                                      const std::shared_ptr<Book>& book);
    // Groups of settings entries, in screen order (AppLibrarySettings.cpp).
    void addTextDisplaySettings(common::UserPreferenceSettings& settings, const common::Features& features,
                                bool scripture, bool verses);
    void addAudioAndVideoSettings(common::UserPreferenceSettings& settings, const common::Features& features,
                                  bool scripture);
    void addNotificationSettings(common::UserPreferenceSettings& settings, const common::Features& features,
                                 bool verses);
    void addVerseOfTheDayCollectionSetting(common::UserPreferenceSettings& settings, const common::Features& features);
};

} // namespace rizezivor
