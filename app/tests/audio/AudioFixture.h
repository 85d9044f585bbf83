#pragma once

// The reading screen over a small publication with chapter audio, its audio played by fake
// platform players on the virtual clock of a manual main queue: the sample's book of Jonah,
// each chapter with an audio file and a timing file written here (every verse 1 s long, 0.25 s
// apart, the first starting at 0.2 s). Chapters 1 to 3 are MP3 files, played where they lie;
// chapter 4 is Ogg, played from a copy. Chapter 3's timings have a bridged verse (3-4) and a
// verse in two phrases (5a, 5b).

#include "../reading/ReadingFixture.h"

#include "ApplicationCommon/SupportFolders.h"
#include "Downloads/DownloadManager.h"
#include "context/Constants.h"
#include "audio/AudioManager.h"
#include "audio/Player.h"
#include "books/Book.h"
#include "context/Vedodurod.h"
#include "reading/RizezivorViewController.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "ApplicationCommon/System/NetworkMonitor.h"
#include "platform/audio/CommandRunner.h"
#include "platform/audio/FakeAudioPlayer.h"
#include "platform/audio/MediaControls.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace audiotest {

using namespace std::chrono_literals;

/// Verses per chapter of Jonah.
inline const std::map<int, int> kJonahVerses{{1, 17}, {2, 10}, {3, 10}, {4, 11}};

/// The timing labels of a chapter.
inline std::vector<std::string> timingLabels(int chapter) {
    if (chapter == 3) return {"1", "2", "3-4", "5a", "5b", "6", "7", "8", "9", "10"};
    std::vector<std::string> labels;
    for (int verse = 1; verse <= kJonahVerses.at(chapter); ++verse) labels.push_back(std::to_string(verse));
    return labels;
}
inline std::int64_t timingStart(std::size_t index) { return 200 + static_cast<std::int64_t>(index) * 1250; }
inline std::int64_t chapterLength(int chapter) { return timingStart(timingLabels(chapter).size() - 1) + 1000 + 300; }
inline std::string audioFileName(int chapter) { return "JON_" + std::to_string(chapter) + (chapter == 4 ? ".ogg" : ".mp3"); }

/// A tab page that records what it is asked to highlight and, like the app's, runs the repeat
/// check first.
class RecordingTab : public app::TabVCDelegate {
public:
    struct Highlight {
        std::string label;
        std::chrono::milliseconds at;
    };
    std::function<std::chrono::milliseconds()> clock;
    std::vector<Highlight> highlights;
    std::vector<std::string> cleared;
    int motions = 0;
    std::shared_ptr<rizezivor::SelectedTextItems> selection;

    void layoutButtonPressed() override {}
    std::shared_ptr<rizezivor::Timing> moveAndHighlight(const std::shared_ptr<rizezivor::Timing>& timing,
                                                        const std::shared_ptr<rizezivor::Timing>&,
                                                        app::AudioManager& audio) override {
        if (audio.checkRepeatAudio(timing)) {
            audio.repeatAudioSelectionAfterDelay();
            return nullptr;
        }
        if (timing) highlights.push_back({timing->getLabel().toUtf8(), clock ? clock() : 0ms});
        return timing;
    }
    void moveToAndHighlightPetal(const common::String&, const common::String&) override {}
    std::shared_ptr<rizezivor::SelectedTextItems> getSelectedTextItems() const override { return selection; }
    std::shared_ptr<rizezivor::Annotation> getSavedNoteAnnotation() const override { return nullptr; }
    void clearHighlight(const std::shared_ptr<rizezivor::Timing>& timing) override {
        if (timing) cleared.push_back(timing->getLabel().toUtf8());
    }
    void startMotion() override { ++motions; }

    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (const auto& highlight : highlights) out.push_back(highlight.label);
        return out;
    }
};

/// The reading tests' tab container, its tab page a recording one, pausing the audio as the
/// app's does.
class AudioTabs : public readingtest::FakeTabContainer {
public:
    std::shared_ptr<RecordingTab> recording = std::make_shared<RecordingTab>();
    std::vector<std::string> savedStorybookPages;

    std::shared_ptr<app::TabVCDelegate> getSelectedTab() const override { return recording; }
    void setSaveStorybookPage(const common::String& page) override { savedStorybookPages.push_back(page.toUtf8()); }
    void pauseAudioAndMotion() override {
        if (auto reader = screen.lock()) reader->getAudioManager().pauseItem();
    }
};

/// A network that is there or not.
class SwitchedNetwork : public app::NetworkMonitor {
public:
    bool up = true;
    Status currentStatus() const override { return {up, false}; }
};

class AudioFixture : public testsupport::LoadingFixture {
protected:
    AudioFixture() : testsupport::LoadingFixture(/*withDefaults=*/true) {}

    void SetUp() override {
        testsupport::LoadingFixture::SetUp();
        app::Player::setSharedInstance(nullptr);
        platform::MediaControls::setShared(&controls);
        platform::CommandRunner::setShared(&runner);
        app::DownloadManager::sharedInstance().setNetworkMonitor(network);
        app::RizezivorViewController::setTabContainerFactory([this] {
            tabs = std::make_shared<AudioTabs>();
            tabs->recording->clock = [this] { return queue.now(); };
            return app::RizezivorViewController::TabContainer{tabs, nullptr};
        });
        assets = dataHome.path / "publication";
        ASSERT_TRUE(writePublication());
    }

    void TearDown() override {
        if (screen) screen->teardown();
        screen.reset();
        app::Player::setSharedInstance(nullptr);
        app::RizezivorViewController::setTabContainerFactory({});
        app::DownloadManager::sharedInstance().waitUntilIdle(5s);
        app::DownloadManager::sharedInstance().setFetcher({});
        app::DownloadManager::sharedInstance().setNetworkMonitor(nullptr);
        platform::CommandRunner::setShared(nullptr);
        platform::MediaControls::setShared(nullptr);
        context.reset();
        testsupport::LoadingFixture::TearDown();
    }

    /// The Config.xml of the sample, Jonah given its audio and the reader starting there; the
    /// other files of the sample linked in. `extra` goes into the main features.
    bool writePublication(const std::string& extraFeatures = "", const std::string& sources = kAssetsSource) {
        const auto sample = rizezivor::publicationtest::sampleFolder();
        if (sample.empty()) return false;
        std::error_code error;
        std::filesystem::remove_all(assets, error);
        std::filesystem::create_directories(assets, error);
        for (const auto& entry : std::filesystem::directory_iterator(sample)) {
            if (entry.path().filename() == "Config.xml") continue;
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename(), error);
        }
        std::ifstream in(sample / "Config.xml");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        replace(text, "<trait name=\"has-verse-numbers\" value=\"true\"/>",
                "<trait name=\"has-verse-numbers\" value=\"true\"/><trait name=\"has-audio\" value=\"true\"/>");
        replace(text, "<feature name=\"start-at-reference\" value=\"GEN.1\"/>",
                "<feature name=\"start-at-reference\" value=\"JON.1\"/>" + extraFeatures);
        const auto books = text.find("  <books id=\"C01\"");
        text.insert(books, sources);
        const auto jonah = text.find("<book id=\"JON\"", books);
        const auto close = text.find("</book>", jonah);
        std::string audio;
        for (const auto& [chapter, verses] : kJonahVerses) {
            audio += "  <audio chapter=\"" + std::to_string(chapter) + "\"><filename src=\"" + sourceId + "\">" +
                     audioFileName(chapter) + "</filename><timing-filename>JON_" + std::to_string(chapter) +
                     ".txt</timing-filename></audio>\n    ";
            writeFile(assets / audioFileName(chapter), "audio of chapter " + std::to_string(chapter));
            std::string timings;
            const auto labels = timingLabels(chapter);
            for (std::size_t i = 0; i < labels.size(); ++i) {
                timings += std::to_string(timingStart(i) / 1000.0) + "\t" + std::to_string((timingStart(i) + 1000) / 1000.0) +
                           "\t" + labels[i] + "\n";
            }
            writeFile(assets / ("JON_" + std::to_string(chapter) + ".txt"), timings);
        }
        text.insert(close, audio);
        writeFile(assets / "Config.xml", text);
        return true;
    }

    /// Loads the publication and opens the reading screen at Jonah 1.
    void open() {
        context = contextOver(assets);
        context->loadLibrary();
        screen = std::make_shared<app::RizezivorViewController>();
        screen->loadViewIfNeeded();
        queue.runPending();
    }

    app::AudioManager& audio() { return screen->getAudioManager(); }
    /// The platform players of the shared player last made (the player makes three at a time).
    platform::FakeAudioPlayer& mainPlayer() { return *players.made.at(players.made.size() - 3); }
    platform::FakeAudioPlayer& backgroundPlayer() { return *players.made.at(players.made.size() - 2); }
    std::vector<std::string> highlighted() const { return tabs->recording->labels(); }
    /// The chapter's file as the main player plays it.
    std::string playedFile(int chapter) const {
        if (chapter == 4) return (audioFolder() / "current.ogg").string();
        return (assets / audioFileName(chapter)).string();
    }
    void runFor(std::chrono::milliseconds time) { queue.advance(time); }
    static std::filesystem::path audioFolder() {
        return app::getCreateSupportDirectory(app::Constants::AudioDirectory, true).value_or(std::filesystem::path());
    }

    static void replace(std::string& text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    static void writeFile(const std::filesystem::path& path, const std::string& content) {
        std::ofstream out(path, std::ios::binary);
        out << content;
    }

    inline static const std::string kAssetsSource =
        "  <audio-sources>\n    <audio-source id=\"a1\" type=\"assets\" default=\"true\"><name>Narration</name>"
        "</audio-source>\n  </audio-sources>\n";
    std::string sourceId = "a1";

    platform::FakeAudioPlayer::Install players{[this](platform::FakeAudioPlayer& fake) {
        fake.clock = [this] { return queue.now(); };
        for (const auto& [chapter, verses] : kJonahVerses) fake.durations[common::String::fromUtf8(playedFile(chapter))] = chapterLength(chapter);
    }};
    platform::FakeMediaControls controls;
    platform::FakeCommandRunner runner;
    std::shared_ptr<SwitchedNetwork> network = std::make_shared<SwitchedNetwork>();
    std::filesystem::path assets;
    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<app::RizezivorViewController> screen;
    std::shared_ptr<AudioTabs> tabs;
};

}  // namespace audiotest
