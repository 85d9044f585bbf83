// Reads arbitrary bytes as the lines of an SFM/USFM book with the default marker table, as a
// whole book and as one chapter file, then runs the file utilities over the same lines and
// writes the loaded book back as USFM. None may fail; re-flowing never loses a line, and no NUL
// character of the input reaches a chapter's text.
#include "rizezivor/parser/sfm/SfmParser.h"

#include "common/lang/Create.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

using common::String;
using common::StringUtils;

void require(bool condition) {
    if (!condition) std::abort();
}

rizezivor::AppLibrary& library() {
    static std::shared_ptr<rizezivor::AppLibrary> made = [] {
        auto created = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        auto& markers = created->getConfig().getMarkers();
        if (markers.size() == 0) markers.addDefaultUsfmMarkers();
        return created;
    }();
    return *made;
}

/// Every character of the lines but spaces, in order: re-flowing only moves line breaks.
std::u16string withoutSpaces(const common::StringList& lines) {
    std::u16string result;
    for (const auto& line : lines) {
        for (char16_t c : line.view()) {
            if (c != u' ') result.push_back(c);
        }
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    common::StringList lines = StringUtils::splitByNewLine(text);

    auto book = std::make_shared<rizezivor::Book>();
    rizezivor::SfmParser parser(library());
    parser.loadBookFromStringList(lines, book);
    for (const auto& chapter : book->getChapters()) {
        require(chapter != nullptr);
        for (const auto& element : *chapter->getElements()) {
            require(element->getContent().view().find(u'\0') == std::u16string_view::npos);
        }
    }
    auto written = parser.getUsfmForBook(*book);
    require(!written.empty());

    auto chapter = book->getOrAddChapter(String(u"7"));
    rizezivor::SfmParser(library()).loadChapterFromStringList(lines, book, chapter);

    (void)rizezivor::SfmParser::getMarkerContentFromUsfmStringList(String(u"id"), lines);
    (void)rizezivor::SfmParser::getChapterVerseSeparator(lines);
    (void)rizezivor::SfmParser::getSampleTextFromFile(lines);
    rizezivor::SfmParser::updateBookNameFromSfmFile(lines, *book);
    rizezivor::SfmParser::updateBookAbbrevFromSfmFile(lines, *book);
    auto reflowed = rizezivor::SfmParser::reformatWithLineBreaks(lines, library().getConfig().getMarkers());
    require(withoutSpaces(reflowed) == withoutSpaces(lines));
    return 0;
}
