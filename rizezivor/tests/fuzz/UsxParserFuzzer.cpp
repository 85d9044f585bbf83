// Reads arbitrary bytes as a USX book and converts what was read to USFM lines. Neither may
// crash; text never turns into a verse marker unless a verse element put it there: every
// "\v " of the output comes from a verse tag of the model.
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/usx/UsxBook.h"
#include "rizezivor/parser/usx/UsxParser.h"
#include "rizezivor/parser/usx/UsxToUsfmConverter.h"

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using common::String;

void require(bool condition) {
    if (!condition) std::abort();
}

int count(const String& text, std::u16string_view what) {
    int found = 0;
    for (int at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + 1)) ++found;
    return found;
}

int countVerseTags(const rizezivor::UsxParas& paras) {
    int found = 0;
    for (const auto& para : paras) {
        found += count(para->getText(), u"<verse ");
        if (auto* table = dynamic_cast<const rizezivor::UsxTable*>(para.get())) {
            for (const auto& row : table->getRows()) {
                for (const auto& cell : row->getCells()) found += count(cell->getText(), u"<verse ");
            }
        }
    }
    return found;
}

// True when some element other than a verse has the style "v" (a paragraph, cell, span or
// note of that style is written as "\v " legitimately).
bool hasOtherVerseStyle(const String& text) {
    if (text.contains(u"'v'") || text.contains(u"&#")) return true;  // not worth telling apart
    for (int at = text.indexOf(u"\"v\""); at >= 0; at = text.indexOf(u"\"v\"", at + 1)) {
        int tag = text.lastIndexOf(u'<', at);
        if (tag < 0 || !text.view().substr(static_cast<std::size_t>(tag)).starts_with(u"<verse")) return true;
    }
    return false;
}

rizezivor::Markers& markers() {
    static rizezivor::Markers* table = [] {
        auto* made = new rizezivor::Markers();
        made->addDefaultUsfmMarkers();
        return made;
    }();
    return *table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    auto book = std::make_shared<rizezivor::UsxBook>();
    rizezivor::UsxParser parser;
    parser.setBook(book);
    parser.setMarkers(&markers());
    if (!parser.parseString(text)) require(!parser.getErrorMessage().isNull());

    int verseTags = countVerseTags(book->getHeaderParas()) + countVerseTags(book->getTitleParas()) +
                    countVerseTags(book->getIntroParas());
    for (const auto& chapter : book->getChapters()) verseTags += countVerseTags(chapter->getParas());

    rizezivor::UsxToUsfmConverter converter;
    int verseMarkers = 0;
    for (const String& line : converter.getUsfmFromUsxBook(*book)) {
        // A verse marker stands at the start of its line or, in a table cell, inline.
        verseMarkers += count(line, u"\\v ");
        (void)book->getChapterVerseSeparator();
    }
    // Character data may itself hold "\v " (it is text, not markup), so only an upper bound
    // holds when the input contains a backslash.
    if (!text.contains(u'\\') && !hasOtherVerseStyle(text)) require(verseMarkers <= verseTags);
    return 0;
}
