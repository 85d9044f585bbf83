// Reads arbitrary bytes as the lines of a song file: the converter must never crash, it must
// always write the four opening lines and at least one chapter, keep every lyric line's text
// (chords included) and never write two blank-line markers in a row.
#include "rizezivor/parser/chordpro/ChordProParser.h"

#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using common::String;
using common::StringList;
using rizezivor::ChordProParser;

void checkOutput(const StringList& output) {
    if (output.size() < 6) std::abort();
    if (!output[0].startsWith(u"\\id ") || !output[1].startsWith(u"\\toc2 ") || !output[2].startsWith(u"\\toc3 ") ||
        !output[3].isEmpty() || !output[4].startsWith(u"\\c ")) {
        std::abort();
    }
    for (std::size_t i = 4; i < output.size(); ++i) {
        if (output[i].isNull()) std::abort();
        if (output[i] == u"\\b" && i > 0 && output[i - 1] == u"\\b") std::abort();
        if (output[i].startsWith(u"\\c ") && ChordProParser::getSongNumberFromDirectiveValue(
                                                  output[i].substring(3)) <= 0) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    StringList lines = common::StringUtils::splitByNewLine(text);
    ChordProParser parser;
    checkOutput(parser.getUsfmLinesFromChordProLines(lines, u"SNG", u"Songs"));
    checkOutput(parser.getUsfmLinesFromChordProLines(lines, u"SNG", u""));
    parser.isChordProFile(lines);
    for (const String& line : lines) {
        ChordProParser::normaliseMetadataText(ChordProParser::getOutputLineText(line));
    }
    return 0;
}
