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
    // End of area.
    // Area: books (BooksReader.cpp).
    // End of area.
    // Area: book details, tabs and footers (BookDetailsReader.cpp).
    // End of area.
    // Area: EPUB settings (EpubReader.cpp).
    // End of area.
    // Area: book and chapter audio (AudioReader.cpp).
    // End of area.
    // Area: pages and pictures (PagesReader.cpp).
    // End of area.
    // Area: text settings and font choice (TextSettingsReader.cpp).
    // End of area.
    // Area: assistant (AssistantReader.cpp).
    // End of area.
    // Area: end of document (EndOfDocument.cpp).
    // End of area.
    // Area: layouts and tab types (LayoutsReader.cpp).
    // End of area.
    // Area: plans, radio stations and contents (PlansReader.cpp).
    // End of area.
    // Area: resources (ResourcesReader.cpp).
    // End of area.
    // Area: custom markers and YouVersion (MarkersReader.cpp).
    // End of area.
    // Area: scripture contexts of the common elements (ContextsReader.cpp).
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
