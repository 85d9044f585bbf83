// Reads arbitrary bytes as a contents file: the reader must never crash, must answer false
// with a reason whenever it answers false, and must leave the menu's default features in place.
// Whatever it read is written again: that file must read back and write the same bytes.
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsParser.h"
#include "rizezivor/contents/ContentsWriter.h"

#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto contents = std::make_shared<rizezivor::Contents>();
    rizezivor::ContentsParser parser;
    parser.setContents(contents);
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    parser.setInputStream(input);
    bool ok = parser.parse();
    if (!ok && common::StringUtils::isBlank(parser.getErrorMessage())) std::abort();
    if (contents->getFeatures().size() < 7) std::abort();
    const common::String written = rizezivor::ContentsWriter(contents).getContentsXml();
    auto again = std::make_shared<rizezivor::Contents>();
    again->getFeatures().clear();
    rizezivor::ContentsParser second;
    second.setContents(again);
    if (!second.parseString(written)) std::abort();
    if (rizezivor::ContentsWriter(again).getContentsXml() != written) std::abort();
    return 0;
}
