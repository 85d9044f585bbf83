// The analytics events' table against the PostgreSQL of the test fixture: a database made before
// the senders' shares were kept brings its events into the counts, and what is stored and deleted
// after keeps the counts true.
#include "cloudbridge/service/Connection.h"
#include "cloudbridge/service/Schema.h"
#include "cloudbridge/service/Store.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace cloudbridge::service {
namespace {

std::string eventsDatabase(const std::string& database) {
    const char* fixture = std::getenv("CLOUDBRIDGE_PG_DIR");
    std::ifstream in(std::string(fixture ? fixture : "") + "/conninfo");
    std::string text;
    std::getline(in, text);
    return text + " dbname=" + database;
}

std::string single(Connection& connection, const char* sql) {
    auto result = connection.run(sql, {});
    return PQntuples(result.get()) == 1 ? PQgetvalue(result.get(), 0, 0) : "(" + std::to_string(PQntuples(result.get())) + " rows)";
}

TEST(EventSchemaTest, EventsStoredBeforeTheSharesCountInTheTableAndTheirAccountsAndDeletionsGiveThemBack) {
    const std::string database = "event_shares_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "_" + std::to_string(std::rand());
    Connection server(eventsDatabase("postgres"));
    server.execute(("CREATE DATABASE " + database).c_str());
    {
        Connection connection(eventsDatabase(database));
        Schema::ensure(connection);
        // Taken back to the single total of the events' bytes (the eighth step runs again with
        // those after it), with events stored then: one of an account, one anonymous, one of
        // them counted before the sizes were kept in the rows.
        connection.execute("DROP TRIGGER events_gone ON events; DROP TRIGGER events_emptied ON events; "
                           "DROP TABLE event_stripes, event_senders; DROP FUNCTION event_add; DROP INDEX events_received; "
                           "ALTER TABLE events DROP COLUMN client, DROP COLUMN stripe; "
                           "DELETE FROM schema_migrations WHERE version >= 8; "
                           "INSERT INTO events (uid, name, properties) VALUES ('u', 'a', '{\"p\": \"xxxx\"}'), "
                           "(NULL, 'b', '{}')");
        Schema::ensure(connection);
        const char* held = "SELECT sum(coalesce(bytes, event_bytes(uid, name, properties))) FROM events";
        const std::string before = single(connection, held);
        EXPECT_EQ(single(connection, "SELECT sum(bytes) FROM event_stripes"), before) << "the table's total";
        EXPECT_EQ(single(connection, "SELECT string_agg(sender || '=' || bytes, ',') FROM event_senders"),
                  "account:u=" + single(connection, "SELECT event_bytes(uid, name, properties) FROM events WHERE uid = 'u'"))
            << "the account's share";

        Store store(connection);
        const Store::Event event{"u", "192.0.2.7", "c", "{\"q\": 1}"};
        EXPECT_EQ(store.addEvent(event, {100, 60, 1u << 20, 1u << 30}), Store::EventOutcome::Stored);
        EXPECT_EQ(single(connection, "SELECT sum(bytes) FROM event_stripes"), single(connection, held));
        EXPECT_EQ(single(connection, "SELECT bytes FROM event_senders WHERE sender = 'address:192.0.2.7'"),
                  single(connection, "SELECT bytes FROM events WHERE client = '192.0.2.7'"));
        EXPECT_EQ(store.addEvent(event, {100, 60, 40, 1u << 30}), Store::EventOutcome::SenderFull) << "past the share";
        EXPECT_EQ(store.addEvent(event, {100, 60, 1u << 20, 200}), Store::EventOutcome::TableFull) << "past the table";
        EXPECT_EQ(store.addEvent(event, {3, 60, 1u << 20, 1u << 30}), Store::EventOutcome::TooMany)
            << "the fourth of its address in the window, refused ones counted too";
        EXPECT_EQ(single(connection, "SELECT count(*) FROM events"), "3") << "nothing stored of the refused";

        connection.execute("DELETE FROM events WHERE uid = 'u'");
        EXPECT_EQ(single(connection, "SELECT sum(bytes) FROM event_stripes"), single(connection, held));
        EXPECT_EQ(single(connection, "SELECT count(*) FROM event_senders WHERE bytes <> 0"), "0");
        store.addEvent(event, {100, 60, 1u << 20, 1u << 30});
        connection.execute("TRUNCATE events");
        EXPECT_EQ(single(connection, "SELECT sum(bytes) FROM event_stripes"), "0");
        EXPECT_EQ(single(connection, "SELECT count(*) FROM event_senders"), "0");
    }
    server.execute(("DROP DATABASE " + database).c_str());
}

}  // namespace
}  // namespace cloudbridge::service
