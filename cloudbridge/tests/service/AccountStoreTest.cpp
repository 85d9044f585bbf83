// The accounts' sessions in the store against the PostgreSQL of the test fixture: refresh tokens
// stored before a session was a row of its own keep their sessions once the schema has moved on.
#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/database/Store.h"
#include "cloudbridge/service/program/Schema.h"
#include "ScratchDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>

namespace cloudbridge::service {
namespace {

constexpr int Lifetime = 3600;

TEST(AccountStoreSchemaTest, TokensStoredBeforeSessionsWereRowsRenewWithinTheirSessionsAndEndWithThem) {
    const ScratchDatabase database("session_rows");
    Connection connection(database.conninfo());
    Schema::ensure(connection);
    // The tables as they were before the step that made sessions rows (its number, 18, undone):
    // a token of a named session, two of the session of the first, whose row did not name it (it
    // was a session of its own, named by its digest), and a token of another account.
    connection.execute(R"sql(DROP TABLE token_sessions;
        ALTER TABLE refresh_tokens ALTER COLUMN session DROP NOT NULL;
        DELETE FROM schema_migrations WHERE version >= 18;
        INSERT INTO accounts (uid) VALUES ('u'), ('v');
        INSERT INTO refresh_tokens (digest, uid, expires, session) VALUES
          ('unnamed', 'u', now() + interval '1 day', NULL), ('within', 'u', now() + interval '1 day', 'unnamed'),
          ('named', 'u', now() + interval '1 day', 'signed-in'), ('other', 'v', now() + interval '1 day', 'elsewhere'))sql");
    Schema::ensure(connection);
    Store store(connection);

    const auto renewed = store.renewRefreshToken("unnamed", "unnamed-2", "unnamed", Lifetime);
    ASSERT_TRUE(renewed);
    EXPECT_TRUE(renewed->renewed) << "a token whose row named no session renews";
    EXPECT_EQ(renewed->session, "unnamed") << "within the session named by its digest";
    EXPECT_EQ(store.sessionOf("within"), "unnamed");
    Store::Account account;
    account.uid = "u";
    EXPECT_TRUE(store.storeRefreshToken("update", account, 0, Lifetime, "unnamed")) << "a token given within it";

    EXPECT_TRUE(store.sessionHolds("u", 0, "unnamed")) << "the session holds until it ends";
    store.endSession("", "unnamed-2", "u");  // a token made before tokens named their session: by its row
    for (const char* digest : {"within", "update"}) {
        const auto after = store.renewRefreshToken(digest, std::string(digest) + "-2", "unnamed", Lifetime);
        EXPECT_FALSE(after && after->renewed) << digest << " renews nothing once its session has ended";
    }
    EXPECT_FALSE(store.storeRefreshToken("late", account, 0, Lifetime, "unnamed")) << "nor is one given within it";
    EXPECT_FALSE(store.sessionHolds("u", 0, "unnamed"));

    store.endSession("elsewhere", "", "u");  // another account's session, named
    const auto kept = store.renewRefreshToken("other", "other-2", "elsewhere", Lifetime);
    EXPECT_TRUE(kept && kept->renewed) << "another account's session is left as it is";
    const auto named = store.renewRefreshToken("named", "named-2", "signed-in", Lifetime);
    EXPECT_TRUE(named && named->renewed) << "the account's other session goes on";
    const auto misnamed = store.renewRefreshToken("named-2", "named-3", "unnamed", Lifetime);
    EXPECT_FALSE(misnamed && misnamed->renewed) << "a renewal naming another session stores nothing";
}

TEST(AccountStoreTest, ASessionHoldsWhileItsAccountIsThereOfItsGenerationEnabledAndItsRowNotEnded) {
    const ScratchDatabase database("session_holds");
    Connection connection(database.conninfo());
    Schema::ensure(connection);
    connection.execute(R"sql(INSERT INTO accounts (uid, generation, disabled) VALUES ('a', 1, false), ('c', 0, false),
          ('off', 0, true);
        INSERT INTO token_sessions (id, uid, expires, ended) VALUES ('live', 'a', now() + interval '1 day', false),
          ('revoked', 'a', now() + interval '1 day', true), ('of-c', 'c', now() + interval '1 day', false),
          ('of-off', 'off', now() + interval '1 day', false))sql");
    Store store(connection);
    const struct {
        const char* what;
        const char* uid;
        std::int64_t generation;
        const char* session;
        bool holds;
    } cases[] = {
        {"a live session", "a", 1, "live", true},
        {"a token made before tokens named their session", "a", 1, "", true},
        {"a session revoked", "a", 1, "revoked", false},
        {"a token of an earlier generation", "a", 0, "live", false},
        {"another account's session", "a", 1, "of-c", false},
        {"a session without its row", "a", 1, "unknown", false},
        {"the account disabled", "off", 0, "of-off", false},
        {"the account disabled, no session named", "off", 0, "", false},
        {"the account gone", "gone", 0, "", false},
    };
    for (const auto& one : cases)
        EXPECT_EQ(store.sessionHolds(one.uid, one.generation, one.session), one.holds) << one.what;

    connection.execute("UPDATE accounts SET disabled = true WHERE uid = 'a'; "
                       "UPDATE accounts SET disabled = false WHERE uid = 'a'");
    EXPECT_FALSE(store.sessionHolds("a", 1, "live")) << "an account disabled and enabled again revives no token";
    EXPECT_TRUE(store.sessionHolds("a", 2, "live")) << "its generation moved on";
}

}  // namespace
}  // namespace cloudbridge::service
