// Chapter pages of the sample publication written in each colour theme: the page itself
// carries the theme's background and text colour, so a dark theme never shows light text on
// the web view's white. Every picture such a page names is one the page server serves.

#include "../support/TempDataHome.h"
#include "../support/TempFolder.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "DB/DBManager.h"
#include "WebServer/SimpleLocalWebServer.h"
#include "context/Vedodurod.h"
#include "common/tests/writer/engine/PageProbe.h"
#include "common/dates/DateUtils.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Url.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItem.h"
#include "rizezivor/writer/LayoutDisplayWriter.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <string>

namespace {

using common::String;
using common::testing::PageProbe;
using common::testing::PageProbeRun;

/// The sample publication, loaded once for the whole program.
class ThemedChapterPageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const auto sample = rizezivor::publicationtest::sampleFolder();
        if (sample.empty()) return;
        shared = new Shared;
        platform::setMainQueue(&shared->queue);
        platform::setStandardUserDefaults(&shared->defaults);
        shared->savedAssets = app::runtimeAssetsUrl();
        app::runtimeAssetsUrl() = sample;
        shared->context = app::Vedodurod::resetSharedInstance();
        shared->context->loadLibrary();
        shared->collection = shared->context->getBookManager().getCurrentBookCollection();
    }
    static void TearDownTestSuite() {
        if (!shared) return;
        app::Vedodurod::setSharedInstance(nullptr);
        shared->collection.reset();
        shared->context.reset();
        app::runtimeAssetsUrl() = shared->savedAssets;
        platform::setStandardUserDefaults(nullptr);
        platform::setMainQueue(nullptr);
        delete shared;
        shared = nullptr;
    }
    void SetUp() override {
        if (!shared) GTEST_SKIP() << "the sample publication is not in the source tree";
        ASSERT_TRUE(shared->collection);
        savedTheme = config().getCurrentColorTheme();
    }
    void TearDown() override {
        if (shared) config().setCurrentColorTheme(savedTheme);
    }

    static rizezivor::Config& config() { return shared->context->getConfig(); }

    /// Genesis 1 written in the theme, as the reading screen writes it.
    static std::string chapterPage(const char16_t* theme) {
        config().setCurrentColorTheme(String(theme));
        auto genesis = shared->collection->getBookById(u"GEN");
        EXPECT_TRUE(genesis);
        if (!genesis) return {};
        return shared->context->getHtml_book_chapterNumber(shared->collection->getBCId(), genesis, 1).toUtf8();
    }

    /// The theme's colour of that name, in the form the page writes it.
    static std::string themeColour(const char16_t* name, const char16_t* theme) {
        return config().getColorDefs().getColorStringFromName(String(name), String(theme)).toUtf8();
    }

    struct Shared {
        platform::ManualMainQueue queue;
        platform::MemoryUserDefaults defaults;
        TempDataHome dataHome;
        std::optional<std::filesystem::path> savedAssets;
        std::shared_ptr<app::Vedodurod> context;
        std::shared_ptr<app::BookCollection> collection;
    };
    static inline Shared* shared = nullptr;
    String savedTheme;
};

/// The declarations of the page's first "body" rule (the base rule every page class builds on).
std::string bodyRule(const std::string& page) {
    std::smatch match;
    static const std::regex rule(R"((?:^|[\s}])body\s*\{([^}]*)\})");
    return std::regex_search(page, match, rule) ? match[1].str() : std::string();
}

/// The value of the property in the declarations, lower case; "" when absent.
std::string property(const std::string& declarations, const std::string& name) {
    std::smatch match;
    const std::regex declaration("(?:^|[;\\s])" + name + R"(\s*:\s*([^;]+?)\s*(?:;|$))");
    if (!std::regex_search(declarations, match, declaration)) return {};
    std::string value = match[1].str();
    for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return value;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST_F(ThemedChapterPageTest, EachThemeWritesItsBackgroundUnderItsTextColour) {
    for (const char16_t* theme : {u"Normal", u"Sepia", u"Dark"}) {
        SCOPED_TRACE(String(theme).toUtf8());
        const std::string rule = bodyRule(chapterPage(theme));
        ASSERT_FALSE(rule.empty());
        EXPECT_EQ(property(rule, "background-color"), lower(themeColour(u"BackgroundColor", theme))) << rule;
        EXPECT_EQ(property(rule, "color"), lower(themeColour(u"TextColor", theme))) << rule;
    }
    // The dark theme: a black page under light grey text.
    const std::string dark = bodyRule(chapterPage(u"Dark"));
    EXPECT_EQ(property(dark, "background-color"), "#000000");
    EXPECT_EQ(property(dark, "color"), "#e0e0e0");
}

TEST_F(ThemedChapterPageTest, APublicationsOwnPageBackgroundIsKept) {
    auto body = config().getStyles().getStyle(u"body");
    ASSERT_TRUE(body);
    const String before = body->getPropertyValue(u"background-color");
    body->addOrModifyDeclaration(u"background-color", u"#123456");
    const std::string rule = bodyRule(chapterPage(u"Dark"));
    if (before.isNull() || before.isEmpty()) body->removeDeclaration(u"background-color");
    else body->addOrModifyDeclaration(u"background-color", before);
    EXPECT_EQ(property(rule, "background-color"), "#123456");
}

/// The pictures a page names: image sources and the picture files its scripts use, relative to
/// the assets folder (a loopback or file address of the folder is taken off).
std::set<std::string> picturesNamed(const std::string& page, const std::string& assetsAddress) {
    std::set<std::string> names;
    static const std::regex loopback(R"(^https?://[^/]+/)");
    // Each quoted text that ends in a picture's extension.
    for (std::size_t end = page.find_first_of("\"'"); end != std::string::npos; end = page.find_first_of("\"'", end + 1)) {
        const std::size_t start = page.find_last_of("\"'<>", end == 0 ? 0 : end - 1);
        if (start == std::string::npos || start + 1 >= end || page[start] != page[end]) continue;
        std::string name = page.substr(start + 1, end - start - 1);
        const std::string lowered = lower(name);
        const char* extensions[] = {".png", ".jpg", ".jpeg", ".gif", ".svg", ".webp"};
        if (std::none_of(std::begin(extensions), std::end(extensions),
                         [&lowered](const char* extension) { return lowered.ends_with(extension); })) {
            continue;
        }
        if (name.rfind(assetsAddress, 0) == 0) name = name.substr(assetsAddress.size());
        names.insert(std::regex_replace(name, loopback, ""));
    }
    return names;
}

/// A bookmark and a note in Genesis 1 for the life of the value.
class MarkedChapter {
public:
    /// The marks are kept as the app keeps them, in the reader's database, from which the page
    /// reads the chapter's annotations.
    MarkedChapter(std::shared_ptr<rizezivor::Chapter> chapter, const String& collectionId, const String& bookId)
        : mChapter(std::move(chapter)) {
        if (!mChapter) return;
        mChapter->addBookmark(rizezivor::SelectedTextItem(u"1"), String(), std::nullopt);
        mChapter->addNote(nullptr, rizezivor::SelectedTextItem(u"2"), u"A note", std::nullopt);
        for (const auto& annotation : *mChapter->getAnnotations()) {
            annotation->setReference(std::make_shared<rizezivor::Reference>(collectionId, bookId, mChapter->getChapterNumber(),
                                                                            annotation->getSectionId()));
            annotation->setDateModified(common::DateUtils::getCurrentDate());
        }
        EXPECT_TRUE(app::DBManager::sharedInstance().saveAnnotationsToDatabase(*mChapter->getAnnotations()));
    }
    ~MarkedChapter() {
        if (!mChapter) return;
        app::DBManager::sharedInstance().deleteAnnotationsInDatabase(*mChapter->getAnnotations());
        mChapter->getAnnotations()->remove(rizezivor::AnnotationType::BOOKMARK, u"1");
        mChapter->getAnnotations()->remove(rizezivor::AnnotationType::NOTE, u"2");
        mChapter->flushCachedHtml();
    }
    MarkedChapter(const MarkedChapter&) = delete;
    MarkedChapter& operator=(const MarkedChapter&) = delete;

private:
    std::shared_ptr<rizezivor::Chapter> mChapter;
};

/// A chapter with a bookmark and a note, and the layout pages, in each theme: each picture they
/// name (the marks, the layout arrows and menus) is answered by the page server from the sample's
/// assets folder, so no mark is an empty box and no page logs a failed load.
TEST_F(ThemedChapterPageTest, EveryPictureThePagesNameIsServed) {
    const auto sample = rizezivor::publicationtest::sampleFolder();
    auto genesis = shared->collection->getBookById(u"GEN");
    ASSERT_TRUE(genesis);
    chapterPage(u"Normal");  // reads the book
    MarkedChapter marked(genesis->getChapter(1), shared->collection->getBCId(), u"GEN");
    auto layouts = shared->context->getFactory()->getLayoutDisplayWriter();
    ASSERT_TRUE(layouts);
    const std::string assetsAddress = platform::Url::fromFilePath(sample.string() + "/").toUtf8();
    auto current = shared->collection->getLibBookCollection();
    for (const char16_t* theme : {u"Normal", u"Sepia", u"Dark"}) {
        SCOPED_TRACE(String(theme).toUtf8());
        // The page as it is first written in the theme (the chapter keeps the body it wrote last).
        genesis->getChapter(1)->flushCachedHtml();
        const std::string chapter = chapterPage(theme);
        ASSERT_NE(chapter.find("annotation-bookmark"), std::string::npos) << "the bookmark's mark is written";
        ASSERT_NE(chapter.find("annotation-note"), std::string::npos) << "the note's mark is written";
        std::set<std::string> names = picturesNamed(chapter, assetsAddress);
        for (const String& page : {layouts->getHtmlForSinglePaneLayoutPage(current.get()),
                                   layouts->getHtmlForTwoPaneLayoutPage(current.get(), nullptr)}) {
            names.merge(picturesNamed(page.toUtf8(), assetsAddress));
        }
        EXPECT_TRUE(names.count("ic_bookmark_24_red.png")) << "the bookmark's picture is among them";
        EXPECT_TRUE(names.count(String(theme) == u"Dark" ? "ic_note_24_white.png" : "ic_note_24_black.png"));
        for (const std::string& name : names) {
            const app::HttpAnswer answer = app::SimpleLocalWebServer::handleHTTPRequest(
                "GET /" + name + " HTTP/1.1\r\nHost: 127.0.0.1:1229\r\n\r\n", sample, 1229);
            EXPECT_EQ(answer.status, 200) << name;
        }
    }
}

/// The pages in the real web engine: the computed colours, and one picture per theme.
TEST_F(ThemedChapterPageTest, TheEngineShowsEachThemesColours) {
    if (std::string reason = PageProbe::unavailableReason(); !reason.empty()) {
        GTEST_SKIP() << "page engine tests skipped: " << reason;
    }
    struct Shown {
        const char16_t* theme;
        const char* file;
        int background = -1;
        int text = -1;
    };
    Shown shown[] = {{u"Normal", "chapter-normal.png"}, {u"Sepia", "chapter-sepia.png"}, {u"Dark", "chapter-dark.png"}};
    // The pictures beside this test are made with KAV_SCREENSHOT_DIR set to their folder;
    // otherwise they go to a throwaway folder.
    const char* kept = std::getenv("KAV_SCREENSHOT_DIR");
    std::optional<testsupport::TempFolder> throwaway;
    if (!kept) throwaway.emplace("kav-themed-pages");
    const std::filesystem::path folder = kept ? std::filesystem::path(kept) : throwaway->path;

    PageProbe probe;
    probe.setSize(400, 500);
    const auto sample = rizezivor::publicationtest::sampleFolder();
    for (const char* font : {"DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf", "DejaVuSans.ttf"}) {
        std::ifstream in(sample / font, std::ios::binary);
        probe.addFile(font, std::string(std::istreambuf_iterator<char>(in), {}));
    }
    for (Shown& page : shown) {
        probe.load(chapterPage(page.theme));
        page.background = probe.eval("getComputedStyle(document.body).backgroundColor");
        page.text = probe.eval("getComputedStyle(document.body).color");
        probe.snapshot((folder / page.file).string());
    }
    PageProbeRun run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(shown[2].background), "rgb(0, 0, 0)");
    EXPECT_EQ(run.getValue(shown[2].text), "rgb(224, 224, 224)");
    EXPECT_EQ(run.getValue(shown[0].background), "rgb(242, 242, 242)");
    EXPECT_EQ(run.getValue(shown[0].text), "rgb(42, 42, 42)");
    EXPECT_EQ(run.getValue(shown[1].background), "rgb(244, 232, 208)");
    for (const Shown& page : shown) EXPECT_TRUE(std::filesystem::exists(folder / page.file)) << page.file;
}

}  // namespace
