#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/docx/DocxParser.h"

#include <cstdint>
#include <memory>

namespace common {
class DocxProps;
class XmlParser;
class ZipArchiveReader;
} // namespace common

namespace rizezivor {

class DocxFootnotes;
class Elements;
class Markers;

/// Opens a DOCX package and runs its part readers in their order: relationships, styles,
/// numbering and core properties, then the footnotes part, then the document part with the
/// same footnote list. Each part is read up to kMaxPartSize bytes: a larger part (a zip bomb)
/// ends the read with an error naming the part. Missing styles, numbering, footnotes or
/// properties parts read as empty; a missing document part is an error.
class DocxPackageReader {
public:
    static constexpr std::uint64_t kMaxPartSize = 64u * 1024u * 1024u;

    DocxPackageReader();

    void setMarkers(std::shared_ptr<Markers> markers) { mMarkers = std::move(markers); }
    /// Reads the package at the path; false with getErrorMessage set when it cannot.
    bool read(const common::String& path);
    const common::String& getErrorMessage() const noexcept { return mErrorMessage; }

    const std::shared_ptr<Elements>& getElements() const noexcept { return mElements; }
    const std::shared_ptr<DocxFootnotes>& getFootnotes() const noexcept { return mFootnotes; }
    const std::shared_ptr<common::DocxProps>& getProps() const noexcept { return mProps; }
    /// The document part's reader, with its used styles, rotations, book type and video flag.
    const DocxParser& getDocumentParser() const noexcept { return mDocumentParser; }

private:
    bool readParts(const common::ZipArchiveReader& archive);
    bool readPart(const common::ZipArchiveReader& archive, const common::String& name, common::XmlParser& parser, bool required);
    bool readNotesAndDocument(const common::ZipArchiveReader& archive);

    std::shared_ptr<Markers> mMarkers;
    std::shared_ptr<Elements> mElements;
    std::shared_ptr<DocxFootnotes> mFootnotes;
    std::shared_ptr<common::DocxProps> mProps;
    std::shared_ptr<common::DocxStyles> mStyles;
    std::shared_ptr<common::DocxNumberingDefinitions> mNumDefs;
    DocxParser mDocumentParser;
    common::String mErrorMessage;
};

} // namespace rizezivor
