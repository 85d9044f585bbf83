#pragma once

#include "common/parser/ConfigActionRegistry.h"
#include "common/parser/ConfigHandler.h"
#include "rizezivor/parser/config/RizezivorConfigTag.h"

#include <cstdint>
#include <memory>
#include <vector>
#include <optional>

namespace common {
class AIProvider;
class Metadata;
class AudioFileInfo;
} // namespace common

namespace rizezivor {

class AppLibrary;
class Assistant;
class AssistantTask;
class AssistantTasks;
class AudioInfo;
class AudioSection;
class EpubSettings;
class LayoutConfig;
class LayoutItem;
class Plan;
class RadioStation;
class ResourceCollection;
class StylesInfo;
class TabType;
class Book;
class BookCollection;
class Config;

/// Reader layer of scripture and reading apps, on top of the common layer.
///
/// For every element the common layer acts first, then this layer maps the name with
/// RizezivorConfigTag::fromString and runs its own registered action; an element whose name
/// belongs to both vocabularies ("name", "title") is acted on by both. The scripture areas
/// plug in as registrars of this layer's registry (see common::ConfigActionRegistry), and
/// their end-of-document steps run after the common ones. The frame's own part here: the
/// root tag (which tells a book-details file), the inline markup a, b, i and u that rebuilds
/// a text with its markup in getTextValue, and the edition's defaults for the builder.
class RizezivorConfigHandler : public common::ConfigHandler {
public:
    using Registry = common::ConfigActionRegistry<RizezivorConfigHandler, RizezivorConfigTag>;

    RizezivorConfigHandler();
    ~RizezivorConfigHandler() override;

    void endDocument() override;
    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;
    void setProgram(const std::optional<common::TomewrightProgram>& program) override;

    /// Sets the library as the model and takes its configuration.
    void setLibrary(const std::shared_ptr<AppLibrary>& library);
    const std::shared_ptr<AppLibrary>& getLibrary() const noexcept { return mLibrary; }
    /// The library's configuration; null until the library is set.
    Config* getConfig() const noexcept { return mConfig; }

    void setBuilderProgram(const std::optional<common::TomewrightProgram>& program) { mBuilderProgram = program; }
    const std::optional<common::TomewrightProgram>& getBuilderProgram() const noexcept { return mBuilderProgram; }

    /// The book and collection being read; preset by the caller for a book-details file.
    const std::shared_ptr<Book>& getCurrentBook() const noexcept { return mCurrentBook; }
    void setBook(const std::shared_ptr<Book>& book) { mCurrentBook = book; }
    const std::shared_ptr<BookCollection>& getCurrentBookCollection() const noexcept { return mCurrentBookCollection; }
    void setBookCollection(const std::shared_ptr<BookCollection>& collection) { mCurrentBookCollection = collection; }

    /// The scripture tag of the root element; none before the first start tag.
    const std::optional<RizezivorConfigTag>& getFirstTag() const noexcept { return mFirstTag; }
    bool isBookDetailsXml() const { return mFirstTag == RizezivorConfigTag::BOOK_DETAILS; }

    /// Layout items whose collection is resolved at the end of the document.
    std::vector<std::shared_ptr<LayoutItem>>& getLayoutItemsToProcess() noexcept { return mLayoutItemsToProcess; }

    /// The text rebuilt with its inline markup while a footer is open (set to "" at the
    /// footer's start, back to null at its end); null elsewhere.
    const common::String& getTextValue() const noexcept { return mTextValue; }
    void setTextValue(const common::String& text) { mTextValue = text; }
    /// The parent's text in front of each open inline element outside footers.
    void pushInlineText(const common::String& text) { mInlineTexts.push_back(text); }
    common::String popInlineText() {
        if (mInlineTexts.empty()) return common::String(u"");
        common::String text = std::move(mInlineTexts.back());
        mInlineTexts.pop_back();
        return text;
    }

    // Current objects and per-parse state of the scripture areas (see the common layer). The
    // language of the scripture text being read is kept apart from the common layer's current
    // writing system.
    const std::shared_ptr<AudioInfo>& getCurrentAudio() const noexcept { return mCurrentAudio; }
    void setCurrentAudio(std::shared_ptr<AudioInfo> value) { mCurrentAudio = std::move(value); }
    const std::shared_ptr<common::AudioFileInfo>& getCurrentAudioClip() const noexcept { return mCurrentAudioClip; }
    void setCurrentAudioClip(std::shared_ptr<common::AudioFileInfo> value) { mCurrentAudioClip = std::move(value); }
    const std::shared_ptr<EpubSettings>& getCurrentEpub() const noexcept { return mCurrentEpub; }
    void setCurrentEpub(std::shared_ptr<EpubSettings> value) { mCurrentEpub = std::move(value); }
    const std::shared_ptr<LayoutConfig>& getCurrentLayout() const noexcept { return mCurrentLayout; }
    void setCurrentLayout(std::shared_ptr<LayoutConfig> value) { mCurrentLayout = std::move(value); }
    const std::shared_ptr<StylesInfo>& getCurrentStylesInfo() const noexcept { return mCurrentStylesInfo; }
    void setCurrentStylesInfo(std::shared_ptr<StylesInfo> value) { mCurrentStylesInfo = std::move(value); }
    int32_t getCurrentChapterNumber() const noexcept { return mCurrentChapterNumber; }
    void setCurrentChapterNumber(int32_t value) noexcept { mCurrentChapterNumber = value; }
    const common::String& getCurrentScriptureLang() const noexcept { return mCurrentScriptureLang; }
    void setCurrentScriptureLang(common::String value) { mCurrentScriptureLang = std::move(value); }
    const std::shared_ptr<Plan>& getCurrentPlan() const noexcept { return mCurrentPlan; }
    void setCurrentPlan(std::shared_ptr<Plan> value) { mCurrentPlan = std::move(value); }
    const std::shared_ptr<RadioStation>& getCurrentRadioStation() const noexcept { return mCurrentRadioStation; }
    void setCurrentRadioStation(std::shared_ptr<RadioStation> value) { mCurrentRadioStation = std::move(value); }
    const common::String& getFileId() const noexcept { return mFileId; }
    void setFileId(common::String value) { mFileId = std::move(value); }
    const common::String& getFileSourceId() const noexcept { return mFileSourceId; }
    void setFileSourceId(common::String value) { mFileSourceId = std::move(value); }
    bool isHasAudioFiles() const noexcept { return mHasAudioFiles; }
    void setHasAudioFiles(bool value) noexcept { mHasAudioFiles = value; }
    int32_t getFileVolume() const noexcept { return mFileVolume; }
    void setFileVolume(int32_t value) noexcept { mFileVolume = value; }
    int32_t getFileLength() const noexcept { return mFileLength; }
    void setFileLength(int32_t value) noexcept { mFileLength = value; }
    int64_t getFileSize() const noexcept { return mFileSize; }
    void setFileSize(int64_t value) noexcept { mFileSize = value; }
    const common::String& getObfFilename() const noexcept { return mObfFilename; }
    void setObfFilename(common::String value) { mObfFilename = std::move(value); }
    const common::String& getFileReference() const noexcept { return mFileReference; }
    void setFileReference(common::String value) { mFileReference = std::move(value); }
    const std::shared_ptr<AudioSection>& getCurrentAudioSection() const noexcept { return mCurrentAudioSection; }
    void setCurrentAudioSection(std::shared_ptr<AudioSection> value) { mCurrentAudioSection = std::move(value); }
    const std::shared_ptr<TabType>& getCurrentTabType() const noexcept { return mCurrentTabType; }
    void setCurrentTabType(std::shared_ptr<TabType> value) { mCurrentTabType = std::move(value); }
    const std::shared_ptr<Assistant>& getCurrentAssistant() const noexcept { return mCurrentAssistant; }
    void setCurrentAssistant(std::shared_ptr<Assistant> value) { mCurrentAssistant = std::move(value); }
    AssistantTasks* getCurrentAssistantTasks() const noexcept { return mCurrentAssistantTasks; }
    void setCurrentAssistantTasks(AssistantTasks* value) noexcept { mCurrentAssistantTasks = value; }
    const std::shared_ptr<AssistantTask>& getCurrentAssistantTask() const noexcept { return mCurrentAssistantTask; }
    void setCurrentAssistantTask(std::shared_ptr<AssistantTask> value) { mCurrentAssistantTask = std::move(value); }
    const std::shared_ptr<common::AIProvider>& getCurrentAIProvider() const noexcept { return mCurrentAIProvider; }
    void setCurrentAIProvider(std::shared_ptr<common::AIProvider> value) { mCurrentAIProvider = std::move(value); }
    const std::shared_ptr<ResourceCollection>& getCurrentResourceCollection() const noexcept { return mCurrentResourceCollection; }
    void setCurrentResourceCollection(std::shared_ptr<ResourceCollection> value) { mCurrentResourceCollection = std::move(value); }
    bool isTextDirectionFound() const noexcept { return mTextDirectionFound; }
    void setTextDirectionFound(bool value) noexcept { mTextDirectionFound = value; }
    bool isCurrentAppKeyIsEncrypted() const noexcept { return mCurrentAppKeyIsEncrypted; }
    void setCurrentAppKeyIsEncrypted(bool value) noexcept { mCurrentAppKeyIsEncrypted = value; }
    bool isHasPetalBook() const noexcept { return mHasPetalBook; }
    void setHasPetalBook(bool value) noexcept { mHasPetalBook = value; }


    // Operations and overrides of the scripture areas, each between its own markers.
    // Area: book collections (CollectionsReader.cpp).
    /// Start of `books`: appends a collection to the library and makes it and its text
    /// settings current.
    void handleBooksStartElement(const common::XmlAttributes& attributes);
    // End of area.
    // Area: books (BooksReader.cpp).
    /// Start of `book`: appends a book to the current collection and makes it current; a
    /// `book` without id is skipped.
    void handleBookStartElement(const common::XmlAttributes& attributes);
    /// Whether the element name is `book`, `book-details` or `book-tab` (full or short form).
    static bool isBookFilenameTag(const common::String& name);
    /// A `filename` of a book: the current book's file name, unless the name is unsafe.
    void endBookFilename(const common::String& text);
    /// The `format` and `source-type` attributes of a `book` or `book-tab` applied to the book.
    void applyBookFormatAttributes(Book& book, const common::XmlAttributes& attributes);
    // End of area.
    // Area: book details, tabs and footers (BookDetailsReader.cpp).
    // End of area.
    // Area: EPUB settings (EpubReader.cpp).
    // End of area.
    // Area: book and chapter audio (AudioReader.cpp).
    /// Start of `audio`: a clip of the library or the book, or the chapter audio of the
    /// chapter given or of the page being read.
    void handleAudioStartElement(const common::XmlAttributes& attributes);
    void startFilename(const common::XmlAttributes& attributes) override;
    void endFilename(const common::String& text) override;
    /// The attributes of an audio file element (`filename` or `background-filename`), kept
    /// until the element ends.
    void readAudioFileAttributes(const common::XmlAttributes& attributes);
    /// A file element inside `audio`, and inside `audio-sections` or `audio-section`; the
    /// name has passed the file name check of endFilename.
    void endAudioFilename(const common::String& filename);
    void endAudioSectionFilename(const common::String& filename);
    /// The file of the current chapter audio that a file element fills: a new entry of its
    /// list when the element has an id, else its single file.
    std::shared_ptr<common::AudioFileInfo> getAudioFileInfoForCurrentAudio();
    void setAudioFileInfo(common::AudioFileInfo& audioFile, const common::String& filename);
    void setDefaultFileSourceIdIfBlank();
    void setCurrentBookStoryAudioModeToFilePerPhrase();
    /// Chapter audio from the default online source for every chapter of a New Testament book
    /// that has none; not while the builder edits the library.
    void addAudioInfoIfDefaultSourceIsVozo();
    /// What the end of a `book` does with its audio; the books area calls it before the
    /// current book is cleared.
    void endBookAudio();
    /// The chapter number of the last page read in the current book; -1 when no page of this
    /// book has been read, so that a number never carries into another book.
    int32_t getPageChapterNumberOfCurrentBook() const;
    /// Start of a `page` with a number: the chapter number, kept with the book it belongs to.
    void setPageChapterNumber(int32_t number);

private:
    std::weak_ptr<Book> mChapterNumberBook;

public:
    // End of area.
    // Area: pages and pictures (PagesReader.cpp).
    common::Images* getImages(const common::String& type) override;
    common::Images* getCurrentImages(const common::String& type) override;
    std::shared_ptr<common::Image> getCurrentContextImage() override;
    std::shared_ptr<common::Image> getCurrentImage(const common::XmlAttributes& attributes) override;
    using common::ConfigHandler::getCurrentImage;
    // End of area.
    // Area: text settings and font choice (TextSettingsReader.cpp).
    // End of area.
    // Area: assistant (AssistantReader.cpp).
    /// The current task's included collections become those of the library named in the text;
    /// the task then no longer includes all collections.
    void addAssistantTaskIncludedBookCollections(const common::String& text);
    /// Start of a `footer` inside an assistant: its texts become current. False outside one.
    bool startAssistantFooter(const common::XmlAttributes& attributes);
    /// End of a `footer` inside an assistant. False outside one.
    bool endAssistantFooter();
    /// Start of a task's `name` or `title`: its texts become current. False without a task
    /// (and, for a title, while a plan is current).
    bool startAssistantTaskText(bool title);
    /// End of a task's `name` or `title`. False without a task.
    bool endAssistantTaskText();
    // End of area.
    // Area: end of document (EndOfDocument.cpp).
    void processInterfaceTranslations() override;
    void processStylesForFonts();
    void addFontFamilyToStyles(const common::String& styleName);
    void processCustomStylesForMarkers();
    void processLegacyStyles();
    void processLegacyFeatures();
    void moveFeatureToAllBookCollections(const common::String& featureName);
    void processCopyrightAndLicensing();
    static void mergeCopyrightAndLicense(common::Metadata& metadata, const common::String& copyrightName,
                                        const common::String& licenseName);
    void processLegacyInterfaceTranslations();
    // End of area.
    // Area: layouts and tab types (LayoutsReader.cpp).
    void handleLayoutCollectionStartElement(const common::XmlAttributes& attributes);
    // End of area.
    // Area: plans, radio stations and contents (PlansReader.cpp).
    // End of area.
    // Area: resources (ResourcesReader.cpp).
    /// End of a `title` inside a resource collection: the collection's title. False without one.
    bool endResourceCollectionTitle(const common::String& text);
    // End of area.
    // Area: custom markers and YouVersion (MarkersReader.cpp).
    /// Start of `marker`: a custom marker of the publication, replacing one of the same name.
    void handleMarkerStartElement(const common::XmlAttributes& attributes);
    // End of area.
    // Area: scripture contexts of the common elements (ContextsReader.cpp).
    void startFeature(const common::String& name, const common::String& value) override;
    common::TranslationMappings* startTranslationMappings(const common::String& language) override;
    common::Changes* getChanges(const common::String& type) override;
    std::shared_ptr<common::Style> getOrAddStyle(const common::String& name, common::Styles* styles) override;
    common::ColorDefs* getColorDefs(const common::String& type) override;
    common::Metadata* getCurrentMetadata() override;
    std::shared_ptr<common::WritingSystem> addOrGetWritingSystem(const common::String& code,
                                                                 const common::WritingSystemTypes& types) override;
    // End of area.

    static const Registry& getRegistry();

private:
    static void registerFrame(Registry& registry);

    std::shared_ptr<AppLibrary> mLibrary;
    Config* mConfig = nullptr;
    std::optional<common::TomewrightProgram> mBuilderProgram;
    std::shared_ptr<Book> mCurrentBook;
    std::shared_ptr<BookCollection> mCurrentBookCollection;
    common::String mTextValue;
    std::vector<common::String> mInlineTexts;
    std::vector<std::shared_ptr<LayoutItem>> mLayoutItemsToProcess;
    std::shared_ptr<AudioInfo> mCurrentAudio;
    std::shared_ptr<common::AudioFileInfo> mCurrentAudioClip;
    std::shared_ptr<EpubSettings> mCurrentEpub;
    std::shared_ptr<LayoutConfig> mCurrentLayout;
    std::shared_ptr<StylesInfo> mCurrentStylesInfo;
    int32_t mCurrentChapterNumber = -1;
    common::String mCurrentScriptureLang;
    std::shared_ptr<Plan> mCurrentPlan;
    std::shared_ptr<RadioStation> mCurrentRadioStation;
    common::String mFileId;
    common::String mFileSourceId;
    bool mHasAudioFiles = false;
    int32_t mFileVolume = 100;
    int32_t mFileLength = 0;
    int64_t mFileSize = 0;
    common::String mObfFilename;
    common::String mFileReference;
    std::shared_ptr<AudioSection> mCurrentAudioSection;
    std::shared_ptr<TabType> mCurrentTabType;
    std::shared_ptr<Assistant> mCurrentAssistant;
    AssistantTasks* mCurrentAssistantTasks = nullptr;
    std::shared_ptr<AssistantTask> mCurrentAssistantTask;
    std::shared_ptr<common::AIProvider> mCurrentAIProvider;
    std::shared_ptr<ResourceCollection> mCurrentResourceCollection;
    bool mTextDirectionFound = false;
    bool mCurrentAppKeyIsEncrypted = false;
    bool mHasPetalBook = false;

    std::optional<RizezivorConfigTag> mFirstTag;
};

} // namespace rizezivor
