// Reads arbitrary bytes as the lines of a versification text, then moves references through
// every book's mappings in both directions. Nothing may crash, and a mapped reference must
// lie in the chapter of the applying mapping's other side.
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/codexa/versification/Versification.h"
#include "rizezivor/parser/codexa/versification/VersificationParser.h"

#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using common::String;
using rizezivor::Reference;

void require(bool condition) {
    if (!condition) std::abort();
}

/// The first mapping of a book applies to its own left side whenever that side holds its
/// from-verse, and then lands in the chapter of its right side; the other walks must not crash.
void checkMappings(const rizezivor::VersificationBook& book) {
    if (!book.hasMappings()) return;
    const auto& first = book.getMappings()->get(0);
    const Reference& left = *first->getReference1();
    auto original = book.getReferenceInOriginalVersification(left);
    if (left.containsVerse(left.getFromVerse())) {
        require(original != nullptr);
        require(original->getChapterNumber() == first->getReference2()->getChapterNumber());
    }
    for (const auto& mapping : *book.getMappings()) {
        book.getReferenceInThisVersification(*mapping->getReference2());
        book.getReferenceInOriginalVersification(Reference(book.getBookId(), left.getChapterNumber(), u"1-2"));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const common::StringList lines = common::StringUtils::split(text, u'\n');
    auto versification = std::make_shared<rizezivor::Versification>();
    rizezivor::VersificationParser parser(versification);
    parser.parse(lines);
    for (const String& line : lines) {
        const int space = line.indexOf(u' ');
        if (space <= 0 || line.startsWith(u"#") || line.contains(u'=')) continue;
        auto book = versification->getVersificationForBook(line.substring(0, space));
        require(book != nullptr);
        checkMappings(*book);
    }
    return 0;
}
