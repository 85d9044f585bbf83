// The audio downloads page built while 1,189 chapters wait in the download manager's queue
// (goal: at most 100 ms): the rows of the longest book's chapter page (150 chapters), each
// looked up in the queue as the page does to show it waiting, and the page's HTML; the same
// page with nothing queued beside it for scale.
#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "audio/AudioManager.h"
#include "common/appdef/AppConfig.h"
#include "common/lang/Create.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "common/media/AudioSources.h"
#include "platform/core/ManualMainQueue.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/download/DownloadDisplayWriter.h"
#include "rizezivor/download/DownloadPageItems.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using common::String;

/// One collection of 66 books, 1,189 chapters in all, the 19th with 150; every chapter's audio
/// from one download source.
std::shared_ptr<rizezivor::AppLibrary> bibleLibrary() {
    auto library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    auto source = library->getAppConfig().getAudioSources().add(common::AudioSourceType::DOWNLOAD);
    source->getAccessMethods().insert(common::MediaAccessMethod::DOWNLOAD);
    auto collection = library->addBookCollection(String(u"C01"));
    collection->getName().add(String(u"en"), String(u"Bible"));
    int left = 1189 - 150;
    for (int n = 1; n <= 66; ++n) {
        auto book = collection->addBook(u"B" + String::number(n));
        book->setName(u"Book " + String::number(n));
        const int chapters = n == 19 ? 150 : (n == 66 ? left : 16);
        if (n != 19) left -= chapters;
        for (int chapter = 1; chapter <= chapters; ++chapter) {
            book->getOrAddChapter(chapter);
            auto audio = book->addAudio(chapter);
            audio->getAudioFile()->setFilename(u"B" + String::number(n) + u"_" + String::number(chapter) + u".mp3");
            audio->getAudioFile()->setAudioSourceId(source->getId());
        }
    }
    return library;
}

void buildPage(benchmark::State& state, bool queued) {
    platform::ManualMainQueue queue;
    platform::setMainQueue(&queue);
    auto& manager = app::DownloadManager::sharedInstance();
    // The running chapter never ends while the page is built.
    manager.setFetcher([](const String&, const std::filesystem::path&, const app::DownloadManager::Progress&) {
        return app::DownloadManager::FetchResult{false, u"stopped", u"", u""};
    });
    auto source = std::make_shared<common::AudioSource>(u"s1");
    source->setType(common::AudioSourceType::DOWNLOAD);
    source->setHttpAddress(u"https://audio.example.org/");
    if (queued) {
        std::vector<std::shared_ptr<app::AudioDownloadItem>> items;
        for (int i = 0; i < 1189; ++i) {
            items.push_back(std::make_shared<app::AudioDownloadItem>(String::number(i) + u".mp3", u"s1", source, nullptr));
        }
        manager.downloadAudioItems(items);
    }
    const auto library = bibleLibrary();
    rizezivor::DownloadDisplayWriter writer(library);
    app::AudioManager audio;
    std::size_t waiting = 0;
    for (auto _ : state) {
        auto rows = writer.buildDownloadPageItems(String(u"C01|B19"));
        waiting = manager.getDownloadItems().queue.size();
        for (const auto& row : *rows) {
            if (audio.findAudioDownloadItemForPageItem(*row)) row->setDownloadState(rizezivor::DownloadPageItemState::DOWNLOAD_PENDING);
        }
        benchmark::DoNotOptimize(writer.getHtmlForDownloads());
    }
    state.counters["rows"] = writer.getDownloadPageItems() ? writer.getDownloadPageItems()->size() : 0;
    state.counters["queued"] = static_cast<double>(waiting);
    manager.cancelAllDownloads();
    manager.waitUntilIdle(std::chrono::seconds(10));
    queue.runPending();
    manager.setFetcher({});
    platform::setMainQueue(nullptr);
}

void BM_DownloadsPage1189Queued(benchmark::State& state) { buildPage(state, true); }
BENCHMARK(BM_DownloadsPage1189Queued)->Unit(benchmark::kMillisecond);

void BM_DownloadsPageNothingQueued(benchmark::State& state) { buildPage(state, false); }
BENCHMARK(BM_DownloadsPageNothingQueued)->Unit(benchmark::kMillisecond);

}  // namespace
