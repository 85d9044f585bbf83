// Word-alignment documents: what the reader takes from each member (and what it passes over),
// tokens and their word ids, secondary marks, and ids built for every verse of the WEB that
// decode back to their book, chapter and verse.

#include "rizezivor/parser/alignment/AlignmentParser.h"
#include "rizezivor/parser/alignment/AlignmentStreamReader.h"
#include "rizezivor/tests/alignment/AlignmentDocumentText.h"

#include "rizezivor/tests/pagesupport/WebBible.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using ::testing::ElementsAre;

std::vector<std::string> roles(AlignmentGroup& group) {
    std::vector<std::string> out;
    for (const auto& role : group.getRoles()) out.push_back(role.toUtf8());
    return out;
}

TEST(AlignmentParserTest, EmptyAndForeignTextsGiveAnEmptyDocument) {
    for (const char16_t* text : {u"", u"   ", u"[1, 2, 3]", u"not json"}) {
        AlignmentDocument document = AlignmentParser().parse(String(text));
        EXPECT_EQ(document.getFormat(), String(u"")) << String(text).toUtf8();
        EXPECT_FALSE(document.isAlignment());
        EXPECT_EQ(document.getFirstGroup(), nullptr);
    }
    EXPECT_TRUE(AlignmentParser().parse(String(u"{\"format\":\"Alignment\"}")).isAlignment());
    EXPECT_FALSE(AlignmentParser().parse(String(u"{\"format\":\"alignments\"}")).isAlignment());
}

TEST(AlignmentParserTest, MembersOfEveryLevel) {
    AlignmentDocument document = AlignmentParser().parse(String(
        u"{\"format\":\"alignment\",\"version\":0.3,\"groups\":[\"skipped\",{\"type\":\"translation\","
        u"\"meta\":{\"creator\":\"Tool\",\"conformsTo\":\"0.3\",\"llm\":{\"provider\":\"P\",\"model\":\"M\","
        u"\"reasoning_effort\":\"high\"},\"retry_llm\":{\"model\":[1]},\"nonEquivalent\":{\"source\":"
        u"[\"01001001001\"],\"target\":[\"x|y\",7]}},"
        u"\"documents\":[{\"scheme\":\"eng\",\"docid\":\"WEB\"},\"skipped\"],\"roles\":[\"source\",\"target\",{}],"
        u"\"records\":[{\"source\":[\"01001001001|In\",\"01001001002|the\"],\"target\":[\"400010010031|logos\"],"
        u"\"meta\":{\"secondary\":{\"source\":[\"01001001002\",\"01001001009\"],\"target\":[\"01001001001\"]}}},"
        u"\"skipped\"]},{}]}"));
    EXPECT_EQ(document.getVersion(), String(u"0.3"));
    ASSERT_EQ(document.getGroups().size(), 2u);
    AlignmentGroup& group = document.getGroups()[0];
    EXPECT_EQ(group.getType(), String(u"translation"));
    EXPECT_EQ(group.getMeta().getCreator(), String(u"Tool"));
    EXPECT_EQ(group.getMeta().getLlm().getReasoningEffort(), String(u"high"));
    EXPECT_FALSE(group.getMeta().getRetryLlm().hasModel()) << "an array where a text is read";
    // The shared JSON reader keeps a number as the characters written: it is a token's text too.
    ASSERT_EQ(group.getMeta().getNonEquivalent().getTargetTokens().size(), 2u);
    EXPECT_EQ(group.getMeta().getNonEquivalent().getTargetTokens()[0].getWord(), String(u"y"));
    EXPECT_EQ(group.getMeta().getNonEquivalent().getTargetTokens()[1].getId(), String(u"7"));
    ASSERT_EQ(group.getDocuments().size(), 1u);
    EXPECT_EQ(group.getDocuments()[0].getDocId(), String(u"WEB"));
    EXPECT_THAT(roles(group), ElementsAre("source", "target"));
    ASSERT_EQ(group.getRecords().size(), 1u);
    AlignmentRecord& record = group.getRecords()[0];
    ASSERT_EQ(record.getSourceTokens().size(), 2u) << "secondary ids add no token";
    EXPECT_FALSE(record.getSourceTokens()[0].isSecondary());
    EXPECT_TRUE(record.getSourceTokens()[1].isSecondary());
    EXPECT_FALSE(record.getTargetTokens()[0].isSecondary()) << "target ids are looked up among the targets";
    AlignmentGroup& empty = document.getGroups()[1];
    EXPECT_FALSE(empty.getMeta().hasCreator());
    EXPECT_FALSE(empty.getMeta().getLlm().hasModel());
}

TEST(AlignmentTokenTest, TokensAndTheirReferences) {
    const struct {
        const char16_t* text;
        const char* id;
        const char* word;  // null: no word
        const char* reference;  // null: no reference
    } cases[] = {
        {u"40001001003", "40001001003", nullptr, "MAT 1:1.3"},
        {u"400010010032|logos", "400010010032", "logos", "MAT 1:1.3.2"},
        {u"a|b|c", "a", "b|c", nullptr},
        {u"|x", "", "x", nullptr},
        {u"01001001001|", "01001001001", "", "GEN 1:1.1"},
        {u"0100100100", "0100100100", nullptr, nullptr},
        {u"0100100100123", "0100100100123", nullptr, nullptr},
        {u"x01001001001", "x01001001001", nullptr, nullptr},
        {u"00001001001", "00001001001", nullptr, " 1:1.1"},
        {u"67001001001", "67001001001", nullptr, "TOB 1:1.1"},
        {u"66022021001", "66022021001", nullptr, "REV 22:21.1"},
        // Digits of another script count by their value.
        {u"\u0660\u0661\u0660\u0660\u0661\u0660\u0660\u0661\u0660\u0660\u0661", nullptr, nullptr, "GEN 1:1.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.text).toUtf8());
        const AlignmentToken token = AlignmentToken::parse(String(c.text));
        if (c.id) { EXPECT_EQ(token.getId().toUtf8(), c.id); }
        if (c.word) {
            EXPECT_EQ(token.getWord().toUtf8(), c.word);
        } else {
            EXPECT_TRUE(token.getWord().isNull());
        }
        const auto reference = token.getReference();
        ASSERT_EQ(reference.has_value(), c.reference != nullptr);
        if (reference) { EXPECT_EQ(reference->toString().toUtf8(), c.reference); }
    }
}

// A token keeps its id and word in a compact store of its own (1 to 3 bytes a UTF-16 unit, in the
// token up to 24 bytes): every unit and length comes back as given, through copies, moves and setters.
TEST(AlignmentTokenTest, IdAndWordComeBackAsGivenThroughCopiesAndSetters) {
    using namespace std::string_view_literals;
    const std::u16string_view texts[] = {
        u""sv, u"|"sv, u"x|"sv, u"言"sv,
        u"400010010021|abcdefghijkl"sv,   // 24 bytes: the most the token holds itself
        u"400010010021|abcdefghijklm"sv,  // 25 bytes: a heap block
        u"400010010021|λόγος"sv, u"01001001001|בְּרֵאשִׁית"sv, u"言|語"sv,
        u"\u007F\u0080|\u07FF\u0800\uFFFF"sv,  // the edges of the 1-, 2- and 3-byte forms
        u"\xD800|\xDC00\xD83D\xDE00"sv,         // lone surrogates and a pair
        u"a\0b|\0"sv,                           // NUL units inside
        u"01001001001|a|b|c|λόγοςλόγοςλόγος"sv,
    };
    for (const auto text : texts) {
        const std::size_t bar = text.find(u'|');
        const std::u16string_view id = text.substr(0, bar);
        const String word = bar == std::u16string_view::npos ? String() : String(text.substr(bar + 1));
        SCOPED_TRACE(String(text).toUtf8());
        const AlignmentToken token = AlignmentToken::parse(text);
        std::vector<AlignmentToken> copies = {token, token};
        copies.push_back(std::move(copies[0]));  // the vector grows: its tokens move
        copies[0] = copies[2];
        copies[1] = AlignmentToken::parse(u"other|long enough for a heap block"sv);
        copies[1] = copies[0];
        for (const AlignmentToken& copy : copies) {
            EXPECT_EQ(copy.getId(), String(id));
            EXPECT_EQ(copy.getWord(), word);
            EXPECT_TRUE(copy.idEquals(id));
            EXPECT_FALSE(copy.idEquals(std::u16string(id) + u"0"));
            if (!id.empty()) { EXPECT_FALSE(copy.idEquals(id.substr(0, id.size() - 1))); }
        }
        AlignmentToken changed = token;
        changed.setId(String(u"40001001001λ"));
        EXPECT_EQ(changed.getWord(), word) << "a new id keeps the word";
        changed.setWord(String());
        EXPECT_EQ(changed.getId(), String(u"40001001001λ"));
        EXPECT_TRUE(changed.getWord().isNull());
        changed.setWord(String(id));
        changed.setId(String());
        EXPECT_EQ(changed.getId(), String(u""));
        EXPECT_EQ(changed.getWord(), String(id));
    }
}

TEST(AlignmentTokenTest, BlankIdsAndWords) {
    const struct {
        const char16_t* text;
        bool hasId;
        bool hasWord;
    } cases[] = {
        {u"", false, false},          {u" \t\n|", false, false}, {u"|\u0020\u0001", false, false},
        {u"\u00A0|\u0021", true, true}, {u"\u3000| λ ", true, true},  {u"a", true, false},
    };
    for (const auto& c : cases) {
        const AlignmentToken token = AlignmentToken::parse(String(c.text));
        EXPECT_EQ(token.hasId(), c.hasId) << String(c.text).toUtf8();
        EXPECT_EQ(token.hasWord(), c.hasWord) << String(c.text).toUtf8();
    }
}

/// The 66 books in canonical order, as the word ids number them.
constexpr const char* kCanon[] = {
    "GEN", "EXO", "LEV", "NUM", "DEU", "JOS", "JDG", "RUT", "1SA", "2SA", "1KI", "2KI", "1CH", "2CH", "EZR", "NEH",
    "EST", "JOB", "PSA", "PRO", "ECC", "SNG", "ISA", "JER", "LAM", "EZK", "DAN", "HOS", "JOL", "AMO", "OBA", "JON",
    "MIC", "NAM", "HAB", "ZEP", "HAG", "ZEC", "MAL", "MAT", "MRK", "LUK", "JHN", "ACT", "ROM", "1CO", "2CO", "GAL",
    "EPH", "PHP", "COL", "1TH", "2TH", "1TI", "2TI", "TIT", "PHM", "HEB", "JAS", "1PE", "2PE", "1JN", "2JN", "3JN",
    "JUD", "REV"};

std::string digitsOf(int value, int width) {
    std::string text = std::to_string(value);
    return std::string(static_cast<std::size_t>(width) - text.size(), '0') + text;
}

TEST(AlignmentReferenceTest, IdsOfEveryWebVerseDecodeToTheirVerse) {
    const auto data = pagetest::sharedDataFolder();
    if (data.empty()) GTEST_SKIP() << "the WEB test data is not available";
    int verses = 0;
    int books = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "web-usfm")) {
        const common::StringList lines = pagetest::readUsfmFile(entry.path());
        int number = 0;
        int chapter = 0;
        for (const String& raw : lines) {
            const String line = raw.startsWith(u"\uFEFF") ? raw.substring(1) : raw;
            if (line.startsWith(u"\\id ")) {
                const std::string code = line.substring(4, 7).toUtf8();
                for (int i = 0; i < 66; ++i) {
                    if (code == kCanon[i]) number = i + 1;
                }
                if (number == 0) break;
                ++books;
            } else if (line.startsWith(u"\\c ")) {
                chapter = common::StringUtils::getFirstDigitsAsInt(line.substring(3));
            } else if (line.startsWith(u"\\v ")) {
                const int verse = common::StringUtils::getFirstDigitsAsInt(line.substring(3));
                const std::string id = digitsOf(number, 2) + digitsOf(chapter, 3) + digitsOf(verse, 3) + "017";
                const auto reference = AlignmentReference::parse(String::fromUtf8(id + "4"));
                ASSERT_TRUE(reference.has_value()) << id;
                ASSERT_EQ(reference->getBookCode().toUtf8(), kCanon[number - 1]) << id;
                ASSERT_EQ(reference->getChapter(), chapter) << id;
                ASSERT_EQ(reference->getVerse(), verse) << id;
                ASSERT_EQ(reference->getWord(), 17);
                ASSERT_EQ(reference->getPart(), 4);
                ++verses;
            }
        }
    }
    EXPECT_EQ(books, 66);
    EXPECT_GT(verses, 31000);
}

// The record-by-record reading gives exactly the tree's document: for strict JSON of every
// shape it reads itself (records of the common shape straight, others one at a time through the
// shared reader), and it hands every other text to the tree.
TEST(AlignmentParserTest, RecordByRecordReadingEqualsTheTreeReading) {
    const std::string deep = std::string(600, '[') + "\"x\"" + std::string(600, ']');
    const std::string record = R"({"source":["40001001001|logos","400010010021|theos"],"target":["40001001001|word"],)"
                               R"("meta":{"secondary":{"source":["400010010021","40001001009"],"target":["40001001001|x"]}}})";
    const std::string head = R"({"format":"alignment","version":0.3,"groups":[{"type":"translation","roles":["source","target"],"records":[)";
    struct Case {
        const char* name;
        std::string json;
        bool streamed;
    };
    const std::vector<Case> cases = {
        {"common records", head + record + "," + record + "]}]}", true},
        {"members in any order, records before the group's other members",
         R"({"groups":[{"records":[{"meta":{"secondary":{"target":["b"]}},"target":["a","b|B"],"source":["c"]}],)"
         R"("meta":{"creator":"Tool","llm":{"model":"M"},"nonEquivalent":{"source":["1|x"]}},"type":"t"}],"format":"f"})",
         true},
        {"escapes, numbers and other kinds in token arrays",
         head + R"({"source":["4000100100\u0031|lo\"gos","a\|b",40001001001,true,null,{"x":1},["y"]],"target":[]}]}]})", true},
        {"two tokens of one id: only the first is marked",
         head + R"({"source":["a|1","a|2","b"],"meta":{"secondary":{"source":["a|x","c"]}}}]}]})", true},
        {"a repeated member of a record: the later one counts",
         head + R"({"source":["a"],"source":["b"],"meta":{"secondary":{"source":["b"]},"secondary":{}}}]}]})", true},
        {"members of other kinds", R"({"format":null,"version":{"v":1},"groups":[{"type":7,"meta":"m","records":{"a":1}},)"
                                   R"({"records":[{"source":"a","target":{"b":1},"meta":[1]},{"meta":{"secondary":"s"}}]}]})",
         true},
        {"elements that are no objects", R"({"groups":["g",1,[{"type":"inner"}],{"records":["r",2,[{"source":["x"]}],{}]}]})",
         true},
        {"ignored members nested deeper than the shared reader keeps",
         R"({"deep":)" + deep + R"(,"groups":[{"x":)" + deep + R"(,"records":[{"y":)" + deep + R"(,"source":["a"]}]}]})", true},
        {"an escaped name in a record", head + R"({"sour\u0063e":["a"],"target":["b"]}]}]})", true},
        {"texts beyond ASCII, empty ids and words", head + R"({"source":["","|x","a|b|c","a|"],"target":["λόγος|ב"]}]}]})",
         true},
        {"strict numbers of every form", R"({"version":-1.5e+3,"groups":[{"type":0,"records":[{"n":[0.25,1E2,-0]}]}]})", true},
        {"an escaped name in the root", R"({"gr\u006fups":[{"type":"t"}],"format":"f"})", false},
        {"groups named twice", R"({"groups":[{"type":"a"}],"groups":[{"type":"b"}]})", false},
        {"records named twice", R"({"groups":[{"records":[{"source":["a"]}],"records":[{"source":["b"]}]}]})", false},
        {"a form feed between members", "{\"format\":\"f\",\f\"groups\":[]}", false},
        {"cut off inside a record", (head + record + "," + record).substr(0, head.size() + record.size() + 40), false},
        {"text after the root", head + record + "]}]} {\"format\":\"other\"}", false},
        {"an array around the root", "[" + head + record + "]}]}]", false},
        {"a trailing comma", head + record + ",]}]}", false},
        {"a missing colon", R"({"format" "alignment","groups":[{"records":[{"source":["a"]}]}]})", false},
        {"a number of a loose form", R"({"version":01,"groups":[{"records":[{"source":["a"]}]}]})", false},
        {"a literal of a loose form", R"({"groups":[{"records":[{"source":["a"],"x":nul}]}]})", false},
        {"a backslash at the end", R"({"groups":[{"records":[{"source":["a\)", false},
    };
    for (const auto& c : cases) {
        const String text = String::fromUtf8(c.json);
        AlignmentDocument tree = AlignmentParser::parseTree(text);
        AlignmentDocument read = AlignmentParser().parse(text);
        EXPECT_EQ(alignmenttest::alignmentText(read), alignmenttest::alignmentText(tree)) << c.name;
        EXPECT_EQ(AlignmentStreamReader(text.view()).read().has_value(), c.streamed) << c.name;
    }
}

} // namespace
} // namespace rizezivor
