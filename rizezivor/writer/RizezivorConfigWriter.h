#pragma once

#include "common/writer/ConfigSectionRegistry.h"
#include "common/writer/ConfigWriter.h"
#include "rizezivor/parser/config/RizezivorConfigTag.h"

#include <memory>

namespace rizezivor {

class AppLibrary;
class Config;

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
    // End of area.
    // Area: books (config/BooksWriter.cpp).
    // End of area.
    // Area: book details, tabs and footers (config/BookDetailsWriter.cpp).
    // End of area.
    // Area: EPUB settings (config/EpubWriter.cpp).
    // End of area.
    // Area: book and chapter audio (config/AudioWriter.cpp).
    // End of area.
    // Area: pages and pictures (config/PagesWriter.cpp).
    // End of area.
    // Area: text settings and font choice (config/TextSettingsWriter.cpp).
    // End of area.
    // Area: assistant (config/AssistantWriter.cpp).
    // End of area.
    // Area: layouts and tab types (config/LayoutsWriter.cpp).
    // End of area.
    // Area: plans, radio stations and contents (config/PlansWriter.cpp).
    // End of area.
    // Area: resources (config/ResourcesWriter.cpp).
    // End of area.
    // Area: custom markers and YouVersion (config/MarkersWriter.cpp).
    // End of area.
    // Area: scripture contexts of the common elements (config/ContextsWriter.cpp).
    // End of area.

protected:
    void writeAppSpecificConfigSection1() override {}
    void writeAppSpecificConfigSection2() override;
};

} // namespace rizezivor
