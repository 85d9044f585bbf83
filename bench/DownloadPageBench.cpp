// The audio download page of a 66-book collection: building its rows and page (goal: at most
// 5 ms), and one progress event at collection level, the row's info line and update script
// (goal: at most 20 us), beside the shortest update script for scale.
#include "common/appdef/AppConfig.h"
#include "common/lang/Create.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/download/DownloadDisplayWriter.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <benchmark/benchmark.h>

namespace {

using common::String;

// Builds the same library for each of the three benchmarks, before their timing loops: collections
// C01 and C02 with 66 books each. One DOWNLOAD source is shared, and every audio file carries its
// id, which is what ties the file to a place it can be fetched from.
std::shared_ptr<rizezivor::AppLibrary> makeLibrary() {
    auto library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    auto source = library->getAppConfig().getAudioSources().add(common::AudioSourceType::DOWNLOAD);
    source->getAccessMethods().insert(common::MediaAccessMethod::DOWNLOAD);
    for (const char16_t* id : {u"C01", u"C02"}) {
        auto collection = library->addBookCollection(String(id));
        collection->getName().add(String(u"en"), String(u"Bible ") + id);
        for (int n = 1; n <= 66; ++n) {
            auto book = collection->addBook(u"B" + String::number(n));
            book->setName(u"Book " + String::number(n));
            // Gives books uneven lengths of 3 to 50 chapters without random numbers, so runs stay
            // comparable: book 1 gets 3 + 7 = 10, book 41 gets 3 + 47 = 50 and book 48 gets 3 + 0
            // = 3.
            for (int chapter = 1; chapter <= 3 + (n * 7) % 48; ++chapter) {
                book->getOrAddChapter(chapter);
                auto audio = book->addAudio(chapter);
                audio->getAudioFile()->setFilename(u"B" + String::number(n) + u"_" + String::number(chapter) + u".mp3");
                audio->getAudioFile()->setAudioSourceId(source->getId());
                // Chapters 3, 6, 9 and so on count as already present. As the shortest book has
                // three chapters, every book mixes found and missing audio.
                audio->getAudioFile()->setFound(chapter % 3 == 0);
            }
        }
    }
    return library;
}

void BM_DownloadPage66Books(benchmark::State& state) {
    const auto library = makeLibrary();
    for (auto _ : state) {
        // A new writer for each iteration keeps rows built earlier from being reused, so its
        // construction is part of the measured time.
        rizezivor::DownloadDisplayWriter writer(library);
        writer.buildDownloadPageItems(String(u"C01"));
        benchmark::DoNotOptimize(writer.getHtmlForDownloads());
    }
}
BENCHMARK(BM_DownloadPage66Books)->Unit(benchmark::kMillisecond);

void BM_DownloadProgressEventCollectionLevel(benchmark::State& state) {
    const auto library = makeLibrary();
    rizezivor::DownloadDisplayWriter writer(library);
    // The reference owns nothing, so the row has to stay alive elsewhere for as long as the loop
    // uses it.
    auto& row = *writer.buildDownloadPageItems(String(u""))->get(0);
    // No download runs here, so the state is set by hand, once, and each iteration writes the same
    // progress event.
    row.setDownloadState(rizezivor::DownloadPageItemState::DOWNLOADING);
    for (auto _ : state) benchmark::DoNotOptimize(writer.getJsUpdateProgress(row, 0));
}
BENCHMARK(BM_DownloadProgressEventCollectionLevel)->Unit(benchmark::kMicrosecond);

void BM_DownloadSelectAllScript(benchmark::State& state) {
    const auto library = makeLibrary();
    rizezivor::DownloadDisplayWriter writer(library);
    // No rows are built for this writer, so the time is that of the script alone.
    for (auto _ : state) benchmark::DoNotOptimize(writer.getJsChangeCheckbox(3, true, false));
}
BENCHMARK(BM_DownloadSelectAllScript)->Unit(benchmark::kMicrosecond);

} // namespace
