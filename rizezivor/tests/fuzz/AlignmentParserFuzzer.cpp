// Reads arbitrary bytes as a word-alignment document: the reader never crashes and never fails,
// its record-by-record reading gives the document of the whole-text tree, and every token whose
// id decodes gives a reference of an 11- or 12-digit id.
#include "rizezivor/parser/alignment/AlignmentParser.h"
#include "rizezivor/tests/alignment/AlignmentDocumentText.h"

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String text = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    rizezivor::AlignmentDocument document = rizezivor::AlignmentParser().parse(text);
    rizezivor::AlignmentDocument tree = rizezivor::AlignmentParser::parseTree(text);
    if (rizezivor::alignmenttest::alignmentText(document) != rizezivor::alignmenttest::alignmentText(tree)) std::abort();
    for (auto& group : document.getGroups()) {
        for (auto& record : group.getRecords()) {
            for (const auto& token : record.getSourceTokens()) {
                if (token.getReference() && token.getId().length() != 11 && token.getId().length() != 12) std::abort();
                token.getReference() ? (void)token.getReference()->toString() : (void)0;
            }
        }
    }
    return 0;
}
