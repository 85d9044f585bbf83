// The verse texts that a highlight or bookmark keeps, checked against the book's own text
// without its markup: the USX of the conformance cases (made by another toolchain), and the
// WEB's Psalm 119 (titles between its verses) and Genesis 1 (footnotes inside verses) with the
// markup taken off the USFM text by plain patterns.

#include "rizezivor/library/VerseRange.h"
#include "rizezivor/misc/SelectedTextItem.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/tests/pagesupport/WebBible.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"

#include "common/xml/XmlHandler.h"
#include "common/xml/XmlParser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

/// Blanks (any run of white space) as one space, none at the ends.
std::string verseTextSpaced(const std::string& text) {
    std::string out;
    // A blank is only remembered and written before the next visible character, so trailing blanks
    // vanish; the test for an empty result drops leading ones. For example " a \n b " gives "a b".
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

/// The verse texts of a USX document, by chapter and verse number: the text between a verse's
/// start and end milestones outside notes and outside heading paragraphs.
class UsxVerseTexts : public common::XmlHandler {
public:
    // The number stays text, as it is handed on unchanged as the id of the selected item.
    std::map<std::pair<int, std::string>, std::string> verses;

    void onStartElement(const String& tag, const common::XmlAttributes& attributes) override {
        // Text read so far is credited before any state changes, while the fields still describe
        // where it stood. Done later, the words in front of a note would count as part of the note
        // and be lost.
        take(getElementValue());
        const String style = attributes.getValue(String(u"style"));
        // An end milestone of a chapter has no number and leaves the chapter as it is.
        if (tag == u"chapter" && !attributes.getValue(String(u"number")).isNull()) {
            mChapter = std::stoi(attributes.getValue(String(u"number")).toUtf8());
        } else if (tag == u"verse") {
            // Only a verse's start milestone has a sid. The end milestone clears the verse, so
            // text between verses belongs to none.
            mVerse = attributes.getValue(String(u"sid")).isNull() ? std::string()
                                                                  : attributes.getValue(String(u"number")).toUtf8();
            // Creates the entry even if no text follows, so an empty verse is compared too.
            if (!mVerse.empty()) verses[{mChapter, mVerse}];
        } else if (tag == u"note") {
            ++mNotes;
        } else if (tag == u"para") {
            // The whole style must match: "s1" or "d" is a heading, while "p" or "q1" is verse
            // text.
            static const std::regex headings("(s|ms|mt|mte|sd)[0-9]*|d|r|mr|sr|sp|cl|cd|h|toc[0-9]|ide|rem");
            mHeading = std::regex_match(style.toUtf8(), headings);
        }
    }
    void onEndElement(const String& tag, const String& text) override {
        // The closing element's text is taken before the counter and flag are reset; otherwise the
        // end of a note or heading would be added to the verse.
        take(text);
        if (tag == u"note") --mNotes;
        if (tag == u"para") mHeading = false;
    }

private:
    void take(const String& text) {
        // A heading only pauses the verse: mVerse stays set, so the next paragraph's text is added
        // to the same entry.
        if (!mVerse.empty() && mNotes == 0 && !mHeading) verses[{mChapter, mVerse}] += text.toUtf8();
    }

    int mChapter = 0;
    std::string mVerse;
    int mNotes = 0;
    bool mHeading = false;
};

class UsxVerseParser : public common::XmlParser {
public:
    // The parser hands out this same object as its handler, so the collected verses can be read
    // here after parsing.
    std::shared_ptr<UsxVerseTexts> handler = std::make_shared<UsxVerseTexts>();

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override { return handler; }
};

/// The verse texts of one chapter of USFM lines, markup removed by patterns: notes and cross
/// references with their content, heading and title paragraphs, word attributes, then every
/// marker.
std::map<std::string, std::string> usfmVerseTexts(const common::StringList& lines, int chapter) {
    std::string text;
    bool inChapter = false;
    const std::regex chapterLine("\\\\c +([0-9]+).*");
    for (const String& line : lines) {
        std::smatch match;
        const std::string utf8 = line.toUtf8();
        if (std::regex_match(utf8, match, chapterLine)) {
            // The next chapter line turns this off again. Lines before the first chapter never get
            // in.
            inChapter = std::stoi(match[1]) == chapter;
            continue;
        }
        if (inChapter) text += utf8 + "\n";
    }
    // Notes go first, with their content; once the markers alone were removed, their words could
    // not be told from the verse. The back reference ties the end to the same marker, and the
    // class [\s\S] lets a note run over several lines.
    text = std::regex_replace(text, std::regex("\\\\(f|x) [\\s\\S]*?\\\\\\1\\*"), "");
    // Keeps the word and drops what follows the bar: \w light|x="1"\w* becomes light. The optional
    // plus sign covers the nested form.
    text = std::regex_replace(text, std::regex("\\\\(\\+?)w ([^|\\\\]*)(\\|[^\\\\]*)?\\\\\\1w\\*"), "$2");
    // The line feed in front is put back and the one behind is not consumed, so headings on
    // successive lines are each matched.
    text = std::regex_replace(text, std::regex("(^|\\n)\\\\(d|s[0-9]?|ms[0-9]?|mr|r|sp|mt[0-9]?)( [^\\n]*)?"), "$1");
    std::map<std::string, std::string> verses;
    const std::regex verse("\\\\v ([0-9]+) ");
    auto begin = std::sregex_iterator(text.begin(), text.end(), verse);
    for (auto it = begin; it != std::sregex_iterator(); ++it) {
        auto next = std::next(it);
        // A verse reaches from behind its own marker to the start of the next one, or to the end
        // of the chapter's text for the last.
        const std::size_t start = static_cast<std::size_t>(it->position() + it->length());
        const std::size_t end = next == std::sregex_iterator() ? text.size() : static_cast<std::size_t>(next->position());
        // Markers that are left, such as those of paragraphs, become blanks, which verseTextSpaced
        // then merges with their neighbours.
        std::string body = std::regex_replace(text.substr(start, end - start), std::regex("\\\\\\+?[a-z0-9]+\\*?"), " ");
        verses[(*it)[1]] = verseTextSpaced(body);
    }
    return verses;
}

common::StringList sampleBook(const std::string& name) {
    const auto folder = publicationtest::sampleFolder();
    if (folder.empty()) return {};
    return pagetest::readUsfmFile(folder / name);
}

/// Every verse of the chapter selected at once, with the texts the writer gives them.
std::map<std::string, std::string> selectedTexts(pagetest::PageFixture& fixture, Chapter& chapter,
                                                 const std::vector<std::string>& ids) {
    SelectedTextItems items;
    for (const auto& id : ids) items.add(String::fromUtf8(id));
    AnnotationsDisplayWriter writer(fixture.library);
    // The writer fills in the text of the items in place; they are read back by id afterwards.
    writer.addTextToSelectedItems(chapter, items);
    std::map<std::string, std::string> texts;
    for (const auto& item : items) texts[item->getId().toUtf8()] = verseTextSpaced(item->getText().toUtf8());
    return texts;
}

TEST(VerseTextTest, Psalm119AndAChapterWithFootnotesAreTheBooksTextWithoutItsMarkup) {
    struct Case {
        const char* file;
        int chapter;
        std::size_t verses;
    };
    // The verse counts guard the patterns themselves: if they missed a verse, the comparison would
    // quietly cover fewer.
    for (const Case& c : {Case{"AaA20-PSAeng-web.usfm", 119, 176}, Case{"AaA02-GENeng-web.usfm", 1, 31}}) {
        SCOPED_TRACE(c.file);
        const common::StringList lines = sampleBook(c.file);
        ASSERT_FALSE(lines.empty()) << "the sample publication is missing";
        pagetest::PageFixture fixture = pagetest::PageFixture::make();
        auto book = fixture.addBook(lines);
        auto chapter = book->getChapter(c.chapter);
        ASSERT_NE(chapter, nullptr);
        const auto expected = usfmVerseTexts(lines, c.chapter);
        ASSERT_EQ(expected.size(), c.verses);
        std::vector<std::string> ids;
        // The map sorts numbers as text ("1", "10", "100"), so verses are selected out of
        // sequence. Results are looked up by id, so this does not matter.
        for (const auto& [number, text] : expected) ids.push_back(number);
        const auto texts = selectedTexts(fixture, *chapter, ids);
        for (const auto& [number, text] : expected) {
            EXPECT_EQ(texts.at(number), text) << "verse " << number;
            // Looks at the expected text: a backslash left by the patterns would mean that the
            // yardstick itself still has markup.
            EXPECT_EQ(text.find('\\'), std::string::npos) << "verse " << number << " keeps markup";
        }
        // A range selected as one item is its verses one after another.
        AnnotationsDisplayWriter writer(fixture.library);
        EXPECT_EQ(verseTextSpaced(writer.getTextFromChapter(*chapter, VerseRange(String(u"8-9"))).toUtf8()),
                  expected.at("8") + " " + expected.at("9"));
        // A verse number beyond the chapter's end gives empty text.
        EXPECT_EQ(writer.getTextFromChapter(*chapter, VerseRange(String(u"500"))), u"");
    }
}

TEST(VerseTextTest, ConformanceCasesWithFootnotesMatchTheirUsx) {
    const auto data = pagetest::sharedDataFolder();
    if (data.empty()) GTEST_SKIP() << "the shared test data is missing";
    int checked = 0;
    for (const char* name : {"basic__footnote", "usfmjsTests__isa_footnote", "usfmjsTests__pro_footnote",
                             "usfmjsTests__misc_footnotes", "specExamples__extended__footnotes"}) {
        SCOPED_TRACE(name);
        const auto folder = data / "usfm-cases" / name;
        UsxVerseParser usx;
        ASSERT_TRUE(usx.parseFile(String::fromUtf8((folder / "origin.xml").string())));
        pagetest::PageFixture fixture = pagetest::PageFixture::make();
        auto book = fixture.addBook(pagetest::readUsfmFile(folder / "origin.usfm"));
        // Here each verse is selected alone, whereas the test above selects a whole chapter at
        // once.
        for (const auto& [place, text] : usx.handler->verses) {
            auto chapter = book->getChapter(place.first);
            ASSERT_NE(chapter, nullptr) << "chapter " << place.first;
            EXPECT_EQ(selectedTexts(fixture, *chapter, {place.second}).at(place.second), verseTextSpaced(text))
                << place.first << ":" << place.second;
            ++checked;
        }
    }
    // Files that yielded no verses would pass the loop without a single comparison, so a minimum
    // number is required.
    EXPECT_GE(checked, 20);
}

} // namespace
} // namespace rizezivor
