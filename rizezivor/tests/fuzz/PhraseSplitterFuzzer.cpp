// Reads arbitrary bytes as a chapter: the first line is the configured phrase-end characters,
// each further line an element ("\v 3 text" a verse, "\s1 text" a heading, anything else a
// paragraph). Checks that splitting drops nothing but blanks and makes no empty phrase, then
// labels the chapter, times every phrase (word timings included) and gives the timings text.
#include "rizezivor/audio/AudioTimingParser.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/phrases/PhraseListWriter.h"
#include "rizezivor/phrases/PhrasesInfo.h"

#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using common::String;
using common::StringList;
using common::StringUtils;

void require(bool condition) {
    if (!condition) std::abort();
}

String withoutBlanks(const String& text) { return text.replace(u" ", u""); }

void checkSplit(const rizezivor::PhraseListWriter& writer, const String& text) {
    std::vector<String> pending;
    writer.processContentForPhrases(text, pending, String(u""));
    String joined(u"");
    for (const String& phrase : pending) {
        require(!phrase.isEmpty());
        joined.append(phrase);
    }
    require(withoutBlanks(joined) == withoutBlanks(text));
}

// "\v 3 text" gives marker v, index 3 and content text; "\s1 text" marker s1 and content text.
void addElement(rizezivor::Chapter& chapter, const String& line) {
    if (!line.startsWith(u"\\")) {
        chapter.addElement(u"p", String(u""), line);
        return;
    }
    const int space = line.indexOf(u' ');
    const String marker = space < 0 ? line.substring(1) : line.substring(1, space);
    String rest = space < 0 ? String(u"") : line.substring(space + 1);
    String index(u"");
    if (marker == u"v") {
        const int end = rest.indexOf(u' ');
        index = end < 0 ? rest : rest.substring(0, end);
        rest = end < 0 ? String(u"") : rest.substring(end + 1);
    }
    chapter.addElement(marker, index, rest);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto config = common::create<rizezivor::Config>(common::TomewrightProgram::QELMO);
    const String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const StringList lines = StringUtils::splitByNewLine(text);
    if (lines.empty()) return 0;
    auto info = std::make_shared<rizezivor::PhrasesInfo>();
    info->setPhraseEndingChars(lines.front());
    info->setIncludeAbcInPhraseMarkers(size % 2 == 0);
    info->setIncludeSectionHeadings(size % 3 == 0);
    rizezivor::PhraseListWriter writer(info, config->getMarkers());

    auto book = std::make_shared<rizezivor::Book>();
    auto chapter = std::make_shared<rizezivor::Chapter>(0, 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        checkSplit(writer, lines[i]);
        addElement(*chapter, lines[i]);
    }
    const common::LabeledPhrases phrases = writer.getLabeledPhrases(book, chapter);

    // One timing per phrase label, and two word timings after each.
    StringList timingLines;
    int second = 0;
    for (const auto& phrase : phrases) {
        for (const String& suffix : {String(u""), String(u"_2"), String(u"_3")}) {
            timingLines.push_back(String::number(second) + u"\t" + String::number(second + 1) + u"\t" +
                                  phrase->getLabel() + suffix);
            ++second;
        }
    }
    auto audio = std::make_shared<rizezivor::AudioInfo>();
    audio->addAudioFile(u"a.mp3");
    chapter->setAudioInfo(audio);
    rizezivor::AudioTimingParser().loadTimingsFromStringList(timingLines, *audio, &chapter->getVerseNumbers());
    writer.addPhraseTextToTimings(book, chapter);
    (void)writer.getPhraseListCsv(book, chapter);
    return 0;
}
