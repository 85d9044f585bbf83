// What the reader finds damaged in a book's text: characters that are no text (NUL, and places
// decoded as U+FFFD), and a text cut in the middle. USFM closes every note with its end marker
// and every sidebar with "esbe", and the definition counts the book's chapters: a text that ends
// inside a note or a sidebar, or holds fewer chapters than counted, was cut short. A cut
// anywhere else leaves a well-formed shorter text, which no reader of the format can tell from
// a short book.

#include "rizezivor/parser/sfm/SfmParser.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/Element.h"

namespace rizezivor {

using common::String;

namespace {

/// What a note marker opens, in a reader's words; none for a marker that opens no note.
const char16_t* noteKind(std::u16string_view name) {
    if (name == u"f" || name == u"ef") return u"a footnote";
    if (name == u"fe") return u"an endnote";
    if (name == u"x" || name == u"ex") return u"a cross reference";
    return nullptr;
}

} // namespace

const char16_t* SfmParser::noteOpenAtEnd(std::u16string_view content) {
    const char16_t* open = nullptr;
    for (std::size_t i = content.find(u'\\'); i != std::u16string_view::npos; i = content.find(u'\\', i)) {
        std::size_t end = ++i;
        while (end < content.size() && ((content[end] >= u'a' && content[end] <= u'z') ||
                                        (content[end] >= u'0' && content[end] <= u'9'))) {
            ++end;
        }
        const char16_t* kind = noteKind(content.substr(i, end - i));
        if (!kind) continue;
        const bool closes = end < content.size() && content[end] == u'*';
        open = closes ? nullptr : kind;
        i = end;
    }
    return open;
}

std::u16string_view SfmParser::keepTextOnly(Book& book, std::u16string_view line, std::u16string& kept) {
    if (!book.getDamage().countIn(line)) return line;
    kept = BookDamage::withoutNul(line);
    return kept;
}

void SfmParser::noteWhereTheTextEnds(Book& book) const {
    if (mCurrentSidebar) book.getDamage().setCutShort(u"its text ends inside a sidebar");
    if (!mCurrentElement) return;
    if (const char16_t* note = noteOpenAtEnd(mCurrentElement->getContent().view())) {
        book.getDamage().setCutShort(String(u"its text ends inside ") + note);
    }
}

void SfmParser::checkChapterCount(Book& book) {
    const std::int32_t counted = book.getChapterCount();
    if (counted <= 0 || book.isQuizBook()) return;
    const std::int32_t read = book.getNonEmptyChapterCount();
    if (read == 0 || read >= counted) return;
    book.getDamage().setCutShort(u"it holds " + String::number(read) + u" of the " + String::number(counted) +
                                 u" chapters its definition counts");
}

} // namespace rizezivor
