#pragma once

// Recording stand-ins for the reading screen as the views, orientation and colour-theme
// classes see it, and a context over an in-memory library with the three built-in themes.

#include "WiredContext.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "screenkit/ReadingScreenColorThemeHost.h"
#include "reading/ReadingScreenOrientationHost.h"
#include "screenkit/ReadingScreenViews.h"

#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace readingviewstest {

/// Records every call as a short line ("setFullscreen 1") and answers from its fields.
class RecordingOrientationHost : public app::ReadingScreenOrientationHost {
public:
    app::ViewSize rootViewSize() const override { return root; }
    app::ViewSize mainScreenSize() const override { return screen; }
    app::DeviceOrientation deviceOrientation() const override { return device; }
    std::shared_ptr<app::Book> currentBook() const override { return book; }
    bool currentBookHasAudio() const override { return bookHasAudio; }
    unsigned baseSupportedInterfaceOrientations() const override { return 30; }
    bool isFullscreen() const override { return fullscreen; }
    void setFullscreen(bool on) override {
        fullscreen = on;
        record("setFullscreen " + std::to_string(on));
    }
    double getOffset() const override { return offset; }
    void setOffset(double value) override {
        offset = value;
        record("setOffset " + std::to_string(static_cast<int>(value)));
    }
    double scrollOffsetLoad() const override { return offsetLoad; }
    void setScrollOffsetLoad(double value) override { offsetLoad = value; }
    void setAudioOn(bool on) override { record("setAudioOn " + std::to_string(on)); }
    void hideImageAudioBar(bool hidden) override { record("hideImageAudioBar " + std::to_string(hidden)); }
    void hideImageTitleBar(bool hidden) override { record("hideImageTitleBar " + std::to_string(hidden)); }
    void hideCustomNavBar() override { record("hideCustomNavBar"); }
    void delayedHideAudioBar() override { record("delayedHideAudioBar"); }
    void updateNavBar() override { record("updateNavBar"); }
    void actionBarVisibleUpdate() override { record("actionBarVisibleUpdate"); }
    void updateNavigationBarLayout() override { record("updateNavigationBarLayout"); }
    void updateCustomNavBarLayout() override { record("updateCustomNavBarLayout"); }
    void layoutDirectionApplied(bool rightToLeft) override { record("layoutDirectionApplied " + std::to_string(rightToLeft)); }
    void setHomeButtonImage(const std::shared_ptr<platform::Image>&) override { record("setHomeButtonImage"); }

    void record(const std::string& line) { calls.push_back(line); }

    app::ViewSize root{800, 600};
    app::ViewSize screen{1280, 1024};
    app::DeviceOrientation device = app::DeviceOrientation::Unknown;
    std::shared_ptr<app::Book> book;
    bool bookHasAudio = false;
    bool fullscreen = false;
    double offset = 0;
    double offsetLoad = 0;
    std::vector<std::string> calls;
};

/// Records the screen steps that recolouring calls, with the theme in force at each call.
class RecordingColorThemeHost : public app::ReadingScreenColorThemeHost {
public:
    void updateBarTheme() override { record("updateBarTheme"); }
    void setEdgeViewColor() override { record("setEdgeViewColor"); }
    void updateActionBarButtonColors() override { record("updateActionBarButtonColors"); }
    void updateBottomNavigationBarColors() override { record("updateBottomNavigationBarColors"); }
    void updateCustomNavBarLayout() override { record("updateCustomNavBarLayout"); }

    void record(const std::string& line) {
        calls.push_back(line + " " + (config ? config->getCurrentColorTheme().toUtf8() : std::string("?")));
    }

    /// Where the theme in force is read; set once the context exists.
    rizezivor::Config* config = nullptr;
    std::vector<std::string> calls;
};

/// A context over an in-memory library with collection C01 (current), whose themes the test
/// chooses among Normal, Sepia and Dark.
class ReadingContextFixture : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp());
        collection = library->addBookCollection(u"C01");
        wireContext();
        context->getBookManager().addBookCollection(std::make_shared<app::BookCollection>(u"C01", context));
    }
    void TearDown() override { unwire(); }

    rizezivor::Config& config() { return library->getConfig(); }

    /// Replaces the themes by those named, the first current.
    void offerThemes(const std::vector<common::String>& names) {
        config().getColorThemes().clear();
        for (const auto& name : names) config().addColorTheme(name, name == names.front());
        config().setCurrentColorTheme(names.front());
    }

    /// An app book of C01 over a new library book with the given id.
    std::shared_ptr<app::Book> book(const char16_t* id) {
        return std::make_shared<app::Book>(u"C01", context, collection->addBook(id));
    }

    std::shared_ptr<rizezivor::BookCollection> collection;
};

}  // namespace readingviewstest
