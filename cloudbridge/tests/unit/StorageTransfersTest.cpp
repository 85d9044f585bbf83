// The storage relay's transfers against a store on loopback that takes each connection and never
// answers: a cut ends the transfers under way and those that begin after it, each told once that
// the service stops, and after the transfers' end none is taken.
#include "cloudbridge/service/storage/StorageTransfers.h"

#include <gtest/gtest.h>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cloudbridge::service {
namespace {

using namespace std::chrono_literals;

/// A store that accepts connections and never answers on them.
class SilentStore {
public:
    SilentStore() {
        mListening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(mListening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(mListening, 16), 0);
        EXPECT_EQ(getsockname(mListening, reinterpret_cast<sockaddr*>(&address), &size), 0);
        mEndpoint = std::string("http://127.0.0.1:").append(std::to_string(ntohs(address.sin_port)));
        mThread = std::thread([this] { acceptAll(); });
    }
    ~SilentStore() {
        mStopping = true;
        mThread.join();
        for (int held : mHeld) close(held);
        close(mListening);
    }
    const std::string& endpoint() const { return mEndpoint; }
    /// Waits until `count` connections are held (a minute at most, the test's failure then).
    bool waitHeld(std::size_t count) {
        std::unique_lock lock(mMutex);
        return mChanged.wait_for(lock, 60s, [&] { return mHeld.size() >= count; });
    }

private:
    void acceptAll() {
        while (!mStopping) {
            pollfd ready{mListening, POLLIN, 0};
            if (poll(&ready, 1, 20) <= 0) continue;
            const int taken = accept4(mListening, nullptr, nullptr, SOCK_CLOEXEC);
            if (taken < 0) continue;
            std::lock_guard lock(mMutex);
            mHeld.push_back(taken);
            mChanged.notify_all();
        }
    }

    int mListening = -1;
    std::string mEndpoint;
    std::atomic<bool> mStopping{false};
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<int> mHeld;
    std::thread mThread;
};

/// What each transfer was told, by its key.
class Outcomes {
public:
    StorageTransfers::Transfer transfer(const std::string& key) {
        return {"digests", key, "application/json", std::make_shared<const std::string>("{}"),
                [this, key](StorageRelay::Outcome outcome) {
                    std::lock_guard lock(mMutex);
                    mTold[key].push_back(outcome);
                    mChanged.notify_all();
                }};
    }
    /// Waits until `count` transfers were told (a minute at most); what they were told.
    std::map<std::string, std::vector<StorageRelay::Outcome>> waitTold(std::size_t count) {
        std::unique_lock lock(mMutex);
        mChanged.wait_for(lock, 60s, [&] { return mTold.size() >= count; });
        return mTold;
    }

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::map<std::string, std::vector<StorageRelay::Outcome>> mTold;
};

ClientKeys client(int n) { return ClientKeys::of(std::string("10.").append(std::to_string(n)).append(".0.1"), ""); }

void expectEachToldOnceThatTheServiceStops(const std::map<std::string, std::vector<StorageRelay::Outcome>>& told,
                                           std::size_t count) {
    EXPECT_EQ(told.size(), count);
    for (const auto& [key, outcomes] : told) {
        ASSERT_EQ(outcomes.size(), 1u) << key;
        EXPECT_EQ(outcomes[0].status, 0) << key;
        EXPECT_EQ(outcomes[0].detail, "the service is stopping") << key;
    }
}

class StorageTransfersTest : public testing::Test {
protected:
    static void SetUpTestSuite() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    SilentStore store;
    StorageRelay relay{StorageRelay::Target{store.endpoint(), "account:user", "key"}};
    Outcomes outcomes;
};

TEST_F(StorageTransfersTest, ACutEndsTheTransfersUnderWayAndThoseBegunAfterIt) {
    StorageTransfers transfers(relay, 2, 16, 60s);
    for (int n = 0; n < 4; ++n) ASSERT_TRUE(transfers.post(client(n), outcomes.transfer("f1/" + std::to_string(n))));
    ASSERT_TRUE(store.waitHeld(2));  // two under way, two waiting for them
    transfers.cutAt(StorageTransfers::Clock::now());
    expectEachToldOnceThatTheServiceStops(outcomes.waitTold(4), 4);
}

TEST_F(StorageTransfersTest, TheEndTellsThoseWaitingAndTakesNoMore) {
    StorageTransfers transfers(relay, 1, 16, 60s);
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(transfers.post(client(n), outcomes.transfer("f1/" + std::to_string(n))));
    ASSERT_TRUE(store.waitHeld(1));
    transfers.end();
    expectEachToldOnceThatTheServiceStops(outcomes.waitTold(3), 3);
    EXPECT_FALSE(transfers.post(client(9), outcomes.transfer("f1/late")));
    EXPECT_EQ(outcomes.waitTold(3).count("f1/late"), 0u);
}

}  // namespace
}  // namespace cloudbridge::service
