// Chapters of an added Bible: fetched once as passage HTML from the stand-in, converted to
// USFM with the verse texts of the source, cached, and read from the cache after a restart
// without a request. Bad answers write no cache file.
#include "common/tests/support/TestEnvironment.h"
#include "PlatformStandIn.h"
#include "YouVersion/YouVersionChapterSource.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

namespace {

namespace fs = std::filesystem;
using app::YouVersionChapterCache;
using app::YouVersionChapterSource;
using common::String;
using nlohmann::json;
using namespace std::chrono_literals;

std::string sourceDir() { return testenv::sourceDir().string(); }

/// The script's rendering of a chapter of the shipped WEB text: its HTML and verse texts.
json renderedChapter(const std::string& usfm, int chapter) {
    std::string command = "python3 " + sourceDir() + "/app/tests/YouVersion/render_passage.py " + sourceDir() +
                          "/samples/web/" + usfm + " " + std::to_string(chapter);
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0);
    return json::parse(out);
}

/// The verse texts of USFM lines: notes and markers removed, white space collapsed.
std::map<std::string, std::string> verseTexts(const common::StringList& lines) {
    std::string text;
    for (const auto& line : lines) text += line.toUtf8() + " ";
    text = std::regex_replace(text, std::regex(R"(\\f .*?\\f\*)"), "");
    std::map<std::string, std::string> verses;
    std::regex verse(R"(\\v (\d+) )");
    std::vector<std::pair<std::string, std::size_t>> starts;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), verse); it != std::sregex_iterator(); ++it)
        starts.emplace_back((*it)[1], it->position() + it->length());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        std::size_t end = i + 1 < starts.size() ? text.rfind("\\v ", starts[i + 1].second) : text.size();
        std::string words = text.substr(starts[i].second, end - starts[i].second);
        words = std::regex_replace(words, std::regex(R"(\\[a-z0-9]+\*?)"), " ");
        words = std::regex_replace(words, std::regex(R"(\s+)"), " ");
        while (!words.empty() && words.back() == ' ') words.pop_back();
        while (!words.empty() && words.front() == ' ') words.erase(0, 1);
        verses[starts[i].first] = words;
    }
    return verses;
}

class YouVersionChapterSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sStandIn = new PlatformStandIn(); }
    static void TearDownTestSuite() {
        delete sStandIn;
        sStandIn = nullptr;
    }
    void SetUp() override {
        mFolder = fs::temp_directory_path() /
                  ("yv-chapters-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mFolder);
    }
    void TearDown() override { fs::remove_all(mFolder); }

    YouVersionChapterSource source(std::chrono::milliseconds timeout = 10s) const {
        auto http = std::make_shared<app::CurlYouVersionHttp>(app::CurlLibrary::shared(),
                                                              app::CurlYouVersionHttp::Options{.allowLoopbackHttp = true});
        auto client = std::make_shared<app::YouVersionClient>(
            http, app::YouVersionClient::Settings{sStandIn->base(), [] { return String(u"key"); }, timeout, 20});
        return YouVersionChapterSource(client, YouVersionChapterCache(mFolder / "bible-206"));
    }
    fs::path cacheFile(const char* name) const { return mFolder / "bible-206" / name; }

    static PlatformStandIn* sStandIn;
    fs::path mFolder;
};

PlatformStandIn* YouVersionChapterSourceTest::sStandIn = nullptr;

TEST_F(YouVersionChapterSourceTest, AChapterIsFetchedOnceAndReadsLikeItsSource) {
    json chapter = renderedChapter("AaA33-JONeng-web.usfm", 1);
    sStandIn->script({{"/v1/bibles/206/passages/JON.1",
                       {{{"status", 200}, {"json", {{"id", "JON.1"}, {"content", chapter["html"]}}}}}}});
    auto first = source().load(206, u"JON", 1);
    ASSERT_TRUE(first.lines) << first.error.toUtf8();
    EXPECT_FALSE(first.fromCache);
    EXPECT_EQ(first.lines->front(), String(u"\\c 1"));
    std::map<std::string, std::string> expected = chapter["verses"].get<std::map<std::string, std::string>>();
    EXPECT_EQ(verseTexts(*first.lines), expected);
    EXPECT_EQ(sStandIn->log().size(), 1u);
    ASSERT_TRUE(fs::exists(cacheFile("JON-1.yvr")));

    // A new source, as after a restart: the same lines, from the file, without a request.
    sStandIn->script({{"/v1/bibles/206/passages/JON.1", {{{"status", 500}}}}});
    auto again = source().load(206, u"JON", 1);
    ASSERT_TRUE(again.lines);
    EXPECT_TRUE(again.fromCache);
    EXPECT_EQ(*again.lines, *first.lines);
    EXPECT_TRUE(sStandIn->log().empty());
}

TEST_F(YouVersionChapterSourceTest, BadAnswersShowTheirErrorAndWriteNoCache) {
    struct Case {
        const char* name;
        json answer;
        bool error;
    };
    const std::vector<Case> cases{
        {"cut-short page", {{"status", 200}, {"json", {{"content", "<div class=\"p\"><span class=\"yv-v\" v=\"1\"></span>In the"}}}}, true},
        {"404 with message", {{"status", 404}, {"json", {{"message", "Passage not found"}}}}, true},
        {"server error", {{"status", 502}, {"body", ""}}, true},
        {"cut-off body", {{"status", 200}, {"json", {{"content", "<div class=\"p\">whole</div>"}}}, {"cut", 10}}, true},
        {"no content", {{"status", 200}, {"json", {{"id", "JON.2"}}}}, false},
        {"no passage", {{"status", 204}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sStandIn->script({{"/v1/bibles/206/passages/JON.2", {c.answer}}});
        auto outcome = source().load(206, u"JON", 2);
        EXPECT_FALSE(outcome.lines);
        EXPECT_EQ(!outcome.error.isNull(), c.error) << outcome.error.toUtf8();
        EXPECT_FALSE(fs::exists(cacheFile("JON-2.yvr")));
    }
    sStandIn->script({{"/v1/bibles/206/passages/JON.2", {{{"status", 404}, {"json", {{"message", "Passage not found"}}}}}}});
    EXPECT_EQ(source().load(206, u"JON", 2).error, String(u"Passage not found"));
}

// A file that is no data file, and a whole cache file cut short after it was read (its tail is
// still in the reader's buffers), are each refused and fetched again.
TEST_F(YouVersionChapterSourceTest, ADamagedCacheFileIsFetchedAgainAndReplaced) {
    fs::create_directories(mFolder / "bible-206");
    std::ofstream(cacheFile("JON-3.yvr"), std::ios::binary) << "not a data file";
    const YouVersionChapterCache cache(mFolder / "bible-206");
    ASSERT_TRUE(cache.write(u"JON", 4, {u"\\c 4", u"\\p", u"\\v 1 But it displeased Jonah exceedingly."}));
    ASSERT_TRUE(cache.read(u"JON", 4));
    fs::resize_file(cacheFile("JON-4.yvr"), fs::file_size(cacheFile("JON-4.yvr")) - 3);
    for (int chapter : {3, 4}) {
        const std::string number = std::to_string(chapter);
        sStandIn->script({{"/v1/bibles/206/passages/JON." + number,
                           {{{"status", 200},
                             {"json", {{"content", "<div class=\"p\"><span class=\"yv-v\" v=\"1\"></span>"
                                                   "<span class=\"yv-vlbl\">1</span>Arise " + number + ".</div>"}}}}}}});
        auto outcome = source().load(206, u"JON", chapter);
        ASSERT_TRUE(outcome.lines) << chapter;
        EXPECT_FALSE(outcome.fromCache) << chapter;
        auto again = source().load(206, u"JON", chapter);
        EXPECT_TRUE(again.fromCache) << chapter;
        EXPECT_EQ(again.lines, outcome.lines) << chapter;
    }
}

TEST_F(YouVersionChapterSourceTest, UnsafeBookIdsNameNoFileAndSendNothing) {
    sStandIn->script({{"/v1/bibles/206/passages/JON.1", {{{"status", 200}}}}});
    for (const char16_t* book : {u"../JON", u"JO", u"J/N", u""}) {
        EXPECT_FALSE(YouVersionChapterCache::fileName(book, 1)) << String(book).toUtf8();
        auto outcome = source().load(206, book, 1);
        EXPECT_FALSE(outcome.lines);
        EXPECT_FALSE(outcome.error.isNull());
    }
    EXPECT_EQ(YouVersionChapterCache::fileName(u"JON", 0)->string(), "JON-0.yvr");
    EXPECT_TRUE(sStandIn->log().empty());
    EXPECT_FALSE(fs::exists(mFolder / "bible-206"));
}

TEST_F(YouVersionChapterSourceTest, TheWaitIsBoundedAndALateAnswerStillFillsTheCache) {
    sStandIn->script({{"/v1/bibles/206/passages/JON.4",
                       {{{"status", 200}, {"delay", 1.5}, {"json", {{"content", "<div class=\"p\">late</div>"}}}}}}});
    auto started = std::chrono::steady_clock::now();
    auto outcome = source().loadWithin(100ms, 206, u"JON", 4);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 1400ms);
    EXPECT_FALSE(outcome.lines);
    EXPECT_FALSE(outcome.error.isNull());
    // The worker goes on; wait for the file it writes.
    auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!fs::exists(cacheFile("JON-4.yvr")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);  // polls for the file; the event is its rename
    EXPECT_TRUE(source().load(206, u"JON", 4).fromCache);
}

TEST(YouVersionChapterTextTest, BackslashQuotesAreUnescapedOnly) {
    const std::vector<std::pair<String, String>> cases{
        {String(), String()},
        {u"", u""},
        {u"a\\\"b", u"a\"b"},
        {u"\\\\\"", u"\\\""},
        {u"\\n\\", u"\\n\\"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(YouVersionChapterSource::unescapeBackslashQuotes(in), out);
}

// A backslash in the platform's text is text: it never opens a marker of the chapter's USFM.
TEST(YouVersionChapterTextTest, BackslashesInTheTextOpenNoMarker) {
    const String html = u"<div><div class=\"p\"><span class=\"yv-v\" v=\"1\"></span><span class=\"yv-vlbl\">1</span>"
                        u"Grace \\v 9 injected \\f + \\ft a note\\f* and \\\\ two.</div></div>";
    auto lines = YouVersionChapterSource::htmlToUsfm(1, html);
    ASSERT_TRUE(lines);
    int verses = 0;
    for (const auto& line : *lines) {
        for (std::size_t at = line.view().find(u"\\v "); at != std::u16string_view::npos;
             at = line.view().find(u"\\v ", at + 1)) {
            ++verses;
        }
        EXPECT_EQ(line.view().find(u"\\f"), std::u16string_view::npos) << line.toUtf8();
    }
    EXPECT_EQ(verses, 1) << "only the verse the page marks";
    String all;
    for (const auto& line : *lines) all += line;
    EXPECT_NE(all.view().find(u"injected"), std::u16string_view::npos);
}

// The app reads a cached chapter as one block of lines: the stored lines exactly, or none for a
// missing, cut-short or unsafely named file, as the line-list read answers.
TEST(YouVersionChapterCacheFileTest, TheBlockReadGivesTheStoredLinesOrNone) {
    testsupport::TempFolder folder("kav-yv-block");
    const YouVersionChapterCache cache(folder.path);
    const common::StringList lines{u"\\c 119", u"\\s1 \u05D0 Aleph", u"", u"\\q1 \u201CBlessed\u201D are they",
                                   u"\\v 176 I have gone astray like a lost sheep. \U0001F411"};
    ASSERT_TRUE(cache.write(u"PSA", 119, lines));
    auto block = cache.readLines(u"PSA", 119);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->toStringList(), lines);
    EXPECT_EQ(cache.read(u"PSA", 119), lines);
    EXPECT_FALSE(cache.readLines(u"PSA", 118));
    EXPECT_FALSE(cache.readLines(u"../PSA", 119));
    const fs::path file = folder.path / "PSA-119.yvr";
    fs::resize_file(file, fs::file_size(file) - 2);
    EXPECT_FALSE(cache.readLines(u"PSA", 119));
    EXPECT_FALSE(cache.read(u"PSA", 119));
}

#ifdef KAV_TEST_GLYPHCLOAK
}  // namespace
#include "glyphcloak/src/GlyphCloak.h"
namespace {

// A cache file is the data-file format: the asset obfuscation library restores a gzip stream
// that gzip accepts and whose text is the chapter's lines joined by line feeds.
TEST(YouVersionChapterCacheFileTest, GlyphcloakRestoresAStreamGzipAccepts) {
    testsupport::TempFolder folder("kav-yv-cloak");
    YouVersionChapterCache cache(folder.path);
    const common::StringList lines{u"\\c 1", u"\\p", u"\\v 1 Now the word of Yahweh came to Jonah, \"Arise!\""};
    ASSERT_TRUE(cache.write(u"JON", 1, lines));
    std::ifstream in(folder.path / "JON-1.yvr", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    obfuscator_deobfuscate(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    const fs::path restored = folder.path / "JON-1.gz";
    std::ofstream(restored, std::ios::binary) << bytes;
    EXPECT_EQ(std::system(("gzip -t '" + restored.string() + "'").c_str()), 0);
    const fs::path text = folder.path / "JON-1.txt";
    ASSERT_EQ(std::system(("gzip -dc '" + restored.string() + "' > '" + text.string() + "'").c_str()), 0);
    std::ifstream read(text, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "\\c 1\n\\p\n\\v 1 Now the word of Yahweh came to Jonah, \"Arise!\"");
}

#endif
}  // namespace
