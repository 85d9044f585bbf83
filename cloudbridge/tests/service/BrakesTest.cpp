// The brakes of a name any client may send, against the PostgreSQL of the test fixture: its free
// failures (or its mails) are shared by the requesters' networks, and bounded for all of them
// together, whatever the number of networks.
#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/program/Schema.h"
#include "cloudbridge/service/shares/Brakes.h"
#include "ScratchDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdio>
#include <functional>
#include <string>

namespace cloudbridge::service {
namespace {

constexpr int FreeFailures = 5;
constexpr int InAll = 40;
constexpr long long MailsInAll = 25;

class SharedBrakesTest : public ::testing::Test {
protected:
    SharedBrakesTest() : mDatabase("brakes"), mConnection(mDatabase.conninfo()), mBrakes(mConnection) {
        Schema::ensure(mConnection);
        mLimits.signInFirstDelay = ServiceLimits::Seconds(600);  // no block ends within a test
    }

    Brakes::Subject from(const std::string& client) const {
        return {"sign-in:victim@example.org", FreeFailures, client, InAll};
    }
    bool attempt(const std::string& client) { return mBrakes.reserve({from(client)}, mLimits); }
    std::string failuresInAll() {
        const std::string subject = "sign-in:victim@example.org";
        auto rows = mConnection.run("SELECT failures FROM throttles WHERE subject = $1", {&subject});
        return PQntuples(rows.get()) == 1 ? PQgetvalue(rows.get(), 0, 0) : "";
    }

    ScratchDatabase mDatabase;
    Connection mConnection;
    Brakes mBrakes;
    ServiceLimits mLimits;
};

std::string formatted(const char* pattern, int n) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

TEST_F(SharedBrakesTest, RequestsFromManyNetworksPassNoMoreThanTheBoundInAll) {
    // Each request from a network of its own, at the widest prefix the shares part at: a sign-in
    // attempt (5 free failures shared, 40 in all) or a mail to the recipient (5 shared, 25 in all).
    const auto signIn = [this](const std::string& client) { return attempt(client); };
    const auto mail = [this](const std::string& client) {
        return mBrakes.take({{"mail:victim@example.org", 1, FreeFailures, client, MailsInAll}}, mLimits.mailWindow);
    };
    const struct {
        const char* what;
        std::function<bool(const std::string&)> request;
        const char* pattern;
        int networks;
        int inAll;
    } cases[] = {{"sign-ins from IPv4 /8s", signIn, "%d.0.0.1", 223, InAll},
                 {"sign-ins from IPv6 /32s", signIn, "2001:%x::1", 300, InAll},
                 {"mails from IPv4 /8s", mail, "%d.0.0.1", 223, MailsInAll},
                 {"mails from IPv6 /32s", mail, "2001:%x::1", 300, MailsInAll}};
    for (const auto& c : cases) {
        mConnection.execute("DELETE FROM throttles; DELETE FROM rate_counts");
        int passed = 0;
        for (int n = 1; n <= c.networks; ++n) passed += c.request(formatted(c.pattern, n)) ? 1 : 0;
        EXPECT_EQ(passed, c.inAll) << c.what << ": " << c.networks << " networks in all";
    }
}

TEST_F(SharedBrakesTest, OneNetworksGuessesLeaveTheOwnerItsSignInAndStayCounted) {
    int passed = 0;
    for (int n = 0; n < 3 * InAll; ++n) passed += attempt(formatted("10.1.%d.1", n % 200)) ? 1 : 0;
    EXPECT_LT(passed, InAll) << "one network's share holds it long before the bound in all";
    ASSERT_TRUE(attempt("192.0.2.1")) << "the owner's network keeps its share";
    mBrakes.forgive(from("192.0.2.1"));  // the right password
    EXPECT_EQ(failuresInAll(), std::to_string(passed)) << "the owner's sign-in leaves the guesses counted";
}

}  // namespace
}  // namespace cloudbridge::service
