// Reads arbitrary bytes as a document part, once as the footnotes part and once as the document
// part with the footnotes found: the reader must never crash, must give a reason whenever it
// answers false, and every element it makes must carry a marker.
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/docx/DocxFootnotes.h"
#include "rizezivor/parser/docx/DocxParser.h"
#include "rizezivor/parser/sfm/Markers.h"

#include "common/text/StringUtils.h"
#include "common/writer/docx/DocxNumberingDefinitions.h"
#include "common/writer/docx/DocxRelationships.h"
#include "common/writer/docx/DocxStyles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The lambda runs on the first call only, so the default USFM table is filled once per process.
// Each later parse gets the same object, so a change made to it would carry over into later
// inputs.
std::shared_ptr<rizezivor::Markers> markers() {
    static auto table = [] {
        auto made = std::make_shared<rizezivor::Markers>();
        made->addDefaultUsfmMarkers();
        return made;
    }();
    return table;
}

// Apart from the marker table, only the notes outlive a call; styles, numbering, relationships and
// elements are made anew.
void readOnce(const std::string& bytes, const std::shared_ptr<rizezivor::DocxFootnotes>& notes) {
    auto styles = std::make_shared<common::DocxStyles>();
    // The styles, numbering and relationships added here give the input known ids to refer to,
    // such as "C" or "rId2".
    styles->add(common::DocxStyleType::PARAGRAPH, u"Normal")->setDefault(true);
    styles->add(common::DocxStyleType::PARAGRAPH, u"C");
    auto numDefs = std::make_shared<common::DocxNumberingDefinitions>();
    numDefs->addAbstractNumDef(u"1")->addLevelDefinition(0);
    numDefs->addNumMapping(u"1", u"1");
    auto rels = std::make_shared<common::DocxRelationships>();
    rels->add(u"rId1", u"image", u"media/a.png");
    rels->add(u"rId2", u"hyperlink", u"https://example.org/");
    auto elements = std::make_shared<rizezivor::Elements>();
    rizezivor::DocxParser parser;
    parser.setData(elements);
    parser.setStyles(styles);
    parser.setNumbering(numDefs);
    parser.setRelationships(rels);
    parser.setFootnotes(notes);
    parser.setMarkers(markers());
    parser.setBookType(rizezivor::BookType::UNDEFINED);
    std::istringstream input(bytes);
    parser.setInputStream(input);
    // Rejecting the input is a normal result; only a false answer with a blank message aborts.
    if (!parser.parse() && common::StringUtils::isBlank(parser.getErrorMessage())) std::abort();
    // This also runs after a failed parse, so elements left by broken input need a marker too.
    for (const auto& element : *elements) {
        if (common::StringUtils::isBlank(element->getMarker())) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto notes = std::make_shared<rizezivor::DocxFootnotes>();
    readOnce(bytes, notes);
    // Same bytes, same notes object: this pass starts with whatever the first one stored there.
    readOnce(bytes, notes);
    return 0;
}
