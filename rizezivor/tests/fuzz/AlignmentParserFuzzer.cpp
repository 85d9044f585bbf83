// Reads arbitrary bytes as a word-alignment document: the reader never crashes and never fails,
// its record-by-record reading gives the document of the whole-text tree, and every token whose
// id decodes gives a reference of an 11- or 12-digit id. The bytes as UTF-8 and as raw UTF-16
// units (lone surrogates too) make tokens whose id and word give back the text.
#include "rizezivor/parser/alignment/AlignmentParser.h"
#include "rizezivor/tests/alignment/AlignmentDocumentText.h"

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void checkTokenOf(std::u16string_view text) {
    const rizezivor::AlignmentToken token = rizezivor::AlignmentToken::parse(text);
    const common::String id = token.getId();
    const common::String word = token.getWord();
    const common::String back = word.isNull() ? id : id + u"|" + word;
    if (back.view() != text || !token.idEquals(id.view())) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String text = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    checkTokenOf(text.view());
    std::u16string units(size / 2, u'\0');
    if (!units.empty()) std::memcpy(units.data(), data, units.size() * 2);
    checkTokenOf(units);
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
