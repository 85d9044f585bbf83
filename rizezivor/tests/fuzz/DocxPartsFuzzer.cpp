// Reads arbitrary bytes as each of the package's small parts (styles, numbering, relationships,
// core properties): no reader may crash, and each gives a reason whenever it answers false.
#include "rizezivor/parser/docx/DocxNumberingParser.h"
#include "rizezivor/parser/docx/DocxPropsParser.h"
#include "rizezivor/parser/docx/DocxRelsParser.h"
#include "rizezivor/parser/docx/DocxStylesParser.h"

#include "common/text/StringUtils.h"
#include "common/writer/docx/DocxNumberingDefinitions.h"
#include "common/writer/docx/DocxProps.h"
#include "common/writer/docx/DocxRelationships.h"
#include "common/writer/docx/DocxStyles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

template <typename Parser, typename Data>
void readAs(const std::string& bytes) {
    auto data = std::make_shared<Data>();
    Parser parser;
    parser.setData(data);
    std::istringstream input(bytes);
    parser.setInputStream(input);
    if (!parser.parse() && common::StringUtils::isBlank(parser.getErrorMessage())) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    readAs<rizezivor::DocxStylesParser, common::DocxStyles>(bytes);
    readAs<rizezivor::DocxNumberingParser, common::DocxNumberingDefinitions>(bytes);
    readAs<rizezivor::DocxRelsParser, common::DocxRelationships>(bytes);
    readAs<rizezivor::DocxPropsParser, common::DocxProps>(bytes);
    return 0;
}
