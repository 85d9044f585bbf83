// The download session beside Debian's curl in the same run: a 200 MB file from the loopback
// host (sent by the kernel from a file), stored on the same disk by `curl -o` and by the
// session (staging, then rename), with the throughput of each, their ratio, the session's
// resident-memory growth and its progress events; and the download manager's cancel-all with
// 1,189 chapters queued. Run: build/release/bench/kav_download_bench
#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/net/TransferSession.h"
#include "platform/tests/support/DownloadServer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <mutex>

namespace {

// The ULL suffix makes the product 64-bit: 200 * 1,048,576 = 209,715,200 bytes. Both transfer
// benchmarks multiply it by their iterations to get throughput.
constexpr std::size_t kFileBytes = 200ULL * 1024 * 1024;

// Owns the scratch folder and the server that serves from it; the destructor takes both down.
struct Fixture {
    std::filesystem::path folder;
    std::unique_ptr<DownloadServer> server;
    Fixture() {
        // mkdtemp writes the chosen name over the six X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/var/tmp/kav-download-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        std::filesystem::create_directories(folder / "served");
        std::ofstream out(folder / "served" / "big.bin", std::ios::binary);
        // With a block of 1,048,576 bytes the loop writes 200 times. The division drops any
        // remainder, so a block size that does not divide kFileBytes would give a shorter file.
        const std::string block = DownloadServer::bodyOf(1 << 20);
        for (std::size_t i = 0; i < kFileBytes / block.size(); ++i) out.write(block.data(), static_cast<std::streamsize>(block.size()));
        // Flushes the last buffered bytes, so the file is complete before the server starts.
        out.close();
        server = std::make_unique<DownloadServer>("", (folder / "served").string());
    }
    ~Fixture() {
        // Members are destroyed only after this body, so without the reset the server would still
        // exist while its folder is removed.
        server.reset();
        // The overload taking an error code does not throw on a failed removal; an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string url() const { return server->url("/disk?name=big.bin"); }
};

// Built on the first call and then shared, so a run filtered to the cancel benchmark never writes
// the big file.
Fixture& fixture() {
    static Fixture shared;
    return shared;
}

// The second field of statm counts resident pages: 2,560 pages of 4,096 bytes give 2,560 * 4 =
// 10,240 KB. An unreadable file gives 0.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

void BM_CurlDashO(benchmark::State& state) {
    auto& f = fixture();
    const auto target = f.folder / "curl.bin";
    for (auto _ : state) {
        // The single quotes keep the shell from treating the ? in the address as a wildcard.
        const std::string command = "curl -s -o '" + target.string() + "' '" + f.url() + "'";
        if (std::system(command.c_str()) != 0) state.SkipWithError("curl failed");
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
}
// Real time is used because curl works in a child process, whose CPU time this process's own clock
// would miss.
BENCHMARK(BM_CurlDashO)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_TransferSession(benchmark::State& state) {
    auto& f = fixture();
    const auto target = f.folder / "session.bin";
    platform::TransferSession session;
    long growth = 0;
    std::size_t events = 0;
    for (auto _ : state) {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::size_t progress = 0;
        const long before = residentKb();
        platform::TransferSession::Outcome outcome;
        session.start({f.url(), target, {}},
                      {[&](const platform::TransferSession::Progress&) { ++progress; },
                       [&](const platform::TransferSession::Outcome& o) {
                           // Notifying under the lock keeps the waiter from returning, and
                           // destroying the condition variable, before notify_all is done.
                           std::lock_guard lock(mutex);
                           outcome = o;
                           finished = true;
                           done.notify_all();
                       }});
        {
            std::unique_lock lock(mutex);
            // The predicate covers an outcome that arrives before the wait begins.
            done.wait(lock, [&] { return finished; });
        }
        // The commit runs only for a finished transfer and falls inside the timed part, so the
        // session's figure includes it.
        if (outcome.kind != platform::TransferSession::Outcome::Kind::finished ||
            !platform::TransferSession::commit(outcome.staged, target)) {
            state.SkipWithError("the transfer failed");
        }
        // Compares memory after the commit with memory before the start, so a peak in mid-transfer
        // is not seen. Starting from 0, a shrinking process reports 0.
        growth = std::max(growth, residentKb() - before);
        events = std::max(events, progress);
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileBytes));
    state.counters["rss_growth_kb"] = static_cast<double>(growth);
    state.counters["progress_events"] = static_cast<double>(events);
}
BENCHMARK(BM_TransferSession)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

/// Cancel-all with 1,189 chapters waiting behind one that runs (a fetcher that waits).
void BM_CancelAll1189(benchmark::State& state) {
    platform::ManualMainQueue queue;
    platform::setMainQueue(&queue);
    auto& manager = app::DownloadManager::sharedInstance();
    manager.setFetcher([](const common::String&, const std::filesystem::path&, const app::DownloadManager::Progress&) {
        return app::DownloadManager::FetchResult{false, u"stopped", u"", u""};
    });
    auto source = std::make_shared<common::AudioSource>(u"s1");
    source->setType(common::AudioSourceType::DOWNLOAD);
    source->setHttpAddress(u"https://audio.example.org/");
    for (auto _ : state) {
        // Building and queueing the items stays out of the measurement; only the cancel and the
        // delivery of its events are timed.
        state.PauseTiming();
        std::vector<std::shared_ptr<app::AudioDownloadItem>> items;
        for (int i = 0; i < 1189; ++i) {
            items.push_back(std::make_shared<app::AudioDownloadItem>(common::String::number(i) + u".mp3", u"s1", source, nullptr));
        }
        manager.downloadAudioItems(items);
        state.ResumeTiming();
        manager.cancelAllDownloads();
        queue.runPending();  // the 1,189 cancelled events delivered
        state.PauseTiming();
        // Lets the manager settle, for up to ten seconds, and drains what that posted, so it does
        // not count in the next iteration's timing.
        manager.waitUntilIdle(std::chrono::seconds(10));
        queue.runPending();
        // The timer must be running again when the iteration ends, as the next PauseTiming, or the
        // end of the loop, stops it.
        state.ResumeTiming();
    }
    manager.setFetcher({});
    // The queue is a local, so the global pointer to it is cleared before it goes out of scope.
    platform::setMainQueue(nullptr);
}
BENCHMARK(BM_CancelAll1189)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
