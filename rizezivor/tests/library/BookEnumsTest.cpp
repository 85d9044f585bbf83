/*
 * Fixes the names, texts and parsing rules of five enum-like types. Three of them carry a text for
 * each constant, which fromString matches exactly, giving no value when it fails, while valueOf
 * goes by the constant's name. BookSourceType works differently: its fromString tidies the input
 * first and answers NONE when nothing fits, and it can also derive a type from a filename. The
 * rows with names and texts are checked by shared helpers, and the other cases run through small
 * tables of input and expected result.
 */
#include "rizezivor/library/BackgroundAudioMode.h"
#include "rizezivor/library/BookContentFormat.h"
#include "rizezivor/library/BookSourceType.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/StoryBookAudioMode.h"

#include "common/tests/appdef/TextEnumChecks.h"

#include <gtest/gtest.h>

#include <optional>

namespace rizezivor {
namespace {

using common::String;
using enumtest::Row;

// Each row pairs a constant's name with its text. A renamed constant or a changed text fails here,
// so a new constant needs a row too.
TEST(BookEnumsTest, ConstantTablesInOrder) {
    enumtest::expectConstants<BookType>({{"DEFAULT", u"default"},
                                         {"PICTURE_STORY", u"story"},
                                         {"SONG_BOOK", u"songs"},
                                         {"AUDIO_ONLY", u"audio-only"},
                                         {"PETAL_PLAYER", u"petal-player"},
                                         {"HTML5_MODULE", u"html5-module"},
                                         {"GLOSSARY", u"glossary"},
                                         {"PLAN_NOTES", u"plan-notes"},
                                         {"QUIZ", u"quiz"},
                                         {"UNDEFINED", u"undefined"}});
    enumtest::expectConstants<StoryBookAudioMode>({{"NONE", u"none"},
                                                   {"SINGLE_FILE", u"single-file"},
                                                   {"FILE_PER_PAGE", u"file-per-page"},
                                                   {"FILE_PER_PHRASE", u"file-per-phrase"}});
    enumtest::expectConstants<BackgroundAudioMode>(
        {{"NONE", u"none"}, {"CONTINUE_FROM_PREVIOUS", u"continue"}, {"PLAY_FILE", u"play"}});
    // These two types have rows with a name only.
    enumtest::expectConstants<BookContentFormat>({Row("SFM"), Row("HTML")});
    enumtest::expectConstants<BookSourceType>({Row("NONE"), Row("SFM"), Row("USX"), Row("DOCX"), Row("HTML"),
                                               Row("EPUB"), Row("MARKDOWN"), Row("CHORDPRO"), Row("YOUVERSION")});
}

// No trimming and no change of case: " story" and "Story" both fail, and so does the constant's
// own name. Null and empty input give no value and do not throw.
TEST(BookEnumsTest, FromStringIsExact) {
    EXPECT_EQ(BookType::fromString(u"story"), BookType::PICTURE_STORY);
    for (const char16_t* text : {u"Story", u" story", u"PICTURE_STORY", u""}) {
        EXPECT_EQ(BookType::fromString(text), std::nullopt) << String(text);
    }
    EXPECT_EQ(BookType::fromString(String::null()), std::nullopt);

    EXPECT_EQ(StoryBookAudioMode::fromString(u"file-per-phrase"), StoryBookAudioMode::FILE_PER_PHRASE);
    EXPECT_EQ(StoryBookAudioMode::fromString(u"FILE_PER_PHRASE"), std::nullopt);

    EXPECT_EQ(BackgroundAudioMode::fromString(u"continue"), BackgroundAudioMode::CONTINUE_FROM_PREVIOUS);
    for (const char16_t* text : {u"Continue", u"CONTINUE_FROM_PREVIOUS", u""}) {
        EXPECT_EQ(BackgroundAudioMode::fromString(text), std::nullopt) << String(text);
    }
    EXPECT_EQ(BackgroundAudioMode::fromString(String::null()), std::nullopt);
}

// valueOf is the counterpart of fromString: it accepts "PLAY_FILE" and refuses the text "play". It
// is also strict about case, so "html" fails where "HTML" works.
TEST(BookEnumsTest, ValueOfTakesConstantNamesOnly) {
    EXPECT_EQ(BackgroundAudioMode::valueOf("PLAY_FILE"), BackgroundAudioMode::PLAY_FILE);
    enumtest::expectValueOfFails<BackgroundAudioMode>("play");
    EXPECT_EQ(BookContentFormat::valueOf("HTML"), BookContentFormat::HTML);
    enumtest::expectValueOfFails<BookContentFormat>("html");
    EXPECT_EQ(BookContentFormat::values().front(), BookContentFormat::SFM);
}

// The name is trimmed and compared without regard to case, so " usx " and "UsX" both give USX. The
// result is a plain value and not an optional one: null, blank and unknown names all become NONE.
TEST(BookEnumsTest, SourceTypeFromStringNormalisesTheName) {
    struct Case {
        String text;
        BookSourceType expected;
    };
    const Case cases[] = {
        {String::null(), BookSourceType::NONE},  {u"", BookSourceType::NONE},
        {u"   ", BookSourceType::NONE},          {u"nothing", BookSourceType::NONE},
        {u" usx ", BookSourceType::USX},         {u"UsX", BookSourceType::USX},
        {u"chordpro", BookSourceType::CHORDPRO}, {u"youversion", BookSourceType::YOUVERSION},
        {u" Markdown ", BookSourceType::MARKDOWN},
        // "-" becomes "_", which no constant name holds.
        {u"chord-pro", BookSourceType::NONE},
    };
    // The input is added to the message because all cases share this one line, and a failure would
    // not otherwise show which case it was.
    for (const Case& c : cases) EXPECT_EQ(BookSourceType::fromString(c.text), c.expected) << c.text;
}

// Only a null or blank name gives NONE. A name with an unknown extension, or with none, counts as
// SFM, as "JHN.txt" and "JHN" show.
TEST(BookEnumsTest, SourceTypeFromFilename) {
    struct Case {
        String name;
        BookSourceType expected;
    };
    // Extensions are matched without regard to case. The ".enc" ending is understood only after
    // ".usx" and ".usfm", so "book.docx.enc" falls back to SFM and not to DOCX. A dot in a folder
    // name must not count: in "folder.usx/JHN" the file is "JHN", which has no extension, and the
    // same holds with a backslash as separator.
    const Case cases[] = {
        {String::null(), BookSourceType::NONE},
        {u"", BookSourceType::NONE},
        {u"   ", BookSourceType::NONE},
        {u"JHN.usx", BookSourceType::USX},
        {u"JHN.USX", BookSourceType::USX},
        {u"JHN.Usx.Enc", BookSourceType::USX},
        {u"JHN.usfm.enc", BookSourceType::SFM},
        {u"JHN.usfm", BookSourceType::SFM},
        {u"JHN.sfm", BookSourceType::SFM},
        {u"JHN.txt", BookSourceType::SFM},
        {u"JHN", BookSourceType::SFM},
        {u"song.PRO", BookSourceType::CHORDPRO},
        {u"song.CHOPRO", BookSourceType::CHORDPRO},
        {u"song.cho", BookSourceType::CHORDPRO},
        {u"song.crd", BookSourceType::CHORDPRO},
        {u"song.chordpro", BookSourceType::CHORDPRO},
        {u"book.DOCX", BookSourceType::DOCX},
        {u"book.docx.enc", BookSourceType::SFM},
        {u"page.htm", BookSourceType::HTML},
        {u"page.xhtml", BookSourceType::HTML},
        {u"book.epub", BookSourceType::EPUB},
        {u"remote.yvr", BookSourceType::YOUVERSION},
        {u"notes.md", BookSourceType::MARKDOWN},
        {u"folder.usx/JHN", BookSourceType::SFM},
        {u"folder.usx\\JHN", BookSourceType::SFM},
    };
    for (const Case& c : cases) EXPECT_EQ(BookSourceType::getFromFilename(c.name), c.expected) << c.name;
    // The constants are in lower case, so code that compares a name with them directly has to
    // allow for names such as "JHN.Usx.Enc" itself.
    EXPECT_EQ(BookSourceType::ENCRYPTED_USX_EXTENSION, u".usx.enc");
    EXPECT_EQ(BookSourceType::ENCRYPTED_USFM_EXTENSION, u".usfm.enc");
}

} // namespace
} // namespace rizezivor
