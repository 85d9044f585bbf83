/*
 * Checks how a Vedodurod context is built over an assets folder, loads a publication from it, and
 * is replaced. Loading picks the definition file, reads the configuration, fills the library,
 * registers a collection with the book manager for each one in the library, and loads the first
 * book; annotation work waits on the main queue until a test runs it. A load that fails must throw
 * and leave both the library and the manager empty. Tests that need the sample publication skip
 * themselves when it is absent, and those that alter it work on a temporary copy.
 */
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "ContextTestSupport.h"
#include "../ApplicationCommon/LogCapture.h"
#include "../support/LoadingFixture.h"
#include "common/io/FileManagerCommon.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/config/LayoutMode.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace {

namespace fs = std::filesystem;
using contexttest::TempFolder;

// Takes the bytes of the path as UTF-8.
common::String text(const fs::path& path) { return common::String::fromUtf8(path.string()); }

/// The smallest app definition: one feature, "marker", tells which file was read.
std::string definitionMarked(const std::string& marker) {
    // The marker goes into the XML attribute unescaped, so it must not hold quotes, ampersands or
    // angle brackets. The file names used as markers here consist of letters, digits and dots.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<app-definition type=\"QELMO\">\n"
           "<compression enabled=\"false\"/>\n<features type=\"main\">"
           "<feature name=\"marker\" value=\"" +
           marker + "\"/></features>\n</app-definition>\n";
}

/// A main queue, a throwaway support folder and runtimeAssetsUrl put back afterwards; user
/// defaults of its own, so that the choices a test makes (the current collection) stay with it.
class LoadingContextFixture : public testsupport::LoadingFixture {
protected:
    LoadingContextFixture() : LoadingFixture(true) {}
};

}  // namespace

TEST_F(LoadingContextFixture, ConstructionWiresOneFactoryAndFileManager) {
    // Left empty on purpose: building a context must not need a definition file, as only loading
    // reads one.
    TempFolder folder;
    auto context = contextOver(folder.path);
    const auto& factory = context->getFactory();
    ASSERT_NE(factory, nullptr);
    EXPECT_NE(dynamic_cast<ios::IOSFactory*>(factory.get()), nullptr);
    // These compare object identity. The factory and the context must share one file manager, one
    // library and one audio manager; with two libraries, books loaded through the factory would
    // not show up in the context.
    EXPECT_EQ(factory->getFileManager(), context->getFileManager());
    EXPECT_EQ(factory->getLibrary(), context->getLibrary());
    EXPECT_EQ(factory->getAudioManager(), context->getPlatAudioManager());
    EXPECT_EQ(context->getFileManager()->getAppDefinition(), context->getLibrary());
    // The file manager holds the folder without a trailing slash, the context with one. Code that
    // joins file names has to know which of the two it was given.
    EXPECT_EQ(context->getFileManager()->getAssetsPath(), text(folder.path));
    EXPECT_EQ(context->getAssetsPath(), text(folder.path) + u"/");
    EXPECT_FALSE(context->libraryLoaded);
    // Null, not just empty, until a load sets a search range.
    EXPECT_TRUE(context->searchRange.isNull());
    EXPECT_EQ(app::Vedodurod::getMaxBookLengthName(), 18);
}

TEST_F(LoadingContextFixture, SamplePublicationLoadsEndToEnd) {
    fs::path sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    auto context = contextOver(sample);
    context->loadLibrary();

    ASSERT_TRUE(context->libraryLoaded);
    EXPECT_EQ(context->searchRange, common::String(u"Whole Bible"));
    auto& library = *context->getLibrary();
    // Kept as a number so that it can be compared with the count after the second load.
    const int collections = library.getBookCollections().size();
    ASSERT_GT(collections, 0);
    EXPECT_EQ(context->getBookManager().getBookCollections().size(), static_cast<std::size_t>(collections));
    EXPECT_NE(context->getAnnotationsManager(), nullptr) << "the annotation files are wired before a book loads";

    auto book = rizezivor::FactoryCommon::getBookToShowFirst(library, u"");
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->isLoaded());
    // Nothing in the test chooses a collection, so the load itself must have made one current.
    auto current = context->getBookManager().getCurrentBookCollection();
    ASSERT_NE(current, nullptr);
    auto writer = context->getDisplayWriter();
    common::String page = context->getFactory()->getChapter(*writer, book, 1, current->getLibBookCollection());
    EXPECT_FALSE(page.isEmpty());
    // On failure just the first 200 bytes of the page are printed.
    EXPECT_NE(page.toUtf8().find("<html"), std::string::npos) << page.toUtf8().substr(0, 200);

    // A second load starts from an emptied library: nothing is listed twice.
    context->loadLibrary();
    // The library reference was taken before the second load and is still used, so a reload has to
    // empty and refill the same library object rather than put a new one in its place.
    EXPECT_EQ(library.getBookCollections().size(), collections);
    EXPECT_EQ(context->getBookManager().getBookCollections().size(), static_cast<std::size_t>(collections));
    EXPECT_TRUE(rizezivor::FactoryCommon::getBookToShowFirst(library, u"")->isLoaded());
}

TEST_F(LoadingContextFixture, ResetReplacesTheSharedContextWithoutOwnershipCycles) {
    fs::path sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    auto first = contextOver(sample);
    first->loadLibrary();
    // Weak pointers watch the context and its library without keeping them alive; a shared pointer
    // here would defeat the check at the end.
    std::weak_ptr<app::Vedodurod> firstWatch = first;
    std::weak_ptr<ios::AppLibraryIOS> libraryWatch = first->getLibrary();

    // Replaces the shared context while first still holds the old one, so both exist side by side
    // for the next checks.
    auto second = app::Vedodurod::resetSharedInstance();
    EXPECT_EQ(app::Vedodurod::sharedInstance(), second);
    EXPECT_NE(second, first);
    EXPECT_FALSE(second->libraryLoaded) << "a reset does not load";
    EXPECT_TRUE(first->libraryLoaded) << "the old holder keeps a whole, valid context";
    EXPECT_GT(first->getLibrary()->getBookCollections().size(), 0);

    // Drops the test's own hold on the old context. If its factory, library or book manager held a
    // strong pointer back to it, or a stored callback did, the count would not reach zero and the
    // watches would not expire.
    first.reset();
    EXPECT_TRUE(firstWatch.expired()) << "something owns the replaced context";
    EXPECT_TRUE(libraryWatch.expired()) << "something owns the replaced library";
}

// The annotation store belongs to the main thread: a load on a loading thread leaves it, and
// the old annotation files it moves into the database, to the main queue, ahead of the reads
// of the first book's annotations that the load posts there; those read the database.
TEST_F(LoadingContextFixture, ALoadOnALoadingThreadLeavesTheStoreToTheMainThreadAndTheFirstBookReadsTheDatabase) {
    fs::path sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    // Has to match the place where the app looks for its annotation files under the data home; in
    // another folder the old note would not be found and converted.
    const fs::path annotations = dataHome.path / "org.kav.reader" / "Annotations";
    fs::create_directories(annotations);
    const fs::path old = annotations / "a-C01-GEN-001.xml";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the load starts. Collection, book and chapter in the file name agree with the
    // attributes inside.
    std::ofstream(old) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<annotations bc=\"C01\" book=\"GEN\" chapter=\"1\">\n"
                          "<annotation type=\"note\" section=\"1\" date=\"2024-05-01 00:00:00\">"
                          "<text>from an older version</text></annotation>\n</annotations>\n";
    auto context = contextOver(sample);
    apptest::LogCapture log;
    // Joined at once, so the load is over before the test reads the log or the context. The thread
    // serves to make the load run away from the main thread, not to run the two side by side.
    std::thread loader([&context] { context->loadLibrary(); });
    loader.join();
    EXPECT_TRUE(context->libraryLoaded);
    EXPECT_EQ(log.count("off the main thread"), 0);
    // The old file is still there because its conversion is waiting in the queue.
    EXPECT_TRUE(fs::exists(old)) << "not converted on the loading thread";

    // Runs the posted work on the test's thread, in order: first the conversion, then the reading
    // of the first book's annotations. The other way round, the chapter would be read from a
    // database that does not hold the note yet.
    queue.runPending();
    EXPECT_FALSE(fs::exists(old));
    auto book = rizezivor::FactoryCommon::getBookToShowFirst(*context->getLibrary(), u"");
    ASSERT_NE(book, nullptr);
    auto chapter = book->getChapter(1);
    ASSERT_NE(chapter, nullptr);
    // Exactly one: the note is neither lost nor taken in twice. Asserted because the next line
    // reads entry 0.
    ASSERT_EQ(chapter->getAnnotations()->size(), 1) << "the first book's chapter reads the converted note";
    EXPECT_EQ(chapter->getAnnotations()->get(0)->getText(), u"from an older version");
}

TEST_F(LoadingContextFixture, MissingOrBrokenDefinitionFailsClearlyAndLoadsNothing) {
    struct Case {
        const char* what;
        const char* name;  // nullptr: no file at all
        const char* content;
    };
    // The last case has well-formed content, so what makes it fail is the file name.
    const Case cases[] = {
        {"no definition file", nullptr, nullptr},
        {"malformed definition", "Config.xml", "<app-definition><features><feature name="},
        {"empty definition", "Config.xml", ""},
        {"only a lower-case name", "config.xml", "<app-definition/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // The case without a name writes nothing and leaves the folder empty.
        if (c.name) folder.write(c.name, c.content);
        auto context = contextOver(folder.path);
        // Caught by hand rather than with EXPECT_THROW, because the message is examined too.
        try {
            context->loadLibrary();
            ADD_FAILURE() << "loaded without a readable definition";
        } catch (const std::runtime_error& error) {
            // The message must name the folder, so that a failed load can be traced to the assets
            // it was given.
            EXPECT_NE(std::string(error.what()).find(folder.path.string()), std::string::npos) << error.what();
        }
        EXPECT_FALSE(context->libraryLoaded);
        EXPECT_EQ(context->getLibrary()->getBookCollections().size(), 0);
        EXPECT_TRUE(context->getBookManager().getBookCollections().empty());
    }
}

TEST_F(LoadingContextFixture, FailedReloadLeavesNoHalfOfThePreviousPublication) {
    fs::path sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    TempFolder copy;
    // The definition is about to be overwritten, which must not happen to the sample itself.
    fs::copy(sample, copy.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    auto context = contextOver(copy.path);
    context->loadLibrary();
    // Without a collection from the first load, the empty checks at the end would prove nothing.
    ASSERT_GT(context->getLibrary()->getBookCollections().size(), 0);

    // Breaks off in the middle of a tag, so the parser fails after the earlier publication has
    // already been loaded.
    copy.write("Config.xml", "<?xml version=\"1.0\"?><app-definition><books");
    EXPECT_THROW(context->loadLibrary(), std::runtime_error);
    // The old collections must be gone as well: a failed reload leaves an empty library, not the
    // previous publication and not a mixture.
    EXPECT_EQ(context->getLibrary()->getBookCollections().size(), 0);
    EXPECT_TRUE(context->getBookManager().getBookCollections().empty());
}

TEST_F(LoadingContextFixture, DefinitionFileIsChosenIndependentlyOfDirectoryOrder) {
    struct Case {
        const char* what;
        std::vector<const char*> names;  // each file's marker is its own name
        const char* chosen;
    };
    // A protected name has ten characters, no dot and a lower-case c. In the third case aaaaaaaaaa
    // sorts first but has no c, so bbbbbbbbbc is taken, ahead of zzzzzzzzzc. In the last case
    // config.xml also has ten characters and a c, and it is the dot that rules it out.
    const Case cases[] = {
        {"exact name wins over a protected name sorted before it", {"0000000ccc", "Config.xml"}, "Config.xml"},
        {"exact name wins over a protected name sorted after it", {"zzzzzzzzzc", "Config.xml"}, "Config.xml"},
        {"first protected name in sorted order", {"zzzzzzzzzc", "bbbbbbbbbc", "aaaaaaaaaa"}, "bbbbbbbbbc"},
        {"protected name holding both c and o", {"xxxxxxxxco"}, "xxxxxxxxco"},
        {"capital C only does not count", {"CCCCCCCCCC", "qqqqqqqqqc"}, "qqqqqqqqqc"},
        {"ten characters with a dot do not count", {"config.xml", "ppppppppcp"}, "ppppppppcp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // Published definitions are compressed data files, whatever their name.
        for (const char* name : c.names) {
            // Each file carries its own name as the marker, so the feature read afterwards tells
            // which file was chosen.
            ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringToFile(
                common::String::fromUtf8(definitionMarked(name)), text(folder.path / name)));
        }
        auto context = contextOver(folder.path);
        // Reads the configuration alone, so the folder needs no books.
        context->loadConfig_assetsPath(text(folder.path));
        EXPECT_EQ(context->configGetFeature(u"marker"), common::String::fromUtf8(c.chosen));
    }
}

TEST_F(LoadingContextFixture, FeatureAnswers) {
    TempFolder folder;
    auto context = contextOver(folder.path);
    struct Case {
        const char* value;  // nullptr: feature absent
        bool has;
        bool notFalse;
    };
    // The two questions are not opposites. Having a feature takes a value such as "true", "1",
    // "on" or "yes" in the cases here, while the second answer is true for everything but the
    // exact text "false". So "False", "0", "no", the empty text and an absent feature give false
    // for the first and true for the second.
    const Case cases[] = {
        {nullptr, false, true}, {"true", true, true},  {"TRUE", true, true},  {"1", true, true},
        {"on", true, true},     {"yes", true, true},   {"false", false, false}, {"False", false, true},
        {"0", false, true},     {"no", false, true},   {"", false, true},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        // The counter also moves on for the absent feature, so probe-0 is a name that is never set
        // and probe-1 is the case with the value "true".
        common::String name = common::String::fromUtf8("probe-" + std::to_string(index++));
        if (c.value) context->configSetFeature_feature_value(name, common::String::fromUtf8(c.value));
        EXPECT_EQ(context->configHasFeature(name), c.has);
        EXPECT_EQ(context->configGetBoolFeature(name), c.notFalse);
        common::String value = context->configGetFeature(name);
        EXPECT_FALSE(value.isNull()) << "a missing feature answers the empty text, not none";
        EXPECT_EQ(value, common::String::fromUtf8(c.value ? c.value : ""));
    }
    // Answered true in the loop above, so false now shows that the second value took over and was
    // not added behind the first.
    context->configSetFeature_feature_value(u"probe-1", u"false");
    EXPECT_FALSE(context->configGetBoolFeature(u"probe-1")) << "setting replaces an existing value";
}

TEST_F(LoadingContextFixture, DisplayWriterIsMadeOnceAndReplacedWhole) {
    TempFolder folder;
    auto context = contextOver(folder.path);
    auto writer = context->getDisplayWriter();
    ASSERT_NE(writer, nullptr);
    // The same object on a repeated call: callers may compare writers to find out whether the
    // display was reset.
    EXPECT_EQ(context->getDisplayWriter(), writer);
    context->replaceDisplayWriter();
    auto replaced = context->getDisplayWriter();
    EXPECT_NE(replaced, writer);
    // The local pointer is the one owner left. A copy still held by the context or the factory
    // would make the count two or more, and pages could go on being written by the old writer.
    EXPECT_EQ(writer.use_count(), 1) << "the old writer stays valid for its holder alone";
}

TEST_F(LoadingContextFixture, ResetBookCollectionShowsOneCollectionAlone) {
    fs::path sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    auto context = contextOver(sample);
    context->loadLibrary();
    auto& library = *context->getLibrary();
    // Both index 0 and index 1 are read next.
    ASSERT_GE(library.getBookCollections().size(), 2);
    const auto first = library.getBookCollections().get(0);
    const auto second = library.getBookCollections().get(1);
    // Puts two collections on display in two panes, so the change to a single one can be seen in
    // the list and in the layout mode.
    library.getCurrentBookCollections().clear();
    library.getCurrentBookCollections().add(first);
    library.getCurrentBookCollections().add(second);
    context->getConfig().setLayoutMode(rizezivor::LayoutMode::TWO_PANE);
    auto writer = context->getDisplayWriter();

    // The current first collection in other letter case: nothing changes, the writer stays.
    context->resetBookCollection(first->getId().toUpperCase() == first->getId() ? first->getId().toLowerCase()
                                                                               : first->getId().toUpperCase());
    // The id is passed in whichever letter case differs from its own, C01 as c01 for example. It
    // must still match the current first collection, and the call then stops early: the second
    // collection stays too.
    EXPECT_EQ(context->getDisplayWriter(), writer);
    EXPECT_EQ(library.getCurrentBookCollections().size(), 2);

    // An unknown id changes nothing either.
    context->resetBookCollection(u"no-such-collection");
    EXPECT_EQ(context->getDisplayWriter(), writer);
    EXPECT_EQ(library.getCurrentBookCollections().size(), 2);

    context->resetBookCollection(second->getId());
    ASSERT_EQ(library.getCurrentBookCollections().size(), 1);
    EXPECT_EQ(library.getCurrentBookCollections().get(0), second);
    // With a single collection left there is nothing for a second pane to show.
    EXPECT_EQ(context->getConfig().getLayoutMode(), rizezivor::LayoutMode::SINGLE_PANE);
    // The change of collection must also bring a new writer, unlike the two calls before it.
    EXPECT_NE(context->getDisplayWriter(), writer);
    // The manager's current collection is the app's own object; it is compared through the library
    // collection it wraps.
    EXPECT_EQ(context->getBookManager().getCurrentBookCollection()->getLibBookCollection(), second);
}

TEST_F(LoadingContextFixture, FirstChaptersArePreparedOnlyWithTheSplashFeature) {
    fs::path sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    for (bool splash : {false, true}) {
        SCOPED_TRACE(splash ? "splash-screen-ios on" : "splash-screen-ios off");
        TempFolder copy;
        fs::copy(sample, copy.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ifstream in(copy.path / "Config.xml", std::ios::binary);
        // The extra parentheses around the first argument keep this from being parsed as a
        // function declaration.
        std::string definition((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Closed before the same file is written again below.
        in.close();
        const std::string anchor = "<features type=\"main\">";
        const auto at = definition.find(anchor);
        // The anchor has to appear in the sample's definition exactly as spelled. If it did not,
        // the position would be npos and the insertion below would not work, so the test stops
        // here.
        ASSERT_NE(at, std::string::npos);
        // Goes in directly behind the opening tag, which makes it the first of the main features.
        // Both values are written out, so the off case tests an explicit false and not a missing
        // feature.
        definition.insert(at + anchor.size(), std::string("<feature name=\"splash-screen-ios\" value=\"") +
                                                  (splash ? "true" : "false") + "\"/>");
        copy.write("Config.xml", definition);

        auto context = contextOver(copy.path);
        context->loadLibrary();
        auto book = rizezivor::FactoryCommon::getBookToShowFirst(*context->getLibrary(), u"");
        ASSERT_NE(book, nullptr);
        ASSERT_TRUE(book->isLoaded()) << "the first book loads either way";
        auto chapter = book->getChapter(1);
        ASSERT_NE(chapter, nullptr);
        // The first book loads in both cases, but the chapter has its page body ready after
        // loading only when the feature is on.
        EXPECT_EQ(chapter->hasBodyHtml(), splash);
    }
}

TEST_F(LoadingContextFixture, WrongThreadAndUnlistableFolderAreLogged) {
    TempFolder folder;
    // Set directly, because the context must be created on the worker thread.
    app::runtimeAssetsUrl() = folder.path;
    apptest::LogCapture log;
    std::shared_ptr<app::Vedodurod> made;
    // The worker stores its result in made, and the test reads it after join, so the two threads
    // do not touch it at the same time.
    std::thread worker([&] { made = app::Vedodurod::resetSharedInstance(); });
    worker.join();
    EXPECT_EQ(log.count("off the main thread"), 1);
    EXPECT_EQ(app::Vedodurod::sharedInstance(), made) << "logged, yet still done";

    // A plain file in place of a folder makes the listing itself fail, which is a different case
    // from a folder that is merely empty.
    folder.write("plain-file", "x");
    const common::String notAFolder = text(folder.path / "plain-file");
    EXPECT_THROW(made->loadConfig_assetsPath(notAFolder), std::runtime_error);
    // The failure is both thrown and logged, and logged just once.
    EXPECT_EQ(log.count("Error on load of assets"), 1);
}
