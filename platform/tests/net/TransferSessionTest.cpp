/*
 * Runs real downloads through TransferSession against a local download host and checks both the
 * reported outcome and the files left on disk. A transfer writes into a staging file beside its
 * destination, and the destination changes only when the test calls commit. Reports come on a
 * worker thread, so Recorder gathers them under a mutex and the tests wait on it before they look.
 * A lock file for each staging file keeps two transfers, even from two programs, from writing one
 * part at the same time. The tests fix which endings keep the part for a later resume and which
 * remove it.
 */
#include "common/io/FileLock.h"
#include "platform/net/TransferSession.h"
#include "platform/tests/support/DownloadServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using platform::TransferSession;
using Kind = TransferSession::Outcome::Kind;

namespace {

// Returns what the shell command prints, read in chunks of up to 255 characters. The result is
// empty if the shell cannot be started, and the exit status is dropped, so callers judge by the
// text alone. The line passes through a shell, hence the quotes callers put around addresses and
// file names.
std::string command(const std::string& line) {
    std::string out;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

/// What one transfer reported, gathered from the worker thread.
struct Recorder {
    // Guards progress and outcome, which the worker thread writes. A test that reads either while
    // a transfer may still run has to take it too.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<TransferSession::Progress> progress;
    std::optional<TransferSession::Outcome> outcome;

    // Both handlers hold this recorder by address, so it has to outlive the transfer it is given
    // to.
    TransferSession::Handlers handlers() {
        return {[this](const TransferSession::Progress& p) {
                    std::lock_guard lock(mutex);
                    progress.push_back(p);
                },
                [this](const TransferSession::Outcome& o) {
                    std::lock_guard lock(mutex);
                    outcome = o;
                    // Notified while the mutex is still held: the waiting thread cannot return
                    // from wait() and destroy the recorder before notify_all is done.
                    changed.notify_all();
                }};
    }
    // Gives a copy of the outcome and keeps its own, so two exist afterwards. After the time limit
    // it gives a default Outcome instead of failing, and the caller's checks have to notice.
    TransferSession::Outcome wait(std::chrono::seconds limit = 30s) {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, limit, [this] { return outcome.has_value(); });
        return outcome.value_or(TransferSession::Outcome{});
    }
    // Polls, because the progress handler does not notify the condition variable.
    bool waitForProgress(std::chrono::seconds limit = 20s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            {
                // The inner block ends the lock before the sleep, so the worker can add its report
                // meanwhile.
                std::lock_guard lock(mutex);
                if (!progress.empty()) return true;
            }
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
};

class TransferSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves folder empty, and TearDown still runs after it, which is why TearDown
        // checks for an empty path before removing anything.
        if (!server.running()) GTEST_SKIP() << "python3 cannot start the download host";
        // An array and not a pointer to a literal, because mkdtemp writes the final name over the
        // X characters.
        char pattern[] = "/tmp/transfer-XXXXXX";
        folder = ::mkdtemp(pattern);
    }
    void TearDown() override {
        // The overload with an error code is used so that a failed removal does not throw out of
        // TearDown.
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }

    // Starts one transfer and blocks until its outcome is told. A caller that wants the progress
    // reports passes its own recorder; otherwise a local one is used, which is gone on return, so
    // the returned outcome is then the only copy left by this function.
    TransferSession::Outcome fetch(const std::string& path, const std::filesystem::path& to,
                                   TransferSession::Limits limits = {}, Recorder* recorder = nullptr) {
        Recorder own;
        Recorder& used = recorder ? *recorder : own;
        session.start({server.url(path), to, limits}, used.handlers());
        return used.wait();
    }
    /// The SHA-256 the server computes for a body of that size, and the stored file's.
    std::string servedSum(std::size_t size) {
        return command("curl -s '" + server.url("/_sha256?size=" + std::to_string(size)) + "'");
    }
    // sha256sum prints 64 hex digits and then the file name; only the digits are kept. The quotes
    // are needed for names with spaces such as "41 MAT 01.mp3".
    static std::string storedSum(const std::filesystem::path& file) {
        return command("sha256sum '" + file.string() + "'").substr(0, 64);
    }

    /// One host for the whole program: its start is the slow part.
    static DownloadServer& host() {
        // Built on first use and kept until the program ends, so a test must not count on a fresh
        // host.
        static DownloadServer shared;
        return shared;
    }
    /// Whether no task runs within the time (a task's end is told on the worker thread).
    bool runningNoneWithin(std::chrono::seconds limit) {
        // A task still counts as running while its outcome is being told, so the count may be 1
        // just after Recorder::wait returns. That is why tests poll here instead of reading it
        // once.
        const auto until = std::chrono::steady_clock::now() + limit;
        while (session.runningCount() != 0 && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(5ms);
        return session.runningCount() == 0;
    }

    /// The lock a transfer of another program holds on the staging file while it runs.
    static std::unique_ptr<common::FileLock> heldByAnotherProgram(const std::filesystem::path& staging) {
        // The lock has the staging file's own name in a folder beside it: for
        // ".running.mp3.partial" it is ".partial-locks/.running.mp3.partial". The folder is
        // created first, as the transfer that usually needs it may not have run. The result is
        // null if the lock is already taken, so callers assert on it, and they keep the pointer
        // for as long as the lock should hold.
        std::filesystem::create_directories(staging.parent_path() / ".partial-locks");
        return common::FileLock::tryTake((staging.parent_path() / ".partial-locks" / staging.filename()).string());
    }

    DownloadServer& server = host();
    TransferSession session;
    std::filesystem::path folder;
};

TEST_F(TransferSessionTest, StoresTheWholeFileBesideItsPlaceUntilItIsCommitted) {
    const auto destination = folder / "41 MAT 01.mp3";
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the transfer starts.
    std::ofstream(destination) << "old file";
    Recorder recorder;
    const auto outcome = fetch("/blob?size=300000", destination, {}, &recorder);
    ASSERT_EQ(outcome.kind, Kind::finished) << outcome.error;
    EXPECT_EQ(outcome.status, 200);
    // The entity tag keeps its quotes, as it was sent.
    EXPECT_EQ(outcome.eTag, "\"v1-300000\"");
    EXPECT_EQ(outcome.bytes, 300000u);
    EXPECT_EQ(outcome.staged, TransferSession::stagingPath(destination));
    // Until the caller commits, the old file keeps its name.
    EXPECT_EQ(DownloadServer::readFile(destination), "old file");
    ASSERT_TRUE(TransferSession::commit(outcome.staged, destination));
    EXPECT_EQ(storedSum(destination), servedSum(300000));
    EXPECT_FALSE(std::filesystem::exists(outcome.staged));
    // One report per whole percent at most, the last one at the full length.
    ASSERT_FALSE(recorder.progress.empty());
    // Percentages 0 to 100 make 101 values.
    EXPECT_LE(recorder.progress.size(), 101u);
    EXPECT_EQ(recorder.progress.back().received, 300000u);
    EXPECT_EQ(recorder.progress.back().expected, 300000u);
}

TEST_F(TransferSessionTest, AFailedCommitKeepsTheOldFile) {
    const auto destination = folder / "kept.mp3";
    std::ofstream(destination) << "old file";
    std::string error;
    // The staged file does not exist, so the replacement fails before the old file is touched.
    EXPECT_FALSE(TransferSession::commit(folder / "missing.partial", destination, &error));
    EXPECT_NE(error.find("cannot store"), std::string::npos);
    EXPECT_EQ(DownloadServer::readFile(destination), "old file");
}

TEST_F(TransferSessionTest, ABodyCutShortResumesFromItsPartAndMatchesTheServedFile) {
    const auto destination = folder / "cut.mp3";
    const auto first = fetch("/cut?size=200000&at=70000", destination);
    ASSERT_EQ(first.kind, Kind::failed);
    EXPECT_FALSE(std::filesystem::exists(destination));
    // Exactly the bytes received before the cut stay in the part, and their number is where the
    // next request starts.
    EXPECT_EQ(std::filesystem::file_size(TransferSession::stagingPath(destination)), 70000u);
    const auto second = fetch("/cut?size=200000&at=70000", destination);
    ASSERT_EQ(second.kind, Kind::finished) << second.error;
    EXPECT_TRUE(second.resumed);
    // HTTP answers a resumed range with 206, but the outcome says 200 and counts the whole file:
    // 70000 bytes kept and 130000 fetched. Callers need no separate case for a resumed download.
    EXPECT_EQ(second.status, 200);
    EXPECT_EQ(second.bytes, 200000u);
    ASSERT_TRUE(TransferSession::commit(second.staged, destination));
    EXPECT_EQ(storedSum(destination), servedSum(200000));
    const std::string log = command("curl -s '" + server.url("/_requests") + "'");
    EXPECT_NE(log.find("\"Range\": \"bytes=70000-\""), std::string::npos) << log;
    // The log is JSON, so the quotes of the entity tag appear escaped in it. If-Range makes the
    // server send the whole file when the tag no longer matches, so parts of two versions are not
    // joined.
    EXPECT_NE(log.find("\"If-Range\": \"\\\"cut-200000\\\"\""), std::string::npos) << log;
}

TEST_F(TransferSessionTest, AChangedFileAnswers200AndStartsAgain) {
    const auto destination = folder / "changed.mp3";
    const auto staging = TransferSession::stagingPath(destination);
    // A part left by an earlier run, with the validator of an older version.
    std::ofstream(staging, std::ios::binary) << DownloadServer::bodyOf(5000).substr(0, 4000) << "garbage";
    // The validator file holds the address on its first line and the quoted entity tag on its
    // second.
    std::ofstream(staging.string() + ".validator") << server.url("/changed?size=5000") << "\n\"v0\"\n";
    const auto outcome = fetch("/changed?size=5000", destination);
    ASSERT_EQ(outcome.kind, Kind::finished) << outcome.error;
    EXPECT_FALSE(outcome.resumed);
    // The stale part of 4007 bytes adds nothing to the count, and its "garbage" must not show up
    // in the comparison below.
    EXPECT_EQ(outcome.bytes, 5000u);
    EXPECT_EQ(DownloadServer::readFile(outcome.staged), DownloadServer::bodyOf(5000));
}

TEST_F(TransferSessionTest, ChunkedBodiesWithoutLengthAreStoredWhole) {
    const auto destination = folder / "chunked.bin";
    Recorder recorder;
    const auto outcome = fetch("/chunked?size=123457", destination, {}, &recorder);
    ASSERT_EQ(outcome.kind, Kind::finished) << outcome.error;
    EXPECT_EQ(outcome.bytes, 123457u);
    EXPECT_EQ(DownloadServer::readFile(outcome.staged), DownloadServer::bodyOf(123457));
    // Without an announced length there is no total to report, so expected stays empty instead of
    // being 0.
    for (const auto& report : recorder.progress) EXPECT_FALSE(report.expected.has_value());
}

TEST_F(TransferSessionTest, ErrorAnswersGiveTheirStatusAndABoundedPreviewAndStoreNothing) {
    struct Case {
        std::string path;
        long status;
        std::size_t preview;
    };
    // The preview is as long as the body until it reaches kPreviewBytes: 300 and 20 bytes come
    // back whole, while 9000 are cut to the limit.
    for (const Case& c : {Case{"/status/404?len=300", 404, 300}, Case{"/status/500?len=20&kind=text", 500, 20},
                          Case{"/status/500?len=9000", 500, TransferSession::kPreviewBytes},
                          Case{"/nowhere", 404, 12}}) {
        SCOPED_TRACE(c.path);
        const auto destination = folder / "error.mp3";
        const auto outcome = fetch(c.path, destination);
        // An error status still counts as finished, because the exchange itself worked. A caller
        // has to check status, or that staged is not empty, before it commits.
        EXPECT_EQ(outcome.kind, Kind::finished) << outcome.error;
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.bodyPreview.size(), c.preview);
        EXPECT_TRUE(outcome.staged.empty());
        EXPECT_FALSE(std::filesystem::exists(TransferSession::stagingPath(destination)));
        EXPECT_FALSE(std::filesystem::exists(destination));
    }
}

TEST_F(TransferSessionTest, RedirectsLeavingHttpAreRefused) {
    for (const std::string to : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(to);
        const auto outcome = fetch("/redirect?to=" + to, folder / "redirected.mp3");
        EXPECT_EQ(outcome.kind, Kind::failed);
        EXPECT_FALSE(outcome.error.empty());
        EXPECT_FALSE(std::filesystem::exists(folder / "redirected.mp3"));
    }
    // A redirect within http is followed.
    const auto followed = fetch("/redirect?to=/blob%3Fsize%3D10", folder / "followed.mp3");
    // %3F and %3D stand for ? and =, so the target is /blob?size=10, hence the 10 bytes.
    EXPECT_EQ(followed.kind, Kind::finished) << followed.error;
    EXPECT_EQ(followed.bytes, 10u);
}

TEST_F(TransferSessionTest, OtherSchemesAreNeverFetched) {
    Recorder recorder;
    // Started directly, since fetch puts the host's address in front of its path. The refusal
    // comes through the outcome handler like any other failure.
    session.start({"file:///etc/hostname", folder / "x", {}}, recorder.handlers());
    const auto outcome = recorder.wait();
    EXPECT_EQ(outcome.kind, Kind::failed);
    EXPECT_EQ(outcome.error, "only http and https addresses are downloaded");
}

TEST_F(TransferSessionTest, AnHttpsAddressIsNeverAnsweredInPlainText) {
    // The host speaks plain http only: an https address must fail its TLS check, not fall back.
    Recorder recorder;
    session.start({"https://127.0.0.1:" + std::to_string(server.port()) + "/redirect?to=http://127.0.0.1/", folder / "x",
                   {}},
                  recorder.handlers());
    const auto outcome = recorder.wait();
    EXPECT_EQ(outcome.kind, Kind::failed);
    EXPECT_FALSE(std::filesystem::exists(folder / "x"));
}

TEST_F(TransferSessionTest, SizeCapsEndEndlessAndAnnouncedBodies) {
    TransferSession::Limits small;
    // 1 << 20 is 1048576, the number expected in the error text.
    small.maxBytes = 1 << 20;
    const auto endless = fetch("/endless", folder / "endless.bin", small);
    EXPECT_EQ(endless.kind, Kind::failed);
    EXPECT_NE(endless.error.find("larger than 1048576"), std::string::npos) << endless.error;
    // Here the part is removed, unlike after a cut connection: a body over the cap would fail
    // again if resumed.
    EXPECT_FALSE(std::filesystem::exists(TransferSession::stagingPath(folder / "endless.bin")));
    const auto announced = fetch("/blob?size=2000000", folder / "big.bin", small);
    EXPECT_EQ(announced.kind, Kind::failed);
    EXPECT_NE(announced.error.find("larger than"), std::string::npos) << announced.error;
}

// A download the disk cannot hold fails as such, with the free space it needs (the whole file
// and the spare room): an announced length past the free space is refused before a byte is
// written, and a disk that fills while the body is written (the staging file on /dev/full, which
// answers every write with ENOSPC) ends the transfer, whether the write that fails is one on the
// way or the buffer's last flush; without an announced length the room needed is unknown.
// Nothing of the body stays.
TEST_F(TransferSessionTest, ADownloadTheDiskCannotHoldSaysSoWithTheRoomItNeeds) {
    struct Case {
        const char* name;
        std::string path;
        std::uint64_t spare;
        bool onFullDevice;
        std::optional<std::uint64_t> needed;
    };
    // As the spare room it makes the check fail on any disk, and 1000 + 2^62 still fits in 64
    // bits.
    constexpr std::uint64_t kHuge = 1ULL << 62;  // no disk has this much room
    const std::uint64_t spare = TransferSession::Limits{}.spareBytes;
    const std::vector<Case> cases = {
        {"announced past the free space", "/blob?size=1000", kHuge, false, 1000 + kHuge},
        {"full on the way", "/blob?size=3000000", spare, true, 3000000 + spare},
        {"full at the last flush", "/blob?size=300000", spare, true, 300000 + spare},
        {"full, no length announced", "/chunked?size=3000000", spare, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto destination = folder / "space.bin";
        const auto staging = TransferSession::stagingPath(destination);
        if (c.onFullDevice) {
            if (!std::filesystem::exists("/dev/full")) {
                // A failure and not a skip, so the remaining cases still run.
                ADD_FAILURE() << "no /dev/full to fill";
                continue;
            }
            // Writes to the staging path go through the link to the device. This throws if the
            // link of an earlier case is still there, so each case relies on the transfer having
            // removed it.
            std::filesystem::create_symlink("/dev/full", staging);
        }
        TransferSession::Limits limits;
        limits.spareBytes = c.spare;
        const auto outcome = fetch(c.path, destination, limits);
        EXPECT_EQ(outcome.kind, Kind::failed);
        EXPECT_TRUE(outcome.diskFull) << outcome.error;
        EXPECT_EQ(outcome.roomNeeded, c.needed);
        // symlink_status looks at the link itself and not at the device behind it.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(staging)));
        EXPECT_FALSE(std::filesystem::exists(destination));
    }
}

TEST_F(TransferSessionTest, ATransferRunsUntilItsOutcomeHasBeenTold) {
    // Its outcome's handler hands work on (a post to the main queue): a wait for no running
    // transfer must not end while the handler still runs, or what it hands on may outlive its target.
    std::mutex mutex;
    std::condition_variable changed;
    bool inHandler = false, release = false;
    TransferSession::Handlers handlers;
    // Only done is set; this transfer runs without a progress handler. The handler parks the
    // worker thread until release is true, and the wait gives the mutex back meanwhile, so the
    // test can go on.
    handlers.done = [&](const TransferSession::Outcome&) {
        std::unique_lock lock(mutex);
        inHandler = true;
        changed.notify_all();
        changed.wait(lock, [&] { return release; });
    };
    session.start({server.url("/blob?size=1000"), folder / "told.bin", {}}, handlers);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 30s, [&] { return inHandler; }));
    }
    EXPECT_EQ(session.runningCount(), 1u) << "counted as ended while its outcome is being told";
    {
        // Set under the mutex, so the change cannot fall between the handler's check of release
        // and its going to sleep, where the notification would be lost.
        std::lock_guard lock(mutex);
        release = true;
    }
    changed.notify_all();
    // Also keeps the locals above alive until the handler that refers to them has returned.
    EXPECT_TRUE(runningNoneWithin(10s));
}

TEST_F(TransferSessionTest, AStallEndsAfterTheIdleLimit) {
    TransferSession::Limits limits;
    limits.idle = 2s;
    const auto started = std::chrono::steady_clock::now();
    const auto outcome = fetch("/stall?size=100000&sent=1000", folder / "stall.bin", limits);
    EXPECT_EQ(outcome.kind, Kind::failed);
    // Shorter than the 30 seconds that fetch waits, so a transfer that never ends fails here as
    // well.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 20s);
    // The part stays, to be resumed.
    EXPECT_EQ(std::filesystem::file_size(TransferSession::stagingPath(folder / "stall.bin")), 1000u);
}

TEST_F(TransferSessionTest, ASlowDripIsNotCutAndCancelEndsItAndRemovesThePart) {
    Recorder recorder;
    const auto destination = folder / "drip.bin";
    // 1000 pieces at 20 ms each take about 20 seconds, so the transfer is still under way when it
    // is cancelled.
    const auto task = session.start({server.url("/drip?size=100000&piece=100&ms=20"), destination, {}},
                                    recorder.handlers());
    ASSERT_TRUE(recorder.waitForProgress());
    session.cancel(task);
    const auto outcome = recorder.wait();
    EXPECT_EQ(outcome.kind, Kind::cancelled);
    // A cancel gives the download up, so its part goes; after a stall or a cut it stays.
    EXPECT_FALSE(std::filesystem::exists(TransferSession::stagingPath(destination)));
    EXPECT_TRUE(runningNoneWithin(10s)) << "still running after its outcome was told";
    // Unknown length: reports come every 100 ms at most.
    std::lock_guard lock(recorder.mutex);
    for (const auto& report : recorder.progress) EXPECT_FALSE(report.expected.has_value());
}

TEST_F(TransferSessionTest, TwoProgramsFetchingOneFileTakeTurnsWithItsPart) {
    // Two sessions over one folder, as two programs over one data folder: the second transfer
    // to the destination starts while the first one's part is still being written.
    const auto destination = folder / "40 MAT 05.mp3";
    Recorder first;
    session.start({server.url("/drip?size=20000&piece=1000&ms=20"), destination, {}}, first.handlers());
    // Once progress is reported the first transfer holds the part, so the second one has to wait.
    ASSERT_TRUE(first.waitForProgress());
    TransferSession otherProgram;
    Recorder second;
    otherProgram.start({server.url("/blob?size=300000"), destination, {}}, second.handlers());

    {
        // This copy lives in its own block, so it is gone before the second transfer is waited
        // for.
        auto outcome = first.wait();
        ASSERT_EQ(outcome.kind, Kind::finished) << outcome.error;
        const std::string part = DownloadServer::readFile(outcome.staged);
        EXPECT_EQ(part.size(), 20000u);
        EXPECT_TRUE(part == DownloadServer::bodyOf(20000)) << "the other transfer wrote into the part";
        ASSERT_TRUE(TransferSession::commit(outcome.staged, destination));
        // The committed outcome is let go, every copy of it: the waiting transfer takes its turn.
        std::lock_guard lock(first.mutex);
        // wait() left a second copy in the recorder, and that one would keep the second transfer
        // waiting.
        first.outcome.reset();
    }
    const auto next = second.wait();
    ASSERT_EQ(next.kind, Kind::finished) << next.error;
    ASSERT_TRUE(TransferSession::commit(next.staged, destination));
    EXPECT_EQ(storedSum(destination), servedSum(300000));
}

TEST_F(TransferSessionTest, ACancelWhileWaitingForAnotherTransfersPartLeavesThePart) {
    const auto destination = folder / "held.mp3";
    const auto staging = TransferSession::stagingPath(destination);
    std::ofstream(staging, std::ios::binary) << "another program's part";
    const auto held = heldByAnotherProgram(staging);
    ASSERT_TRUE(held);
    Recorder recorder;
    const auto task = session.start({server.url("/blob?size=1000"), destination, {}}, recorder.handlers());
    session.cancel(task);
    EXPECT_EQ(recorder.wait().kind, Kind::cancelled);
    // A cancel removes a part only if the transfer had its turn with it; this one never did.
    EXPECT_EQ(DownloadServer::readFile(staging), "another program's part");
}

TEST_F(TransferSessionTest, APartWhoseTransferRunsElsewhereIsNotRemovedAsUnclaimed) {
    for (const char* name : {".running.mp3.partial", ".left.mp3.partial"}) std::ofstream(folder / name) << "x";
    const auto held = heldByAnotherProgram(folder / ".running.mp3.partial");
    ASSERT_TRUE(held);
    // The list of claimed files is empty, so the lock alone keeps the first part.
    TransferSession::removeUnclaimedStaging(folder, {});
    EXPECT_TRUE(std::filesystem::exists(folder / ".running.mp3.partial"));
    EXPECT_FALSE(std::filesystem::exists(folder / ".left.mp3.partial"));
}

TEST_F(TransferSessionTest, UnclaimedPartsOfAnEarlierRunAreRemoved) {
    for (const char* name : {".a.mp3.partial", ".b.mp3.partial", ".b.mp3.partial.validator", "c.mp3"}) {
        std::ofstream(folder / name) << "x";
    }
    // Claims are given as destinations: "a.mp3" keeps ".a.mp3.partial". The validator of
    // ".b.mp3.partial" goes with its part, and "c.mp3" stays because it does not have a staging
    // name.
    TransferSession::removeUnclaimedStaging(folder, {folder / "a.mp3"});
    EXPECT_TRUE(std::filesystem::exists(folder / ".a.mp3.partial"));
    EXPECT_FALSE(std::filesystem::exists(folder / ".b.mp3.partial"));
    EXPECT_FALSE(std::filesystem::exists(folder / ".b.mp3.partial.validator"));
    EXPECT_TRUE(std::filesystem::exists(folder / "c.mp3"));
}

}  // namespace
