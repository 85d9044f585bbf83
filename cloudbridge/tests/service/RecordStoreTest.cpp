// A record read's statement against the PostgreSQL of the test fixture: past its caps the server
// sends no more than them, and the read is refused in the database's form before any answer is
// made of its records; within them the answer holds every record.
#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/Connection.h"
#include "cloudbridge/service/DatabaseService.h"
#include "cloudbridge/service/RecordStore.h"
#include "cloudbridge/service/Schema.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace cloudbridge::service {
namespace {

std::string conninfo() {
    const char* fixture = std::getenv("CLOUDBRIDGE_PG_DIR");
    std::ifstream in(std::string(fixture ? fixture : "") + "/conninfo");
    std::string text;
    std::getline(in, text);
    return text + " dbname=service_tests";
}

/// The fields' bytes a result holds.
std::size_t fieldBytes(const pg_result* result) {
    std::size_t bytes = 0;
    for (int row = 0; row < PQntuples(result); ++row) bytes += static_cast<std::size_t>(PQgetlength(result, row, 3));
    return bytes;
}

TEST(RecordStoreTest, AReadPastItsCapsBringsNoMoreThanThemAndIsRefusedBeforeAnAnswerIsMade) {
    Connection connection(conninfo());
    Schema::ensure(connection);
    const std::string uid = "store-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                            std::to_string(std::rand());
    const std::string node = "authenticated-users/" + uid + "/big", fields = "{\"t\": \"" + std::string(10000, 'x') + "\"}";
    connection.run("INSERT INTO accounts (uid) VALUES ($1)", {&uid});
    for (int index = 0; index < 40; ++index) {  // 400 kB of records
        const std::string key = "k" + std::to_string(index);
        connection.run("INSERT INTO records (parent, key, fields, owner) VALUES ($1, $2, $3::jsonb, $4)",
                       {&node, &key, &fields, &uid});
    }
    RecordStore store(connection);
    const SessionClaims session{uid, 0, 0};

    auto capped = store.read(RecordStore::readOf(session, node, RecordQuery{}, RecordStore::MaxRows, 100000));
    EXPECT_LE(fieldBytes(capped.get()), 100000u) << "the server sent no more than the cap";
    EXPECT_EQ(RecordStore::fit(capped.get(), RecordStore::MaxRows), RecordStore::Fit::TooLarge);
    const Answer refused = DatabaseService::readAnswer(capped.get(), node);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body, DatabaseService::tooLarge().body);

    auto counted = store.read(RecordStore::readOf(session, node, RecordQuery{}, 10, 1u << 20));
    EXPECT_LE(PQntuples(counted.get()), 12) << "the holder's row, ten records and one more";
    EXPECT_EQ(RecordStore::fit(counted.get(), 10), RecordStore::Fit::TooMany);

    auto whole = store.read(RecordStore::readOf(session, node, RecordQuery{}, RecordStore::MaxRows, 1u << 20));
    ASSERT_EQ(RecordStore::fit(whole.get(), RecordStore::MaxRows), RecordStore::Fit::Fits);
    const Answer answer = DatabaseService::readAnswer(whole.get(), node);
    EXPECT_EQ(answer.status, 200);
    auto read = JsonDocument::read(answer.body);
    ASSERT_TRUE(read && read->dictionary());
    EXPECT_EQ(read->dictionary()->size(), 40u) << "every record";
    connection.run("DELETE FROM accounts WHERE uid = $1", {&uid});
}

}  // namespace
}  // namespace cloudbridge::service
