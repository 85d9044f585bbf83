/*
 * Reads a DOCX package by running one parser per part over a zip archive. Styles, numbering and
 * properties come first, then footnotes, then the main document, because the later parsers are
 * handed the objects that the earlier ones fill. The first part to fail stops the sequence, and
 * its reason is left in mErrorMessage.
 */
#include "rizezivor/parser/docx/DocxPackageReader.h"

#include "common/parser/xlsx/ZipArchiveReader.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/writer/docx/DocxNumberingDefinitions.h"
#include "common/writer/docx/DocxProps.h"
#include "common/writer/docx/DocxRelationships.h"
#include "common/writer/docx/DocxStyles.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/docx/DocxFootnotes.h"
#include "rizezivor/parser/docx/DocxNumberingParser.h"
#include "rizezivor/parser/docx/DocxPropsParser.h"
#include "rizezivor/parser/docx/DocxRelsParser.h"
#include "rizezivor/parser/docx/DocxStylesParser.h"

namespace rizezivor {

using common::String;

DocxPackageReader::DocxPackageReader()
    : mElements(std::make_shared<Elements>()), mFootnotes(std::make_shared<DocxFootnotes>()),
      mProps(std::make_shared<common::DocxProps>()), mStyles(std::make_shared<common::DocxStyles>()),
      mNumDefs(std::make_shared<common::DocxNumberingDefinitions>()) {}

bool DocxPackageReader::read(const String& path) {
    common::ZipArchiveReader archive;
    try {
        archive.open(path);
        return readParts(archive);
    } catch (const common::Exception& error) {
        // Exceptions from opening the archive or from the parts end here, so callers see them as
        // false plus a message, like an ordinary parse failure.
        mErrorMessage = String::fromUtf8(error.what());
        return false;
    }
}

bool DocxPackageReader::readParts(const common::ZipArchiveReader& archive) {
    DocxStylesParser styles;
    styles.setData(mStyles);
    DocxNumberingParser numbering;
    numbering.setData(mNumDefs);
    DocxPropsParser props;
    // Parsers write into the members created by the constructor, so an absent optional part leaves
    // its object as constructed, never null.
    props.setData(mProps);
    return readPart(archive, u"word/styles.xml", styles, false) && readPart(archive, u"word/numbering.xml", numbering, false) &&
           readPart(archive, u"docProps/core.xml", props, false) && readNotesAndDocument(archive);
}

bool DocxPackageReader::readNotesAndDocument(const common::ZipArchiveReader& archive) {
    // Relationship ids are local to a part: "rId1" may name different targets in the footnotes and
    // in the document, so each gets its own table.
    auto notesRels = std::make_shared<common::DocxRelationships>();
    auto documentRels = std::make_shared<common::DocxRelationships>();
    DocxRelsParser notesRelsParser;
    notesRelsParser.setData(notesRels);
    DocxRelsParser documentRelsParser;
    documentRelsParser.setData(documentRels);
    if (!readPart(archive, u"word/_rels/footnotes.xml.rels", notesRelsParser, false) ||
        !readPart(archive, u"word/_rels/document.xml.rels", documentRelsParser, false)) {
        return false;
    }
    DocxParser notes;
    // The notes parser gets separate elements so that note paragraphs stay out of mElements; the
    // notes reach the document through the shared mFootnotes.
    notes.setData(std::make_shared<Elements>());
    notes.setFootnotes(mFootnotes);
    notes.setMarkers(mMarkers);
    notes.setNumbering(mNumDefs);
    notes.setRelationships(notesRels);
    notes.setStyles(mStyles);
    if (!readPart(archive, u"word/footnotes.xml", notes, false)) return false;
    mDocumentParser.setData(mElements);
    mDocumentParser.setFootnotes(mFootnotes);
    mDocumentParser.setMarkers(mMarkers);
    mDocumentParser.setNumbering(mNumDefs);
    mDocumentParser.setRelationships(documentRels);
    mDocumentParser.setStyles(mStyles);
    mDocumentParser.setBookType(BookType::UNDEFINED);
    return readPart(archive, u"word/document.xml", mDocumentParser, true);
}

bool DocxPackageReader::readPart(const common::ZipArchiveReader& archive, const String& name, common::XmlParser& parser,
                                 bool required) {
    auto stream = archive.openEntry(name, kMaxPartSize);
    if (!stream) {
        if (required) mErrorMessage = u"The package has no part " + name;
        // A missing optional part counts as success, but one that is present and fails to parse
        // still fails the whole read.
        return !required;
    }
    parser.setInputStream(*stream);
    const bool parsed = parser.parse();
    // The stream is checked before the parse result: a read error can surface as malformed XML,
    // and its own message names the cause. It also fails a parse that reported success.
    if (common::StringUtils::isNotBlank(stream->getErrorMessage())) {
        mErrorMessage = stream->getErrorMessage();
        return false;
    }
    if (!parsed) mErrorMessage = name + u": " + parser.getErrorMessage();
    return parsed;
}

} // namespace rizezivor
