// Reads arbitrary bytes as a bundle's metadata.xml: the reader must never crash, must answer
// false with a reason whenever it answers false, and every book name found by code must be one
// of the record's own entries.
#include "rizezivor/parser/dbl/DblMetadata.h"
#include "rizezivor/parser/dbl/DblMetadataParser.h"

#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto metadata = std::make_shared<rizezivor::DblMetadata>();
    rizezivor::DblMetadataParser parser;
    parser.setMetadata(metadata);
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    parser.setInputStream(input);
    if (!parser.parse() && common::StringUtils::isBlank(parser.getErrorMessage())) std::abort();
    for (const char16_t* code : {u"GEN", u"EXO", u"", u"book-gen"}) {
        auto found = metadata->getBookNameFromCode(common::String(code));
        if (found && metadata->getBookNames().indexOf(found.get()) < 0) std::abort();
    }
    metadata->getManifest().getVersificationResource();
    metadata->getCopyright().hasFullStatement();
    return 0;
}
