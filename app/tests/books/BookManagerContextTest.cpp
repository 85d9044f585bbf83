/*
 * Loads the sample publication through a whole app context and checks which collections become
 * current and what is written back to the user defaults. The fixture swaps process-wide state
 * (main queue, defaults, assets path, layout settings) before a test and restores it afterwards.
 * Tests seed the defaults before calling loadLibrary, because the load is what reads the saved
 * choice. The outcome is then read from the manager, the library and the defaults, which have to
 * agree.
 */
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "../context/ContextTestSupport.h"
#include "../support/TempDataHome.h"
#include "ios/AppLibraryIOS.h"
#include "books/LayoutSettings.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using common::String;

class SampleContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        sample = rizezivor::publicationtest::sampleFolder();
        // GTEST_SKIP returns from SetUp at once, but gtest still runs TearDown, which therefore
        // has its own check for an empty sample.
        if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        // Reset after the defaults are swapped, so no settings instance from an earlier test
        // carries its values into this one.
        app::LayoutSettings::resetSharedInstance();
        savedAssets = app::runtimeAssetsUrl();
        app::runtimeAssetsUrl() = sample;
    }
    void TearDown() override {
        // Nothing was saved or replaced in this case; going on would overwrite the real assets
        // path with the empty savedAssets.
        if (sample.empty()) return;
        // The context goes first, while the queue and defaults it may use are still installed.
        // Both pointers into this fixture are cleared last, before its members are destroyed.
        app::Vedodurod::setSharedInstance(nullptr);
        app::runtimeAssetsUrl() = savedAssets;
        app::LayoutSettings::resetSharedInstance();
        platform::setStandardUserDefaults(nullptr);
        platform::setMainQueue(nullptr);
    }

    // Keeps the order of the input and any duplicates, so one comparison with an expected list
    // covers order, count and repeats.
    static std::vector<std::string> ids(const std::vector<std::shared_ptr<app::BookCollection>>& collections) {
        std::vector<std::string> result;
        for (const auto& collection : collections) result.push_back(collection->getBCId().toUtf8());
        return result;
    }

    fs::path sample;
    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    TempDataHome dataHome;
    std::optional<fs::path> savedAssets;
};

TEST_F(SampleContextTest, LoadingRegistersEachCollectionOnceAndRestoresTheSavedOne) {
    auto context = app::Vedodurod::resetSharedInstance();
    context->loadLibrary();
    auto& manager = context->getBookManager();
    auto& library = *context->getLibrary();
    std::vector<std::string> expected;
    for (int i = 0; i < library.getBookCollections().size(); ++i) {
        expected.push_back(library.getBookCollections().get(i)->getId().toUtf8());
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ids(manager.getBookCollections()), expected) << "library order";
    ASSERT_EQ(manager.getCurrentBookCollectionIds().size(), 1u);
    // With no choice saved, the first collection becomes the current one.
    EXPECT_EQ(manager.getCurrentBookCollection(), manager.getFirstBookCollection());
    EXPECT_EQ(library.getCurrentBookCollections().size(), 1);
    EXPECT_TRUE(manager.getCurrentBookCollection()->hasBookArray());
    // The address shows whether a later load replaces the manager. The reference above is also
    // used after that load, so it must stay valid.
    auto* sameManager = &manager;

    // The reader's choice, saved in other letter case, survives a second load of the same context.
    const String firstId = manager.getFirstBookCollection()->getBCId();
    defaults.set(app::Constants::BookCollectionKey, firstId.toLowerCase());
    context->loadLibrary();
    EXPECT_EQ(&context->getBookManager(), sameManager) << "one manager for the context's life";
    EXPECT_EQ(ids(manager.getBookCollections()), expected) << "nothing listed twice";
    // The list holds the id as it was saved, in lower case, not in the collection's own spelling.
    // Code that compares these ids has to ignore case.
    EXPECT_EQ(manager.getCurrentBookCollectionIds(), std::vector<String>{firstId.toLowerCase()});
    EXPECT_EQ(library.getCurrentBookCollections().size(), 1);

    // A stale saved choice is dropped at the next load.
    defaults.set(app::Constants::BookCollectionKey, String(u"no-such-collection"));
    context->loadLibrary();
    EXPECT_FALSE(defaults.get(app::Constants::BookCollectionKey).has_value());
    EXPECT_EQ(manager.getCurrentBookCollectionIds(), std::vector<String>{firstId});

    // A fresh page writer reaches every collection; the first book is there to be shown.
    context->replaceDisplayWriter();
    // A null collection stands for the current one, and number 0 is its first book.
    auto [book, pane2] = manager.loadBook_bookCollection_bookNumber_setAll_reload(nullptr, 0, true, false);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->getLibBook()->isLoaded());
    EXPECT_EQ(pane2, nullptr);
}

TEST_F(SampleContextTest, LoadingRestoresThePanesOfTheSavedLayout) {
    struct Case {
        const char* name;
        // Key and value pairs written to the defaults before the load.
        std::vector<std::pair<const char16_t*, const char16_t*>> stored;
        std::vector<String> expected;
        std::string layoutAfter;
    };
    // In "second pane gone" no splitID1 is stored, so pane 1 takes C01; "gone" names no
    // collection, so one pane remains and the layout is stored as "single". "Two" matches no
    // layout because case counts: the current list stays empty and the stored text is left alone.
    const std::vector<Case> cases = {
        {"nothing stored: the definition's default is stored", {}, {u"C01"}, "single"},
        {"two panes from the definition", {{u"lastLayout", u"two"}}, {u"C01", u"C02"}, "two"},
        {"two panes as stored", {{u"lastLayout", u"two"}, {u"splitID1", u"C03"}, {u"splitID2", u"c01"}},
         {u"C03", u"c01"}, "two"},
        {"second pane gone", {{u"lastLayout", u"two"}, {u"splitID2", u"gone"}}, {u"C01"}, "single"},
        {"verse by verse", {{u"lastLayout", u"verse-by-verse"}, {u"vvID1", u"C03"}, {u"vvID2", u"C02"}},
         {u"C03", u"C02"}, "verse-by-verse"},
        {"unknown layout text", {{u"lastLayout", u"Two"}}, {}, "Two"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The defaults live as long as the fixture, so the keys of the previous case would
        // otherwise leak into this one.
        defaults.removeAll();
        app::LayoutSettings::resetSharedInstance();
        for (const auto& [key, value] : test.stored) defaults.set(key, String(value));
        auto context = app::Vedodurod::resetSharedInstance();
        context->loadLibrary();
        auto& manager = context->getBookManager();
        EXPECT_EQ(manager.getCurrentBookCollectionIds(), test.expected);
        EXPECT_EQ(context->getLibrary()->getCurrentBookCollections().size(), static_cast<int>(test.expected.size()));
        auto layout = defaults.get(app::Constants::LastLayout);
        auto layoutText = layout ? layout->text() : std::nullopt;
        EXPECT_EQ(layoutText ? layoutText->toUtf8() : std::string("<none>"), test.layoutAfter);
        // Even with an empty current list the manager answers with a collection, here C01. Case is
        // ignored because a stored "c01" keeps its spelling.
        EXPECT_EQ(manager.getCurrentBookCollection()->getBCId().toLowerCase(),
                  (test.expected.empty() ? String(u"C01") : test.expected.front()).toLowerCase());
    }
}

TEST_F(SampleContextTest, ShowingOneCollectionAloneReplacesTheWriterOnlyOnChange) {
    defaults.set(app::Constants::LastLayout, String(u"two"));
    auto context = app::Vedodurod::resetSharedInstance();
    context->loadLibrary();
    auto& manager = context->getBookManager();
    ASSERT_EQ(manager.getCurrentBookCollectionIds(), (std::vector<String>{u"C01", u"C02"}));
    auto writer = context->getDisplayWriter();

    // C01 already leads the list, so the call changes nothing: pane 2 stays too, although one
    // collection was asked for.
    context->resetBookCollection(u"c01");
    EXPECT_EQ(context->getDisplayWriter(), writer) << "already the first collection, in other case";
    EXPECT_EQ(manager.getCurrentBookCollectionIds().size(), 2u);

    context->resetBookCollection(u"gone");
    EXPECT_EQ(context->getDisplayWriter(), writer) << "no such collection";

    // A real change drops both panes for C03 alone and stores the layout and the choice, so the
    // next load finds them.
    context->resetBookCollection(u"C03");
    EXPECT_NE(context->getDisplayWriter(), writer);
    EXPECT_EQ(manager.getCurrentBookCollectionIds(), std::vector<String>{u"C03"});
    EXPECT_EQ(context->getLibrary()->getCurrentBookCollections().size(), 1);
    auto layout = defaults.get(app::Constants::LastLayout);
    EXPECT_EQ(layout ? layout->text() : std::nullopt, std::optional<String>(u"single"));
    auto saved = defaults.get(app::Constants::BookCollectionKey);
    EXPECT_EQ(saved ? saved->text() : std::nullopt, std::optional<String>(u"C03"));
}

}  // namespace
