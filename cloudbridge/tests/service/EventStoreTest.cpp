// The analytics events' table against the PostgreSQL of the test fixture: a database made before
// the senders' shares were kept brings its events into the counts, and what is stored and deleted
// after keeps the counts true, an address block's over its addresses too, those of processes of
// the version before as well.
#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/program/Schema.h"
#include "cloudbridge/service/database/Store.h"
#include "ScratchDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>

namespace cloudbridge::service {
namespace {

// Returns the query's single value as text, so that expected and actual can be compared as
// strings. With any row count but one, the text is a note such as "(2 rows)", which then shows in
// the failure message. A NULL reads as an empty string, so a sum over no rows gives "" and not
// "0".
std::string single(Connection& connection, const char* sql) {
    auto result = connection.run(sql, {});
    return PQntuples(result.get()) == 1 ? PQgetvalue(result.get(), 0, 0) : "(" + std::to_string(PQntuples(result.get())) + " rows)";
}

TEST(EventSchemaTest, EventsStoredBeforeTheSharesCountInTheTableAndTheirAccountsAndDeletionsGiveThemBack) {
    const ScratchDatabase database("event_shares");
    {
        Connection connection(database.conninfo());
        Schema::ensure(connection);
        // Taken back to the single total of the events' bytes (the eighth step runs again with
        // those after it), with events stored then: one of an account, one anonymous, one of
        // them counted before the sizes were kept in the rows.
        connection.execute("DROP TRIGGER events_gone ON events; DROP TRIGGER events_emptied ON events; "
                           "DROP TABLE event_stripes, event_senders; DROP INDEX events_received; "
                           "DROP FUNCTION event_add(text, text, text, jsonb, integer, float8, bigint, bigint), "
                           "event_add(text, text, text, text, jsonb, integer, float8, bigint, bigint, bigint); "
                           "ALTER TABLE events DROP COLUMN client, DROP COLUMN stripe, DROP COLUMN block; "
                           "DELETE FROM schema_migrations WHERE version >= 8; "
                           "INSERT INTO events (uid, name, properties) VALUES ('u', 'a', '{\"p\": \"xxxx\"}'), "
                           "(NULL, 'b', '{}')");
        // With the rows from version 8 up deleted, those steps run again, this time over a table
        // that already holds two events.
        Schema::ensure(connection);
        // Sizes a row from its own columns where bytes is NULL, so the expected total comes from
        // the events themselves and not from the counters under test.
        const char* held = "SELECT sum(coalesce(bytes, event_bytes(uid, name, properties))) FROM events";
        const std::string before = single(connection, held);
        EXPECT_EQ(single(connection, "SELECT sum(bytes) FROM event_stripes"), before) << "the table's total";
        // The anonymous event has neither uid nor client, so it counts in the table's total but
        // under no sender. The account's entry must be the only one.
        EXPECT_EQ(single(connection, "SELECT string_agg(sender || '=' || bytes, ',') FROM event_senders"),
                  "account:u=" + single(connection, "SELECT event_bytes(uid, name, properties) FROM events WHERE uid = 'u'"))
            << "the account's share";

        Store store(connection);
        const Store::Event event{"u", "192.0.2.7", "192.0.2.0/24", "c", "{\"q\": 1}"};
        // Shares only the block with the event above, neither account nor address, so the block's
        // total has to be a sum over two senders.
        const Store::Event neighbour{"", "192.0.2.8", "192.0.2.0/24", "c", "{\"q\": 2}"};
        // The bounds are, in order: events of one address in the window, the window, then bytes
        // for a sender, for a block and for the whole table. These are wide enough that nothing is
        // refused.
        EXPECT_EQ(store.addEvent(event, {100, 60, 1u << 20, 1u << 20, 1u << 30}), Store::EventOutcome::Stored);
        EXPECT_EQ(store.addEvent(neighbour, {100, 60, 1u << 20, 1u << 20, 1u << 30}), Store::EventOutcome::Stored);
        EXPECT_EQ(single(connection, "SELECT sum(bytes) FROM event_stripes"), single(connection, held));
        EXPECT_EQ(single(connection, "SELECT bytes FROM event_senders WHERE sender = 'address:192.0.2.7'"),
                  single(connection, "SELECT bytes FROM events WHERE client = '192.0.2.7'"));
        EXPECT_EQ(single(connection, "SELECT bytes FROM event_senders WHERE sender = 'block:192.0.2.0/24'"),
                  single(connection, "SELECT sum(bytes) FROM events WHERE client LIKE '192.0.2.%'"))
            << "the block's, over its two addresses";
        // Read from the rows, not from the block's counter, so the bound below and the check after
        // it don't depend on that counter. A result that is no number makes stoul throw and ends
        // the test here.
        const std::size_t blockHeld = std::stoul(single(connection, "SELECT sum(bytes) FROM events WHERE client LIKE '192.0.2.%'"));
        // Each row tightens one bound and leaves the rest wide, so the outcome can only come from
        // that bound. The order matters for the last row: the stored event is the address's first
        // attempt and the three refusals above are its second to fourth, so this one is the fifth
        // against a limit of 4. Moved to the top, it would be only the second and within the
        // limit.
        const struct {
            Store::EventBounds bounds;
            Store::EventOutcome outcome;
            const char* what;
        } refusals[] = {
            {{100, 60, 40, 1u << 20, 1u << 30}, Store::EventOutcome::SenderFull, "past the sender's share"},
            {{100, 60, 1u << 20, blockHeld + 10, 1u << 30}, Store::EventOutcome::BlockFull, "past the block's share"},
            {{100, 60, 1u << 20, 1u << 20, 200}, Store::EventOutcome::TableFull, "past the table"},
            {{4, 60, 1u << 20, 1u << 20, 1u << 30}, Store::EventOutcome::TooMany,
             "the fifth of its address in the window, refused ones counted too"},
        };
        for (const auto& one : refusals) EXPECT_EQ(store.addEvent(event, one.bounds), one.outcome) << one.what;
        // Two events from before the steps, plus the event and its neighbour.
        EXPECT_EQ(single(connection, "SELECT count(*) FROM events"), "4") << "nothing stored of the refused";
        EXPECT_EQ(single(connection, "SELECT bytes FROM event_senders WHERE sender = 'block:192.0.2.0/24'"),
                  std::to_string(blockHeld))
            << "nor counted in the block";

        // Leaves only the anonymous event, since its NULL uid and client match neither condition.
        // The table's total therefore stays above zero while the senders' shares all drop to it.
        connection.execute("DELETE FROM events WHERE uid = 'u' OR client = '192.0.2.8'");
        EXPECT_EQ(single(connection, "SELECT sum(bytes) FROM event_stripes"), single(connection, held));
        // Sender rows may remain after a deletion as long as they hold zero.
        EXPECT_EQ(single(connection, "SELECT count(*) FROM event_senders WHERE bytes <> 0"), "0");
        // Puts bytes back under the senders, so the truncation has shares to clear. TRUNCATE fires
        // no DELETE triggers, so it is a separate path from the deletion above.
        store.addEvent(event, {100, 60, 1u << 20, 1u << 20, 1u << 30});
        connection.execute("TRUNCATE events");
        // The stripes must survive with zeros, because a sum over no rows would read as "". The
        // sender rows, by contrast, must be gone.
        EXPECT_EQ(single(connection, "SELECT sum(bytes) FROM event_stripes"), "0");
        EXPECT_EQ(single(connection, "SELECT count(*) FROM event_senders"), "0");
    }
}

TEST(EventSchemaTest, EventsStoredBeforeTheBlocksCountInTheirIpv4Blocks) {
    const ScratchDatabase database("event_blocks");
    {
        Connection connection(database.conninfo());
        Schema::ensure(connection);
        // Taken back to before the blocks' step, with events of two addresses of one /24 and of
        // an IPv6 sender (counted by its /64 as an address already) stored then.
        connection.execute("ALTER TABLE events DROP COLUMN block; "
                           "DROP FUNCTION event_add(text, text, text, text, jsonb, integer, float8, bigint, bigint, bigint); "
                           "DELETE FROM schema_migrations WHERE version >= 12; "
                           "INSERT INTO events (client, name, properties, bytes) VALUES ('198.51.100.4', 'a', '{}', 100), "
                           "('198.51.100.9', 'b', '{}', 50), ('2001:db8::/64', 'c', '{}', 10)");
        Schema::ensure(connection);
        // 100 + 50 = 150 for the two addresses. The IPv6 sender's 10 bytes must add no block entry
        // of their own.
        EXPECT_EQ(single(connection, "SELECT string_agg(sender || '=' || bytes, ',') FROM event_senders "
                                     "WHERE sender LIKE 'block:%'"),
                  "block:198.51.100.0/24=150");
        connection.execute("DELETE FROM events WHERE client = '198.51.100.4'");
        EXPECT_EQ(single(connection, "SELECT bytes FROM event_senders WHERE sender = 'block:198.51.100.0/24'"), "50")
            << "a deletion gives the block its bytes back";
    }
}

TEST(EventSchemaTest, TheFormProcessesOfTheVersionBeforeCallStoresEventsCountedInNoBlock) {
    const ScratchDatabase database("event_before");
    Connection connection(database.conninfo());
    Schema::ensure(connection);
    Store store(connection);
    // A present process's event fills its block's share; one of the version before, from the
    // same /24, names no block.
    const Store::Event present{"", "198.51.100.3", "198.51.100.0/24", "a", "{}"};
    // Asserted because the next line reads the size from the table's only row.
    ASSERT_EQ(store.addEvent(present, {100, 60, 1u << 20, 1u << 20, 1u << 30}), Store::EventOutcome::Stored);
    const std::string blockHeld = single(connection, "SELECT bytes FROM events");
    // The bound equals what the block already holds, so there is no room left for even one more
    // byte.
    EXPECT_EQ(store.addEvent(present, {100, 60, 1u << 20, std::stoul(blockHeld), 1u << 30}),
              Store::EventOutcome::BlockFull);
    // The first call must be the only one to store a row. If a refused call left one too, the
    // lookup by uid below would give a row count instead of a size.
    const struct {
        const char* shareAndBound;
        const char* outcome;
    } calls[] = {
        {"1048576, 1073741824", "stored"},
        {"40, 1073741824", "sender"},
        {"1048576, 200", "table"},
    };
    for (const auto& call : calls) {
        // Eight arguments select the older overload, which takes neither a block nor a block's
        // bound.
        const std::string sql = std::string("SELECT event_add('old', '198.51.100.4', 'b', '{}'::jsonb, 100, 60, ")
                                    .append(call.shareAndBound)
                                    .append(")");
        EXPECT_EQ(single(connection, sql.c_str()), call.outcome) << call.shareAndBound;
    }
    const std::string held = single(connection, "SELECT bytes FROM events WHERE uid = 'old'");
    EXPECT_EQ(single(connection, "SELECT coalesce(block, 'none') FROM events WHERE uid = 'old'"), "none");
    // The old event counts in full under both its account and its address, while the block keeps
    // only the present event's bytes. ORDER BY makes the joined text comparable, as string_agg
    // promises no order without it.
    EXPECT_EQ(single(connection, "SELECT string_agg(sender || '=' || bytes, ',' ORDER BY sender) FROM event_senders"),
              "account:old=" + held + ",address:198.51.100.3=" + blockHeld + ",address:198.51.100.4=" + held +
                  ",block:198.51.100.0/24=" + blockHeld);
    EXPECT_EQ(single(connection, "SELECT sum(bytes) FROM event_stripes"), single(connection, "SELECT sum(bytes) FROM events"));
    // Covers rows with and without a block in one statement, and both kinds must give back exactly
    // what they added.
    connection.execute("DELETE FROM events");
    EXPECT_EQ(single(connection, "SELECT count(*) FROM event_senders WHERE bytes <> 0"), "0");
    EXPECT_EQ(single(connection, "SELECT sum(bytes) FROM event_stripes"), "0");
}

}  // namespace
}  // namespace cloudbridge::service
