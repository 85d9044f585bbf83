#include "rizezivor/writer/display/PhraseCutter.h"

#include "common/xml/XmlUtils.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/writer/DisplayWriterInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace rizezivor {
namespace {

using common::String;
using Mark = PhraseTimeline::Mark;

Mark phrase(const char16_t* verse, const char16_t* letters) {
    return Mark{verse, letters, 0, Timing::buildLabel(verse, letters)};
}

Mark word(const char16_t* verse, std::int32_t index) {
    String label(verse);
    label += u"_";
    label.appendNumber(index);
    return Mark{verse, u"", index, label};
}

/// Phrase timings a, b, c of verse 1 followed by verse 2.
PhraseTimeline verseOnePhrases() {
    return PhraseTimeline({phrase(u"1", u"a"), phrase(u"1", u"b"), phrase(u"1", u"c"), phrase(u"2", u"a")});
}

PhraseChars charsEndingWith(const char16_t* ends) {
    return PhraseChars{ends, u"’”»›\"", u"’”»›", u")]", u".-'’", u".,:-;"};
}

/// The rendering state as the verse-number writer leaves it: the first section of the verse
/// took the letters "a" at phrase level, none at word level.
DisplayWriterInfo verseState(bool phraseLevel) {
    DisplayWriterInfo info;
    info.setNextPhraseTimingIndex(0);
    if (phraseLevel) info.getNextPhraseTimingChar();
    info.setTimingIndexToSearchFrom(0);
    return info;
}

String cut(const PhraseChars& chars, const PhraseTimeline& timeline, const String& content, const String& verse,
           DisplayWriterInfo& info) {
    const common::Regex tags = common::XmlUtils::getValidXmlTagPattern();
    PhraseCutter cutter(chars, timeline, tags, [](String& out, const String& label) {
        out += u"<div id=\"";
        out += label;
        out += u"\">";
    });
    return cutter.cut(content, verse, String(u""), info);
}

struct CutCase {
    const char* name;
    const char16_t* ends;
    const char16_t* content;
    const char16_t* expected;
};

TEST(PhraseCutterTest, CutsPhrasesWhereTheTextAllows) {
    const CutCase cases[] = {
        {"closing quote stays, blank goes between sections", u".", u"He said, “Go.” Then he left.",
         u"He said, “Go.”</div> <div id=\"1b\">Then he left."},
        {"five characters are never cut", u".", u"Hi. A", u"Hi. A"},
        {"phrase end among the last four characters", u".", u"Hello world. Ab", u"Hello world. Ab"},
        {"remainder of three still gets a section", u".", u"Hello world. Abc",
         u"Hello world.</div> <div id=\"1b\">Abc"},
        {"short remainder after kept characters stays", u".", u"He went.”)Ok", u"He went.”)Ok"},
        {"blank and guillemet stay with the phrase", u"!", u"Run! » he said",
         u"Run! »</div> <div id=\"1b\">he said"},
        {"no cut between digits", u":,", u"John 3:16 and 1, 2 are here", u"John 3:16 and 1, 2 are here"},
        {"question mark before a letter", u"?.", u"What?No way. Then",
         u"What?No way.</div> <div id=\"1b\">Then"},
        {"three phrases", u",.", u"First, second. Third one",
         u"First,</div> <div id=\"1b\">second.</div> <div id=\"1c\">Third one"},
        {"span reopened in the new section", u".", u"<span class=\"wj\">Go. Now go</span>",
         u"<span class=\"wj\">Go.</span></div> <div id=\"1b\"><span class=\"wj\">Now go</span>"},
        {"closing span stays with the phrase", u".", u"<span class=\"wj\">Go.</span> Now go",
         u"<span class=\"wj\">Go.</span></div> <div id=\"1b\">Now go"},
        {"blank before a closing span is dropped", u".", u"<span class=\"wj\">Go. </span>Now go on",
         u"<span class=\"wj\">Go.</span></div><div id=\"1b\">Now go on"},
        {"note caller stays with the phrase", u".",
         u"Go.<span class=\"footnote\"><a href=\"F-1\">a</a></span> Then more",
         u"Go.<span class=\"footnote\"><a href=\"F-1\">a</a></span></div> <div id=\"1b\">Then more"},
        {"phrase-end characters in a tag", u".", u"<span class=\"a.b\">Go on now</span>",
         u"<span class=\"a.b\">Go on now</span>"},
        {"a \"<\" that starts no tag is text", u".", u"x<b c. More text", u"x<b c.</div> <div id=\"1b\">More text"},
        {"blank configured as phrase end", u" ", u"one two three",
         u"one</div> <div id=\"1b\">two</div> <div id=\"1c\">three"},
        {"etnahta cuts after its word", u"\u0591", u"ab\u0591cd ef gh", u"ab\u0591cd</div> <div id=\"1b\">ef gh"},
    };
    const PhraseTimeline timeline = verseOnePhrases();
    for (const CutCase& c : cases) {
        DisplayWriterInfo info = verseState(true);
        EXPECT_EQ(cut(charsEndingWith(c.ends), timeline, c.content, u"1", info), String(c.expected)) << c.name;
    }
}

TEST(PhraseCutterTest, NeverCutsInsideOrRightAfterACharacterEntity) {
    // Every entity form the writer may produce, with ";" configured as a phrase end.
    const CutCase cases[] = {
        {"named no-break space", u";", u"A&nbsp;b; then c", u"A&nbsp;b;</div> <div id=\"1b\">then c"},
        {"numeric no-break space", u";", u"A&#160;b; then c", u"A&#160;b;</div> <div id=\"1b\">then c"},
        {"hexadecimal entity", u";", u"A&#xA0;b; then c", u"A&#xA0;b;</div> <div id=\"1b\">then c"},
        {"ampersand", u";", u"Tom&amp;Jerry ran; then went", u"Tom&amp;Jerry ran;</div> <div id=\"1b\">then went"},
        {"entity at the start", u";", u"&#160;abc; more text", u"&#160;abc;</div> <div id=\"1b\">more text"},
        {"entity letters are no phrase ends", u"#;", u"x&#160;y and more", u"x&#160;y and more"},
        {"a bare ampersand is text", u";", u"Salt & pepper; and more",
         u"Salt & pepper;</div> <div id=\"1b\">and more"},
    };
    const PhraseTimeline timeline = verseOnePhrases();
    for (const CutCase& c : cases) {
        DisplayWriterInfo info = verseState(true);
        EXPECT_EQ(cut(charsEndingWith(c.ends), timeline, c.content, u"1", info), String(c.expected)) << c.name;
    }
}

TEST(PhraseCutterTest, NoCutWithoutAPhraseTimingOfTheSameVerse) {
    const String content(u"One. Two. Three.");
    struct {
        const char* name;
        PhraseTimeline timeline;
        const char16_t* verse;
    } cases[] = {
        {"next timing in another verse", PhraseTimeline({phrase(u"1", u"a"), phrase(u"2", u"a")}), u"1"},
        {"no timing for the open section", verseOnePhrases(), u"7"},
        {"no timings", PhraseTimeline(), u"1"},
    };
    for (const auto& c : cases) {
        DisplayWriterInfo info = verseState(true);
        EXPECT_EQ(cut(charsEndingWith(u"."), c.timeline, content, c.verse, info), content) << c.name;
    }
    // A writer not prepared for the collection has no phrase ends at all.
    DisplayWriterInfo info = verseState(true);
    EXPECT_EQ(cut(charsEndingWith(nullptr), verseOnePhrases(), content, u"1", info), content);
}

TEST(PhraseCutterTest, VerseGoesOnInTheNextElement) {
    const PhraseTimeline timeline = verseOnePhrases();
    DisplayWriterInfo info = verseState(true);
    const PhraseChars chars = charsEndingWith(u".");
    EXPECT_EQ(cut(chars, timeline, u"First one. Second one", u"1", info),
              String(u"First one.</div> <div id=\"1b\">Second one"));
    EXPECT_EQ(cut(chars, timeline, u"More words. Third part", u"1", info),
              String(u"More words.</div> <div id=\"1c\">Third part"));
    EXPECT_EQ(info.getTimingIndexToSearchFrom(), 1);
}

TEST(PhraseCutterTest, VerseEndingInALetterJoinsLettersWithEquals) {
    const PhraseTimeline timeline({phrase(u"12a", u"a"), phrase(u"12a", u"b"), phrase(u"12a", u"c")});
    DisplayWriterInfo info = verseState(true);
    EXPECT_EQ(cut(charsEndingWith(u"."), timeline, u"One. Two. Three", u"12a", info),
              String(u"One.</div> <div id=\"12a=b\">Two.</div> <div id=\"12a=c\">Three"));
}

TEST(PhraseCutterTest, WordTimingsCutAfterTheCountedWords) {
    const PhraseTimeline timeline({Mark{u"1", u"", 0, u"1"}, word(u"1", 2), word(u"1", 3), Mark{u"2", u"", 0, u"2"}});
    const PhraseChars chars = charsEndingWith(u".");
    struct {
        const char16_t* content;
        const char16_t* expected;
    } cases[] = {
        {u"In the beginning God", u"In</div> <div id=\"1_2\">the</div> <div id=\"1_3\">beginning God"},
        // Word-medial and number-medial characters keep a word whole; entities are no words.
        {u"Don't do 3.5 things now", u"Don't</div> <div id=\"1_2\">do</div> <div id=\"1_3\">3.5 things now"},
        {u"Go&nbsp;now and then", u"Go</div><div id=\"1_2\">&nbsp;now</div> <div id=\"1_3\">and then"},
    };
    for (const auto& c : cases) {
        DisplayWriterInfo info = verseState(false);
        EXPECT_EQ(cut(chars, timeline, c.content, u"1", info), String(c.expected)) << String(c.content);
    }
}

TEST(PhraseCutterTest, CharactersInWords) {
    const String medialWord(u".-'’");
    const String medialNumber(u".,:-;");
    struct {
        const char16_t* text;
        std::int32_t position;
        bool expected;
    } cases[] = {
        {u"abc", 1, true},      {u"a-b", 1, true},  {u"a-1", 1, false}, {u"1,2", 1, true},
        {u"1,a", 1, false},     {u"-ab", 0, false}, {u"ab-", 2, false}, {u"e\u0301", 1, true},
        {u"a b", 1, false},     {u"abc", 3, false}, {u"3:16", 1, true}, {u"x'y", 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PhraseCutter::isCharInWord(c.text, c.position, medialWord, medialNumber), c.expected)
            << String(c.text) << " at " << c.position;
    }
}

TEST(PhraseTimelineTest, LabelsAndLookups) {
    EXPECT_EQ(Timing::buildLabel(u"12", u"b"), String(u"12b"));
    EXPECT_EQ(Timing::buildLabel(u"12a", u"b"), String(u"12a=b"));
    EXPECT_EQ(Timing::buildLabel(u"", u"b"), String(u"b"));
    const PhraseTimeline timeline = verseOnePhrases();
    EXPECT_EQ(timeline.getTimingIndex(u"1", u"b", -5), 1);
    EXPECT_EQ(timeline.getTimingIndex(u"1", u"a", 1), -1);
    EXPECT_EQ(timeline.getTimingIndex(u"2", u"a", 0), 3);
    EXPECT_EQ(timeline.getNextTiming(-1), nullptr);
    EXPECT_EQ(timeline.getNextTiming(3), nullptr);
    ASSERT_NE(timeline.getNextTiming(0), nullptr);
    EXPECT_EQ(timeline.getNextTiming(0)->label, String(u"1b"));
}

} // namespace
} // namespace rizezivor
