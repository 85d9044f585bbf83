// The text search over the whole World English Bible of the sample (collection C01), through the
// platform's search task as the results screen runs it, beside ripgrep and diatheke over the
// same text, all in one run. Wall-clock times.
// BM_SearchPhraseLoaded: "living water", whole words, with every book already read and parsed.
// BM_SearchPhraseCold: the same search on a freshly opened publication, so that the search reads
// and parses each book (and releases it again).
// BM_SearchPhraseFromKeptText: the same on a fresh publication whose books' prepared texts an
// earlier run kept in the cache folder (nothing in memory); "file_MB" is the kept file's size.
// BM_SearchCommonWord: "the", whole words, every hit (no cap), books loaded; counters give the
// hits and the pieces of text with hits.
// Every search reports "first_ms", the time to its first hit, beside its total.
// BM_*BesideRipgrep*: our search and ripgrep in turns, with the median ratio of each pair.
// BM_Ripgrep*: `rg -i -w -F` over samples/web (its own threads, its start-up included; the
// OneThread one with -j1).
// BM_Diatheke*: `diatheke -s phrase` (and `-s multiword` for "the") over Debian's sword-text-web
// module (the WEB of 2015 with its deuterocanon).
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include "ios/tests/search/SampleSearchFactory.h"
#include "ios/OnIOSSearch.h"
#include "ios/RizezivorFactoryIOS.h"
#include "ios/SearchTaskIOS.h"
#include "rizezivor/search/PreparedTextStore.h"
#include "rizezivor/search/SearchResult.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using rizezivor::publicationtest::SamplePublication;

/// Counts the hits and keeps the time of the first.
class TimingListener : public ios::OnIOSSearch {
public:
    explicit TimingListener(Clock::time_point start) : mStart(start) {}
    void onSearchResult(const rizezivor::SearchResult& result) override {
        if (entries++ == 0) firstMs = std::chrono::duration<double, std::milli>(Clock::now() - mStart).count();
        const std::u16string_view context = result.getContext().view();
        for (std::size_t at = context.find(u"<b><u>"); at != std::u16string_view::npos; at = context.find(u"<b><u>", at + 6)) {
            ++hits;
        }
    }
    long entries = 0;
    long hits = 0;
    double firstMs = 0;

private:
    Clock::time_point mStart;
};

/// The sample publication with the platform factory that the search loads books through.
struct SearchablePublication {
    explicit SearchablePublication(const std::filesystem::path& folder) : publication(SamplePublication::open(folder)) {
        auto library = publication->library();
        bible = publication->collection(u"C01");
        library->getCurrentBookCollections().clear();
        library->getCurrentBookCollections().add(bible);
        factory = ios::searchtest::makeSampleFactory(library, folder);
    }
    void loadAll() {
        for (const auto& book : bible->getBooks()) factory->loadBookIfNotAlready(bible, book);
    }
    /// One search through the task; the listener's figures.
    TimingListener search(const char* query) {
        const auto start = Clock::now();
        auto listener = std::make_shared<TimingListener>(start);
        ios::SearchTaskIOS task(publication->library(), nullptr, factory, listener);
        task.startSearch(common::String::fromUtf8(query), true, true);
        return *listener;
    }

    std::unique_ptr<SamplePublication> publication;
    std::shared_ptr<rizezivor::BookCollection> bible;
    std::shared_ptr<ios::RizezivorFactoryIOS> factory;
};

void reportSearch(benchmark::State& state, const TimingListener& last, double firstSum) {
    state.counters["entries"] = static_cast<double>(last.entries);
    state.counters["hits"] = static_cast<double>(last.hits);
    state.counters["first_ms"] = firstSum / static_cast<double>(state.iterations());
}

/// Searches the loaded Bible for the query, every iteration.
void searchLoaded(benchmark::State& state, const char* query) {
    const auto folder = rizezivor::publicationtest::sampleFolder();
    if (folder.empty()) return state.SkipWithError("needs samples/web");
    SearchablePublication sample(folder);
    sample.loadAll();
    TimingListener last(Clock::now());
    double first = 0;
    for (auto _ : state) {
        last = sample.search(query);
        first += last.firstMs;
    }
    reportSearch(state, last, first);
}

void BM_SearchPhraseLoaded(benchmark::State& state) { searchLoaded(state, "living water"); }
BENCHMARK(BM_SearchPhraseLoaded)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchPhraseCold(benchmark::State& state) {
    const auto folder = rizezivor::publicationtest::sampleFolder();
    if (folder.empty()) return state.SkipWithError("needs samples/web");
    TimingListener last(Clock::now());
    double first = 0;
    for (auto _ : state) {
        // The definition is read at the app's start, before any search; the books are not.
        state.PauseTiming();
        auto sample = std::make_unique<SearchablePublication>(folder);
        state.ResumeTiming();
        last = sample->search("living water");
        first += last.firstMs;
        state.PauseTiming();
        sample.reset();
        state.ResumeTiming();
    }
    reportSearch(state, last, first);
}
BENCHMARK(BM_SearchPhraseCold)->Unit(benchmark::kMillisecond)->UseRealTime();

// As in a new run of the app: a fresh publication, nothing in memory, the books' prepared
// texts kept in the cache folder by an earlier run.
void BM_SearchPhraseFromKeptText(benchmark::State& state) {
    const auto folder = rizezivor::publicationtest::sampleFolder();
    if (folder.empty()) return state.SkipWithError("needs samples/web");
    std::string pattern = (std::filesystem::temp_directory_path() / "kav-bench-search-XXXXXX").string();
    const std::filesystem::path cache = mkdtemp(pattern.data());
    auto& store = rizezivor::PreparedTextStore::shared();
    store.setFolder(cache);
    SearchablePublication(folder).search("living water");  // the earlier run
    TimingListener last(Clock::now());
    double first = 0;
    for (auto _ : state) {
        state.PauseTiming();
        store.clear();
        auto sample = std::make_unique<SearchablePublication>(folder);
        state.ResumeTiming();
        last = sample->search("living water");
        first += last.firstMs;
        state.PauseTiming();
        sample.reset();
        state.ResumeTiming();
    }
    reportSearch(state, last, first);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(cache / "C01.search")) / 1e6;
    store.setFolder({});
    store.clear();
    std::filesystem::remove_all(cache);
}
BENCHMARK(BM_SearchPhraseFromKeptText)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SearchCommonWord(benchmark::State& state) { searchLoaded(state, "the"); }
BENCHMARK(BM_SearchCommonWord)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Runs the program with its output thrown away; false when it cannot be started or fails.
bool runQuietly(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // ripgrep ends with 1 when nothing matched; both still ran.
    return WIFEXITED(status) && WEXITSTATUS(status) <= 1;
}

void runProgram(benchmark::State& state, const std::vector<std::string>& arguments) {
    if (!runQuietly(arguments)) return state.SkipWithError((arguments.front() + " is not installed or failed").c_str());
    for (auto _ : state) benchmark::DoNotOptimize(runQuietly(arguments));
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

/// Our search and the peer program in turns, each going first every other time, so that the
/// machine's load hits both alike; the iteration time is ours, "peer_ms" the peer's median and
/// "per_peer" the median of the ratios of the pairs.
void besidePeer(benchmark::State& state, SearchablePublication& sample, const char* query,
                const std::vector<std::string>& peer) {
    if (!runQuietly(peer)) return state.SkipWithError((peer.front() + " is not installed or failed").c_str());
    const auto timePeer = [&peer] {
        const auto start = Clock::now();
        runQuietly(peer);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    const auto timeOurs = [&sample, query] {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(sample.search(query).hits);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    std::vector<double> peers;
    std::vector<double> ratios;
    for (auto _ : state) {
        const bool peerFirst = peers.size() % 2 == 0;
        const double first = peerFirst ? timePeer() : timeOurs();
        const double second = peerFirst ? timeOurs() : timePeer();
        const double ours = peerFirst ? second : first;
        const double theirs = peerFirst ? first : second;
        peers.push_back(theirs);
        ratios.push_back(ours / theirs);
        state.SetIterationTime(ours / 1000);
    }
    state.counters["peer_ms"] = median(peers);
    state.counters["per_peer"] = median(ratios);
}

// "the", every hit, books loaded, in turns with `rg -i -w -F --count the` (its own threads).
void BM_CommonWordBesideRipgrep(benchmark::State& state) {
    const auto folder = rizezivor::publicationtest::sampleFolder();
    if (folder.empty()) return state.SkipWithError("needs samples/web");
    SearchablePublication sample(folder);
    sample.loadAll();
    besidePeer(state, sample, "the", {"rg", "--count", "-i", "-w", "-F", "the", folder.string()});
}
BENCHMARK(BM_CommonWordBesideRipgrep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

// The phrase with the books loaded, in turns with `rg -j1`.
void BM_PhraseLoadedBesideRipgrepOneThread(benchmark::State& state) {
    const auto folder = rizezivor::publicationtest::sampleFolder();
    if (folder.empty()) return state.SkipWithError("needs samples/web");
    SearchablePublication sample(folder);
    sample.loadAll();
    besidePeer(state, sample, "living water",
               {"rg", "-j1", "--count", "-i", "-w", "-F", "living water", folder.string()});
}
BENCHMARK(BM_PhraseLoadedBesideRipgrepOneThread)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

void BM_RipgrepPhrase(benchmark::State& state) {
    const auto folder = rizezivor::publicationtest::sampleFolder();
    runProgram(state, {"rg", "--count", "-i", "-w", "-F", "living water", folder.string()});
}
BENCHMARK(BM_RipgrepPhrase)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on one thread, as the search runs.
void BM_RipgrepPhraseOneThread(benchmark::State& state) {
    const auto folder = rizezivor::publicationtest::sampleFolder();
    runProgram(state, {"rg", "-j1", "--count", "-i", "-w", "-F", "living water", folder.string()});
}
BENCHMARK(BM_RipgrepPhraseOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RipgrepCommonWord(benchmark::State& state) {
    const auto folder = rizezivor::publicationtest::sampleFolder();
    runProgram(state, {"rg", "--count", "-i", "-w", "-F", "the", folder.string()});
}
BENCHMARK(BM_RipgrepCommonWord)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The module of Debian's sword-text-web.
constexpr const char* kDiathekeModule = "engWEB2015eb";

void BM_DiathekePhrase(benchmark::State& state) {
    runProgram(state, {"diatheke", "-b", kDiathekeModule, "-s", "phrase", "-k", "living water"});
}
BENCHMARK(BM_DiathekePhrase)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_DiathekeCommonWord(benchmark::State& state) {
    runProgram(state, {"diatheke", "-b", kDiathekeModule, "-s", "multiword", "-k", "the"});
}
BENCHMARK(BM_DiathekeCommonWord)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace
