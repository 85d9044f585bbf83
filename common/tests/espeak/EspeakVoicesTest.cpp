/*
 * Checks how voice descriptions are read from text lines and kept in a list. The parser takes a
 * path and the lines of a file and returns a voice or null; the list finds voices by code, refuses
 * repeated codes through addIfNotAlready and sorts them. The first three tests use fixed data for
 * each part, and the last one joins them over the voice files installed on the machine, if there
 * are any.
 */
#include "common/espeak/EspeakParser.h"
#include "common/espeak/EspeakVoice.h"
#include "common/espeak/EspeakVoices.h"
#include "common/io/LineReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

using common::EspeakParser;
using common::EspeakVoice;
using common::EspeakVoices;
using common::String;
using common::StringList;

TEST(EspeakParserTest, ReadsTheVoiceName) {
    struct Case {
        const char16_t* path;
        StringList lines;
        const char16_t* name; // nullptr: no voice
        const char16_t* code;
    };
    // The code comes from the path: the part after the last slash or backslash, without its last
    // extension, so "c.d.e" gives "c.d". The last name line wins, even if it is blank, in which
    // case there is no voice. Keywords are case-sensitive, and blanks before the name are dropped
    // while those after it stay. The final row shows that null lines and unpaired surrogates are
    // tolerated.
    const Case cases[] = {
        {u"voices/en/en-gb", {String(u"name english"), String(u"language en-gb 2"), String(u"gender male")},
         u"english", u"en-gb"},
        {u"voices/en/en-gb", {String(u"name first"), String(u"name second")}, u"second", u"en-gb"},
        {u"voices/test.old", {String(u"name\tTabbed Voice  ")}, u"Tabbed Voice  ", u"test"}, // trailing space kept
        {u"a\\b\\c.d.e", {String(u"name x")}, u"x", u"c.d"},
        {u"lang/gmw/en", {String(u"// see filename y")}, u"y", u"en"}, // a keyword inside a word counts
        {u"v", {String(u"language name z")}, nullptr, nullptr},          // the leftmost keyword decides
        {u"v", {String(u"name    ")}, nullptr, nullptr},
        {u"v", {String(u"name")}, nullptr, nullptr},
        {u"v", {String(u"Name upper")}, nullptr, nullptr},
        {u"v", {String(u"name good"), String(u"name \t")}, nullptr, nullptr}, // a later blank name wins
        {u"v", {}, nullptr, nullptr},
        {u"v", {String(), String(u""), String(u"gender"), String(u"\xD800 name \xDC00")}, u"\xDC00", u"v"},
    };
    EspeakParser parser;
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.path));
        auto voice = parser.readVoiceFromLines(String(c.path), c.lines);
        if (c.name == nullptr) {
            EXPECT_EQ(voice, nullptr);
            // A null voice is the expected result here, so the checks below, which dereference it,
            // are left out.
            continue;
        }
        ASSERT_NE(voice, nullptr);
        EXPECT_EQ(voice->getName(), c.name);
        EXPECT_EQ(voice->getCode(), c.code);
        // The parser uses the path for the code but does not store it as the voice's file.
        EXPECT_EQ(voice->getFile(), u"");
    }
}

TEST(EspeakVoiceTest, FileAndVoiceId) {
    EspeakVoice noFile(String(u"English"), String(u"en"));
    EXPECT_EQ(noFile.getFile(), u"");
    EXPECT_EQ(noFile.getVoiceId(), u"en");
    EspeakVoice nullFile(String(u"English"), String(u"en"), String());
    EXPECT_EQ(nullFile.getFile(), u""); // stored as empty, not null
    EspeakVoice withFile(String(u"US"), String(u"code"), String(u"data/voices/en-us"));
    // The voice id is the last part of the file path. Without a file it falls back to the code, as
    // the null case at the end shows again.
    EXPECT_EQ(withFile.getVoiceId(), u"en-us");
    withFile.setFile(String(u"plain"));
    EXPECT_EQ(withFile.getVoiceId(), u"plain");
    withFile.setFile(String());
    EXPECT_EQ(withFile.getVoiceId(), u"code");
}

TEST(EspeakVoicesTest, AddLookupAndSort) {
    EspeakVoices voices;
    voices.add(String(u"Zulu"), String(u"zu"));
    voices.add(String(u"default"), String(u"default"));
    voices.add(String(u"afrikaans"), String(u"af"));
    // A voice counts as present when its code is, whatever its name, so this one is dropped and
    // the size stays at 3.
    voices.addIfNotAlready(std::make_shared<EspeakVoice>(String(u"Other name"), String(u"zu")));
    EXPECT_EQ(voices.size(), 3);
    voices.addIfNotAlready(std::make_shared<EspeakVoice>(String(u"Zulu"), String(u"ZU"))); // case counts
    EXPECT_EQ(voices.size(), 4);
    EXPECT_EQ(voices.getFromCode(String(u"af"))->getName(), u"afrikaans");
    EXPECT_EQ(voices.getFromCode(String(u"AF")), nullptr);

    // This voice is added last, so its place near the front afterwards is due to sorting and not
    // to the order of adding.
    voices.add(String(u"default"), String(u"second-default"));
    voices.sort();
    std::vector<String> codes;
    for (const auto& voice : voices) codes.push_back(voice->getCode());
    // Voices named "default" come first, then the others by name without regard to case, so
    // "afrikaans" precedes "Zulu". Equal names keep the order in which they were added, which puts
    // zu before ZU.
    const std::vector<String> expected = {u"default", u"second-default", u"af", u"zu", u"ZU"};
    EXPECT_EQ(codes, expected);
}

TEST(EspeakVoicesFilesTest, ReadsTheInstalledVoiceFiles) {
    const std::filesystem::path root = "/usr/lib/x86_64-linux-gnu/espeak-ng-data";
    std::error_code error;
    // The overload with an error code reports a missing folder as false instead of throwing, so
    // the test is skipped where the data is absent.
    if (!std::filesystem::is_directory(root / "lang", error)) GTEST_SKIP() << "espeak-ng-data is not installed";

    EspeakParser parser;
    EspeakVoices voices;
    int files = 0;
    for (const char* folder : {"lang", "voices"}) {
        // With the error code, a folder that cannot be opened gives an empty walk instead of an
        // exception.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder, error)) {
            if (!entry.is_regular_file()) continue;
            ++files;
            String path = String::fromUtf8(entry.path().string());
            auto read = common::LineReader::readFile(path);
            ASSERT_TRUE(read.opened) << entry.path();
            // A file without a usable name gives null and is passed over. Where two files lead to
            // the same code, the first one found is kept.
            if (auto voice = parser.readVoiceFromLines(path, read.lines)) voices.addIfNotAlready(voice);
        }
    }
    // A low count would mean that the walk missed most of the data, and the lookups below would
    // then say little about the parser.
    ASSERT_GT(files, 100);
    EXPECT_GT(voices.size(), 100);

    auto english = voices.getFromCode(String(u"en"));
    // Fatal, because the next check dereferences the pointer.
    ASSERT_NE(english, nullptr);
    EXPECT_EQ(english->getName(), u"English (Great Britain)");
    auto lancaster = voices.getFromCode(String(u"en-GB-x-gbclan"));
    ASSERT_NE(lancaster, nullptr);
    EXPECT_EQ(lancaster->getName(), u"English (Lancaster)");

    voices.sort();
    // Comparing each voice with its neighbour is enough to show that the whole list is in order;
    // equal names are allowed.
    for (int i = 1; i < voices.size(); ++i) {
        EXPECT_LE(voices.get(i - 1)->getName().compareToIgnoreCase(voices.get(i)->getName()), 0)
            << voices.get(i - 1)->getName() << " / " << voices.get(i)->getName();
    }
}
