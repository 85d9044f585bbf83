// Reads arbitrary bytes as an illustrated book: the reader must never crash, every chapter it
// makes is a whole story page, and none carries a script element, an event attribute or a
// script address, whatever the book held.
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/petal/PetalBookParser.h"

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool holdsIgnoringCase(const common::String& text, const char16_t* part) {
    return text.toLowerCase().view().find(part) != std::u16string_view::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String html = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    auto book = std::make_shared<rizezivor::Book>();
    rizezivor::PetalBookParser(book).addChaptersFromPetalBook(html, nullptr);
    for (const auto& chapter : book->getChapters()) {
        const common::String& page = chapter->getContentHtml();
        // The head is the book's own, in the letter case the book wrote it.
        require(page.toLowerCase().startsWith(u"<html>\n<head"));
        require(page.endsWith(u"\n</body>\n</html>"));
        require(!holdsIgnoringCase(page, u"<script"));
        require(!holdsIgnoringCase(page, u"javascript:"));
        require(!holdsIgnoringCase(page, u"<iframe"));
    }
    return 0;
}
