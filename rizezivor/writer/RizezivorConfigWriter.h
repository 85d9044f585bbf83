#pragma once

#include "common/writer/ConfigSectionRegistry.h"
#include "common/writer/ConfigWriter.h"
#include "rizezivor/parser/config/RizezivorConfigTag.h"

#include <memory>

namespace common {
class AIProvider;
} // namespace common

namespace common {
class ImageMotion;
} // namespace common

namespace rizezivor {

class AppLibrary;
class AudioInfo;
class AudioSection;
class Chapter;
class Assistant;
class ResourceConfig;
class Book;
class BookCollection;
class Config;
class EpubSettings;
class FontChoice;
class Footer;
class StylesInfo;
class VersificationMappings;

/// Writer of the app definition of a scripture or reading app: the common document with the
/// scripture sections in the second app-specific hook. The scripture areas register their
/// sections in this layer's own registry (positions step * 100 + rank; all of them belong to
/// step 24, so the rank gives their order). The app definition must be an AppLibrary.
class RizezivorConfigWriter : public common::ConfigWriter {
public:
    using Registry = common::ConfigSectionRegistry<RizezivorConfigWriter>;
    /// The step of the document that the scripture sections fill.
    static constexpr int SCRIPTURE_STEP = 24;

    RizezivorConfigWriter(const std::shared_ptr<AppLibrary>& library, const common::String& programVersion,
                          const std::shared_ptr<common::ConfigWriterCallback>& callback);
    ~RizezivorConfigWriter() override;

    /// The app definition as a library; a type error when it is of another class.
    std::shared_ptr<AppLibrary> getLibrary() const;
    Config& getConfig() const;

    using common::ConfigWriter::getTag;
    /// The short form in the app form when the tag has one, else the full name.
    common::String getTag(const RizezivorConfigTag& tag) const;

    /// Only the ampersand of encodeForXml: every '&' becomes "&amp;".
    static common::String encodeAmpForXml(const common::String& text);

    static const Registry& getRegistry();

    // Section writers of the scripture areas, each between its own markers; the definitions
    // live in the area's unit under config/.
    // Area: book collections (config/CollectionsWriter.cpp).
    /// Every collection of the library, in library order, at level 1.
    void writeBookCollections();
    /// One books element with its names, settings and books.
    void writeBookCollection(int level, const BookCollection& collection);
    /// A whole book-collection file: app element names, but indented with CR LF line ends.
    common::String getBookCollectionXml(const BookCollection& collection);
    /// Whether a collection name is one of the default names (written empty for the app).
    static bool isDefaultBookCollectionName(const common::String& name);
    // End of area.
    // Area: books (config/BooksWriter.cpp).
    // The book writers take the book unconstrained: writing fills the book's members made on
    // first use and, in the app form, moves its details out to the book-details file.
    /// One book element: its summary, then its details or the reference to its details file.
    void writeBook(int level, Book& book, const BookCollection& collection);
    /// The format attribute with its leading space, or the empty text.
    common::String getBookFormatTag(const Book& book) const;
    /// The source-type attribute with its leading space, or the empty text.
    common::String getBookSourceTypeAttribute(const Book& book) const;
    static bool shouldWriteBookSourceType(const Book& book);
    static bool shouldWriteBookSourceTypeWhenObfuscated(const Book& book);
    /// The chapter count and chapter numbers lines one level deeper (app form only).
    void writeBookChapterCountAndNumbers(int level, Book& book);
    // End of area.
    // Area: book details, tabs and footers (config/BookDetailsWriter.cpp).
    /// The details of a book, every line at the given level.
    void writeBookDetails(int level, const BookCollection& collection, Book& book);
    /// The book tabs of a book; nothing when it has none.
    void writeBookTabs(int level, const BookCollection& collection, const Book& book);
    /// A whole book-details file, in the compact single-line form.
    common::String getBookDetailsXml(const BookCollection& collection, Book& book, bool obfuscated);
    /// One footer line per entry; nothing when the footer is empty.
    void writeFooter(int level, const Footer& footer);
    void writeVersificationMappings(int level, const VersificationMappings& mappings);
    void writeAssociatedFileInfo(int level, Book& book);
    /// A story book's mode and pages; another book's pages (app form, loaded) or chapter audio.
    void writeBookPagesOrAudio(int level, Book& book);
    // End of area.
    // Area: EPUB settings (config/EpubWriter.cpp).
    /// The epub element of a collection or book; nothing when the cover file name is blank.
    void writeEpubSettings(int level, const EpubSettings& settings);
    /// The app's EPUB features (builder form only).
    void writeEpubFeatures();
    // End of area.
    // Area: book and chapter audio (config/AudioWriter.cpp).
    /// One audio element; nothing when the chapter audio has nothing to write. The chapter
    /// number is written only when writeChapter is set (it is implied inside a page).
    void writeAudioInfo(int level, const AudioInfo& audio, bool writeChapter);
    /// The audio-sections element of a book with every section that has a reference.
    void writeAudioSections(int level, const Book& book);
    /// One section: its file element, wrapped in audio-section when it has a picture.
    void writeAudioSection(int level, const AudioSection& section, const common::String& elementName);
    // End of area.
    // Area: pages and pictures (config/PagesWriter.cpp).
    /// The pages of a loaded book: the introduction's first, then one per chapter.
    void writePageConfigs(int level, const Book& book);
    void writePageConfig(int level, const Book& book, const Chapter& chapter);
    /// One page element; its picture and motion only for a story book. The audio, picture
    /// name and motion may be absent.
    void writePageConfig(int level, int chapterNumber, const Book& book, const common::String& publishedChar,
                         const AudioInfo* audio, const common::String& imageFilename,
                         const common::ImageMotion* motion);
    /// The image-filename element; nothing for a blank name.
    void writeImageFilename(int level, const common::String& filename);
    /// The image-motion element; nothing unless the motion is custom.
    void writeImageMotion(int level, const common::ImageMotion* motion);
    /// The background and watermark collections of the app form, when text on image is on.
    void writeTextOnImageImages();
    /// The illustrations and border images of the app form.
    void writeImageCollectionsForApp() override;
    // End of area.
    // Area: text settings and font choice (config/TextSettingsWriter.cpp).
    /// The styles-info element; nothing while the settings follow their defaults.
    void writeStylesInfo(int level, const StylesInfo& info);
    /// A blank line and the font-choice element.
    void writeFontChoice(int level, const FontChoice& choice);
    // End of area.
    // Area: assistant (config/AssistantWriter.cpp).
    /// The assistant element; nothing for the reading edition or an empty assistant.
    void writeAssistant(int level, const Assistant& assistant);
    /// One provider element with its settings and features.
    void writeAIProvider(int level, const common::AIProvider& provider);
    /// The chat texts as a translation-mappings element; nothing when none has a text.
    void writeAssistantChatTranslations(int level, const Assistant& assistant);
    // End of area.
    // Area: layouts and tab types (config/LayoutsWriter.cpp).
    /// The layouts of a scripture-edition app.
    void writeLayoutsConfig();
    /// The tab types; nothing for an empty list or, in the builder form, the default list.
    void writeTabTypes(int level);
    // End of area.
    // Area: plans, radio stations and contents (config/PlansWriter.cpp).
    /// The reading plans of a scripture-edition app; nothing when there is none.
    void writePlans(int level);
    /// The radio stations; nothing when there is none.
    void writeRadioStations(int level);
    /// The contents file name, only into files with obfuscated names.
    void writeContentsFilename();
    // End of area.
    // Area: resources (config/ResourcesWriter.cpp).
    /// The app's resource collections; nothing when there is none.
    void writeResources();
    /// The resource settings of one book collection; nothing when empty.
    void writeResourceConfig(int level, const ResourceConfig& config);
    // End of area.
    // Area: custom markers and YouVersion (config/MarkersWriter.cpp).
    /// The markers marked custom; nothing when there is none.
    void writeCustomMarkers();
    /// The YouVersion settings; nothing without an app key.
    void writeYouVersionConfig();
    // End of area.
    // Area: scripture contexts of the common elements (config/ContextsWriter.cpp).
    /// The edition's built-in default app features.
    std::shared_ptr<common::Features> getDefaultFeatures() override;
    // End of area.

protected:
    void writeAppSpecificConfigSection1() override {}
    void writeAppSpecificConfigSection2() override;
};

} // namespace rizezivor
