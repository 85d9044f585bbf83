// A record read's statement against the PostgreSQL of the test fixture: past its caps the server
// sends no more than them, and the read is refused in the database's form before any answer is
// made of its records; within them the answer holds every record.
#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/records/DatabaseService.h"
#include "cloudbridge/service/front/ReadLane.h"
#include "cloudbridge/service/database/Store.h"
#include "cloudbridge/service/records/RecordSql.h"
#include "cloudbridge/service/records/RecordStore.h"
#include "cloudbridge/service/records/RecordWrite.h"
#include "cloudbridge/service/program/Schema.h"
#include "ScratchDatabase.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

namespace cloudbridge::service {
namespace {

/// The fields' bytes a result holds.
std::size_t fieldBytes(const pg_result* result) {
    std::size_t bytes = 0;
    for (int row = 0; row < PQntuples(result); ++row) bytes += static_cast<std::size_t>(PQgetlength(result, row, 3));
    return bytes;
}

/// The blocks a read's statement touches (shared and temporary, hit or read), as EXPLAIN counts them;
/// `generic`: in the plan made once for any values, as the read connections run it once prepared,
/// and with any join of a lookup made a hash or merge join of the whole table, as a large table's
/// statistics can lead the planner to make it.
std::size_t blocksOf(Connection& connection, const RecordStore::Read& read, bool generic = false) {
    std::vector<const std::string*> values;
    for (const auto& value : read.values) values.push_back(&value);
    std::string explained = "EXPLAIN (ANALYZE, BUFFERS) " + read.sql;
    if (generic) {
        static int made = 0;
        const std::string name = "generic" + std::to_string(++made);
        connection.execute(("SET plan_cache_mode = force_generic_plan; SET enable_seqscan = off; "
                            "SET enable_bitmapscan = off; SET enable_nestloop = off; PREPARE " + name + " AS " + read.sql)
                               .c_str());
        explained = "EXPLAIN (ANALYZE, BUFFERS) EXECUTE " + name + "(";
        for (const auto& value : read.values) {
            std::string quoted = "'";
            for (const char c : value) quoted += c == '\'' ? std::string("''") : std::string(1, c);
            explained += (explained.back() == '(' ? "" : ", ") + quoted + "'";
        }
        explained += ")";
        values.clear();
    }
    auto plan = connection.run(explained.c_str(), values);
    if (generic) connection.execute("RESET plan_cache_mode; RESET enable_seqscan; RESET enable_bitmapscan; RESET enable_nestloop");
    std::size_t blocks = 0;
    for (int row = 0; row < PQntuples(plan.get()); ++row) {
        const std::string line = PQgetvalue(plan.get(), row, 0);
        if (line.find("Buffers:") == std::string::npos) continue;
        const std::regex count("(hit|read)=([0-9]+)");
        for (auto match = std::sregex_iterator(line.begin(), line.end(), count); match != std::sregex_iterator(); ++match)
            blocks += std::stoul((*match)[2]);
        return blocks;  // the first is the whole statement's
    }
    ADD_FAILURE() << "no buffers in the plan";
    return blocks;
}

class RecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Schema::ensure(connection);
        connection.run("INSERT INTO accounts (uid) VALUES ($1)", {&uid});
    }
    void TearDown() override { connection.run("DELETE FROM accounts WHERE uid = $1", {&uid}); }
    void write(const std::string& parent, const std::string& key, const std::string& fields) {
        connection.run("INSERT INTO records (parent, key, fields, owner) VALUES ($1, $2, $3::jsonb, $4)",
                       {&parent, &key, &fields, &uid});
    }
    /// A PUT of the fields at the node, as the service writes it: the levels above it made records.
    void put(const std::string& node, const std::string& fields) {
        auto value = JsonDocument::read(fields);
        ASSERT_TRUE(value);
        auto write = RecordWrite::put(node, *value);
        ASSERT_TRUE(std::holds_alternative<RecordWrite>(write)) << std::get<std::string>(write);
        std::string stored;
        ASSERT_EQ(RecordStore(connection).write(session, std::get<RecordWrite>(write), stored), RecordStore::Write::Stored);
    }

    Connection connection{fixtureConninfo()};
    const std::string uid = "store-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                            std::to_string(std::rand());
    const SessionClaims session{uid, 0, 0};
};

TEST_F(RecordStoreTest, AReadPastItsCapsReadsNoRecordsFieldsTheLoopsFirstTryAmongThem) {
    // Records of 256 kB that do not compress, so that each one read takes its own blocks.
    const std::string node = "authenticated-users/" + uid + "/large";
    std::mt19937 random(7);
    for (int index = 0; index < 20; ++index) {
        std::string text(256u << 10, 'a');
        for (auto& c : text) c = "0123456789abcdef"[random() % 16];
        write(node, "k" + std::to_string(index), "{\"t\": \"" + text + "\"}");
    }
    RecordStore store(connection);
    const std::size_t one = blocksOf(connection, RecordStore::readOf(session, node + "/k0", RecordQuery{},
                                                                     RecordStore::MaxRows, 1u << 20));
    const struct {
        std::size_t rows, bytes;
        RecordStore::Fit fit;
    } caps[] = {
        {ReadLane::LoopRows, ReadLane::LoopBytes, RecordStore::Fit::TooLarge},  // the loop's first try
        {RecordStore::MaxRows, 1u << 20, RecordStore::Fit::TooLarge},           // four fit, the read does not
        {10, 16u << 20, RecordStore::Fit::TooMany},
    };
    for (const auto& cap : caps) {
        const auto read = RecordStore::readOf(session, node, RecordQuery{}, cap.rows, cap.bytes);
        auto result = store.read(read);
        EXPECT_EQ(RecordStore::fit(result.get(), cap.rows), cap.fit) << cap.rows << " / " << cap.bytes;
        EXPECT_EQ(fieldBytes(result.get()), 0u) << "a read past its caps brings no fields: " << cap.rows;
        EXPECT_LT(blocksOf(connection, read), one)
            << "a read of 20 records past its caps reads less than one record (" << one << " blocks): " << cap.rows
            << " / " << cap.bytes;
    }
}

TEST_F(RecordStoreTest, AReadPastItsByteCapTellsItsWholeSizeWhenAllItsRecordsWereCounted) {
    // What a large read's answer will hold, known from the loop's first try: so that the room it
    // takes while it is made is its own, not the most any answer may hold.
    const std::string node = "authenticated-users/" + uid + "/sized";
    for (int index = 0; index < 30; ++index)
        write(node, "k" + std::to_string(index), "{\"t\": \"" + std::string(5000, 'x') + "\"}");
    RecordStore store(connection);
    auto whole = store.read(RecordStore::readOf(session, node, RecordQuery{}, RecordStore::MaxRows, 16u << 20));
    ASSERT_EQ(RecordStore::fit(whole.get(), RecordStore::MaxRows), RecordStore::Fit::Fits);
    const std::size_t size = DatabaseService::readAnswer(whole.get(), node).body.size();
    const struct {
        std::size_t rows, bytes;
        bool told;
    } caps[] = {
        {ReadLane::LoopRows, ReadLane::LoopBytes, true},  // 30 records past 64 kB: all counted
        {RecordStore::MaxRows, 16u << 20, true},          // a read that fits
        {20, 16u << 20, false},                           // more records than the cap: not all counted
    };
    for (const auto& cap : caps) {
        auto result = store.read(RecordStore::readOf(session, node, RecordQuery{}, cap.rows, cap.bytes));
        const auto told = RecordStore::wholeOf(result.get());
        ASSERT_EQ(told.has_value(), cap.told) << cap.rows;
        if (cap.told) {
            EXPECT_GE(*told, size) << "never less than the answer";
            EXPECT_LE(*told, size + size / 10) << "nor much more";
        }
    }
}

TEST_F(RecordStoreTest, AReadCountsEveryPathSegmentAndEscapeItsAnswerWrites) {
    // Records whose answer is mostly the path above them (its levels records of their own, as
    // the service writes them): each under a parent segment of its own, deep chains, keys that
    // the answer escapes; records of one parent, and values nested inside records, counted
    // nearly as they are.
    const std::string node = "authenticated-users/" + uid + "/paths";
    const std::string segment(700, 's'), quotes(300, '"');
    const struct {
        const char* layout;
        std::size_t records;
        std::function<std::pair<std::string, std::string>(std::size_t)> place;  // parent below the node, key
        double slack;  // the most the count may pass the answer by
        std::string fields = R"({"v": 1})";
    } layouts[] = {
        {"a segment of its own", 60, [&](std::size_t i) { return std::pair(segment + std::to_string(i), std::string("k")); }, 1.1},
        {"two segments of its own", 60,
         [&](std::size_t i) { return std::pair(std::to_string(i) + segment + "/" + segment, std::string("k")); }, 1.1},
        {"a deep chain", 40,
         [&](std::size_t i) {
             std::string parent = "c" + std::to_string(i);
             for (int level = 0; level < 20; ++level) parent += "/" + std::string(40, 'd');
             return std::pair(parent, std::string("k"));
         }, 1.2},
        {"escaped segments and keys", 60,
         [&](std::size_t i) { return std::pair(quotes + std::to_string(i), std::string(300, '\\')); }, 1.1},
        {"one parent", 400, [&](std::size_t i) { return std::pair(std::string("one"), "k" + std::to_string(i)); }, 1.5},
        {"values nested inside", 60, [&](std::size_t i) { return std::pair(std::string("in"), "n" + std::to_string(i)); },
         1.1, R"({"a": {"b": {"c": {"d": ")" + std::string(500, 'x') + R"("}}}, "e": [{"f": "\"\\"}]})"},
    };
    RecordStore store(connection);
    for (const auto& layout : layouts) {
        connection.run("DELETE FROM records WHERE owner = $1", {&uid});
        for (std::size_t i = 0; i < layout.records; ++i) {
            const auto [below, key] = layout.place(i);
            put(node + "/" + below + "/" + key, layout.fields);
        }
        auto whole = store.read(RecordStore::readOf(session, node, RecordQuery{}, RecordStore::MaxRows, 64u << 20));
        ASSERT_EQ(RecordStore::fit(whole.get(), RecordStore::MaxRows), RecordStore::Fit::Fits) << layout.layout;
        const std::size_t size = DatabaseService::readAnswer(whole.get(), node).body.size();
        const struct {
            std::size_t rows, bytes;
            bool fits;
        } caps[] = {
            {RecordStore::MaxRows, size - 1, false},
            {ReadLane::LoopRows, std::min(ReadLane::LoopBytes, size - 1), false},
            {RecordStore::MaxRows, static_cast<std::size_t>(static_cast<double>(size) * layout.slack), true},
        };
        for (const auto& cap : caps) {
            auto result = store.read(RecordStore::readOf(session, node, RecordQuery{}, cap.rows, cap.bytes));
            const auto fit = RecordStore::fit(result.get(), cap.rows);
            EXPECT_EQ(fit == RecordStore::Fit::Fits, cap.fits)
                << layout.layout << ": an answer of " << size << " bytes read with a cap of " << cap.rows << " / "
                << cap.bytes;
        }
    }
}

TEST_F(RecordStoreTest, AValueInsideARecordIsReadFromTheRecordAboveItAloneWhateverLiesBeside) {
    // Many records beside it: a read of a value inside one, or of nothing, looks up each level
    // above it by the index, never the records beside it (in the plan the read connections keep).
    const std::string node = "authenticated-users/" + uid + "/beside";
    put(node + "/k", R"({"a": {"b": 1}})");
    const std::string parent = node;
    connection.run("INSERT INTO records (parent, key, fields, owner) SELECT $1 || '/p' || n % 40, 's' || n, '{}', $2 "
                   "FROM generate_series(1, 20000) n", {&parent, &uid});
    connection.execute("ANALYZE records");
    RecordStore store(connection);
    const struct {
        std::string node;
        const char* value;
    } reads[] = {{node + "/k/a/b", "1"}, {node + "/k/a", R"({"b":1})"}, {node + "/missing/x", "null"}, {node + "/k/z", "null"}};
    for (const auto& read : reads) {
        const auto statement = RecordStore::readOf(session, read.node, RecordQuery{}, RecordStore::MaxRows, 1u << 20);
        EXPECT_LT(blocksOf(connection, statement, true), 60u) << read.node;
        auto result = store.read(statement);
        EXPECT_EQ(DatabaseService::readAnswer(result.get(), read.node).body, read.value) << read.node;
    }
    // And so do the writes beside them, at the value inside the record and below it.
    const auto value = [](const char* json) { return *JsonDocument::read(json); };
    const struct {
        const char* what;
        std::variant<RecordWrite, std::string> write;
        bool removal;
    } writes[] = {
        {"a PUT below a value inside a record", RecordWrite::put(node + "/k/a/c", value(R"({"d": 1})")), false},
        {"a PATCH of paths", RecordWrite::patch(node + "/k", value(R"({"a/b": 2, "e/f": 3})")), false},
        {"a DELETE inside a record", RecordWrite::removal(node + "/k/a/b"), true},
        {"a DELETE of nothing", RecordWrite::removal(node + "/missing/x"), true},
    };
    for (const auto& one : writes) {
        const auto& write = std::get<RecordWrite>(one.write);
        std::string call = std::string("EXPLAIN (ANALYZE, BUFFERS) SELECT ") + (one.removal ? "records_remove('" : "records_write('") +
                           uid + "', 0, '" + write.segments() + "', " + write.root();
        if (!one.removal) call += ", " + write.replaces() + ", '" + write.written() + "'";
        call += ", ''";  // a token made before tokens named their session
        connection.execute("SET enable_nestloop = off");
        connection.run((call + ")").c_str(), {});  // its function's first call reads the catalog
        auto plan = connection.run((call + ")").c_str(), {});
        connection.execute("RESET enable_nestloop");
        const std::string line = PQgetvalue(plan.get(), 1, 0);
        const std::regex count("(hit|read|dirtied|written)=([0-9]+)");
        std::size_t blocks = 0;
        for (auto match = std::sregex_iterator(line.begin(), line.end(), count); match != std::sregex_iterator(); ++match)
            blocks += std::stoul((*match)[2]);
        EXPECT_LT(blocks, 200u) << one.what << ": " << line;
    }
    auto left = store.read(RecordStore::readOf(session, node + "/k", RecordQuery{}, RecordStore::MaxRows, 1u << 20));
    EXPECT_EQ(DatabaseService::readAnswer(left.get(), node + "/k").body, R"({"a":{"c":{"d":1}},"e":{"f":3}})");
}

/// What the session did to the records since its counts were last handed to the server's
/// statistics (the rows its scans read, the table's and its indexes' entries, and the rows it
/// updated): two of them taken within one transaction tell what it did between them.
struct Touched {
    long long read = 0, updated = 0;
    Touched operator-(const Touched& before) const { return {read - before.read, updated - before.updated}; }
};

Touched touched(Connection& connection) {
    auto counts = connection.run(
        "SELECT pg_stat_get_xact_tuples_returned('records'::regclass) + (SELECT coalesce(sum("
        "pg_stat_get_xact_tuples_returned(indexrelid)), 0) FROM pg_index WHERE indrelid = 'records'::regclass), "
        "pg_stat_get_xact_tuples_updated('records'::regclass)", {});
    return {std::atoll(PQgetvalue(counts.get(), 0, 0)), std::atoll(PQgetvalue(counts.get(), 0, 1))};
}

TEST_F(RecordStoreTest, AWriteOfANodeReadsNoRecordOfTheSiblingsWhoseNamesBeginWithIts) {
    // "x-1", "x 1" and "x!" sort between "x" and "x0": their records are no part of x's subtree,
    // and a write of x neither changes them nor reads them.
    const std::string near = "authenticated-users/" + uid + "/near", node = near + "/x";
    const std::vector<std::string> siblings = {near + "/x-1", near + "/x 1", near + "/x!"};
    for (const auto& sibling : siblings) {
        put(sibling, R"({"own": 1})");
        connection.run("INSERT INTO records (parent, key, fields, owner) SELECT $1, 'c' || n, '{\"v\": 1}', $2 "
                       "FROM generate_series(1, 2000) n", {&sibling, &uid});
    }
    connection.execute("ANALYZE records");
    put(node, R"({"a": {"b": 1}})");
    const auto value = [](const char* json) { return *JsonDocument::read(json); };
    const struct {
        const char* what;
        std::variant<RecordWrite, std::string> write;
    } writes[] = {
        {"a PUT", RecordWrite::put(node, value(R"({"a": 1})"))},
        {"a PATCH", RecordWrite::patch(node, value(R"({"a/b": 2, "c": 3})"))},
        {"a DELETE", RecordWrite::removal(node)},
        {"a PUT of the node gone", RecordWrite::put(node, value(R"({"a": {"b": 1}})"))},
        {"a DELETE of a value inside it", RecordWrite::removal(node + "/a/b")},
    };
    RecordStore store(connection);
    for (const auto& one : writes) {
        const auto& write = std::get<RecordWrite>(one.write);
        connection.execute("BEGIN");
        const Touched before = touched(connection);
        std::string stored;
        const auto done = write.kind() == RecordWrite::Kind::Remove ? store.remove(session, write)
                                                                      : store.write(session, write, stored);
        const Touched rows = touched(connection) - before;
        connection.execute("COMMIT");
        EXPECT_EQ(done, RecordStore::Write::Stored) << one.what;
        EXPECT_LT(rows.read, 100) << one.what << " beside 6,000 records of its siblings";
    }
    for (const auto& sibling : siblings) {
        auto left = store.read(RecordStore::readOf(session, sibling, RecordQuery{}, RecordStore::MaxRows, 1u << 20));
        auto tree = JsonDocument::read(DatabaseService::readAnswer(left.get(), sibling).body);
        ASSERT_TRUE(tree && tree->dictionary()) << sibling;
        EXPECT_EQ(tree->dictionary()->size(), 2001u) << sibling << ": its own value and its 2,000 children stay";
    }
}

TEST_F(RecordStoreTest, APatchOfManyPathsWritesEachRecordItChangesOnce) {
    // A PATCH's cost is linear in its keys: each record it changes is written once, however many
    // of its paths end in it (written one after another, a record of n keys took n writes, each
    // of the whole record: n squared).
    const std::string node = "authenticated-users/" + uid + "/many";
    put(node, R"({"k00000": {"y": 1}})");
    platform::ValueDictionary members;
    for (int index = 0; index < 2000; ++index) {
        char key[16];
        std::snprintf(key, sizeof key, "k%05d/x", index);
        members.emplace(common::String::fromUtf8(key), platform::Value(1));
    }
    auto write = RecordWrite::patch(node, platform::Value(std::move(members)));
    ASSERT_TRUE(std::holds_alternative<RecordWrite>(write));
    RecordStore store(connection);
    connection.execute("BEGIN");
    const Touched before = touched(connection);
    std::string stored;
    const auto done = store.write(session, std::get<RecordWrite>(write), stored);
    const Touched rows = touched(connection) - before;
    connection.execute("COMMIT");
    ASSERT_EQ(done, RecordStore::Write::Stored);
    EXPECT_LE(rows.updated, 1) << "the node's record, written once";
    auto read = store.read(RecordStore::readOf(session, node, RecordQuery{}, RecordStore::MaxRows, 1u << 20));
    auto tree = JsonDocument::read(DatabaseService::readAnswer(read.get(), node).body);
    ASSERT_TRUE(tree && tree->dictionary());
    EXPECT_EQ(tree->dictionary()->size(), 2000u);
    EXPECT_EQ(JsonDocument::write(tree->dictionary()->at(u"k00000")), R"({"x":1,"y":1})") << "the value beside stays";
}

TEST_F(RecordStoreTest, WritesOfOneAccountFromTwoConnectionsFollowEachOther) {
    // A write held inside its statement (a row it changes locked by another session) holds every
    // other write of its account, whatever node that writes, until it ends: an account's writes
    // never interleave their levels.
    const std::string base = "authenticated-users/" + uid;
    put(base + "/one", R"({"a": 1})");
    Connection first(fixtureConninfo()), second(fixtureConninfo()), holder(fixtureConninfo()), watcher(fixtureConninfo());
    const auto pidOf = [](Connection& connection) {
        auto pid = connection.run("SELECT pg_backend_pid()::text", {});
        return std::string(PQgetvalue(pid.get(), 0, 0));
    };
    const std::string firstPid = pidOf(first), secondPid = pidOf(second), parent = base, key = "one";
    // Whether a session waits for a lock; or, once `done`, that it no longer runs.
    const auto waitsForLock = [&](const std::string& pid, const std::atomic<bool>& done) {
        for (int tries = 0; tries < 6000 && !done; ++tries) {
            auto state = watcher.run("SELECT wait_event_type = 'Lock' FROM pg_stat_activity WHERE pid = $1::int", {&pid});
            if (PQntuples(state.get()) == 1 && PQgetvalue(state.get(), 0, 0)[0] == 't') return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    };
    holder.execute("BEGIN");
    holder.run("SELECT 1 FROM records WHERE parent = $1 AND key = $2 FOR UPDATE", {&parent, &key});
    const auto value = [](const char* json) { return *JsonDocument::read(json); };
    const auto patch = std::get<RecordWrite>(RecordWrite::patch(base + "/one", value(R"({"b": 2})")));
    const auto put = std::get<RecordWrite>(RecordWrite::put(base + "/two", value(R"({"c": 3})")));
    std::atomic<bool> firstDone{false}, secondDone{false};
    RecordStore::Write firstWrite{}, secondWrite{};
    std::thread one([&] {
        std::string stored;
        firstWrite = RecordStore(first).write(session, patch, stored);
        firstDone = true;
    });
    const bool firstHeld = waitsForLock(firstPid, firstDone);
    std::thread two([&] {
        std::string stored;
        secondWrite = RecordStore(second).write(session, put, stored);
        secondDone = true;
    });
    const bool secondHeld = waitsForLock(secondPid, secondDone);
    const bool secondWaited = !secondDone;
    holder.execute("ROLLBACK");
    one.join();
    two.join();
    EXPECT_TRUE(firstHeld) << "the first write waits for the row held";
    EXPECT_TRUE(secondHeld && secondWaited) << "the second write, of another node, waits for the first";
    EXPECT_EQ(firstWrite, RecordStore::Write::Stored);
    EXPECT_EQ(secondWrite, RecordStore::Write::Stored);
    RecordStore store(connection);
    auto read = store.read(RecordStore::readOf(session, base, RecordQuery{}, RecordStore::MaxRows, 1u << 20));
    EXPECT_EQ(DatabaseService::readAnswer(read.get(), base).body, R"({"one":{"a":1,"b":2},"two":{"c":3}})");
}

TEST(RecordStoreSchemaTest, RecordsWrittenBeforeSizesWereKeptAreCountedAndLaterWritesKeepThemTrue) {
    // A database of its own, taken back to before the sizes were kept (the sixth step, which runs
    // again with those after it).
    const ScratchDatabase database("record_sizes");
    {
        Connection connection(database.conninfo());
        Schema::ensure(connection);
        // The sizes' step (the sixth) and those after it are undone and run again.
        connection.execute("DROP TRIGGER records_text_bytes ON records; ALTER TABLE records DROP COLUMN text_bytes; "
                           "DELETE FROM schema_migrations WHERE version >= 6; "  // the step that kept the sizes and those after it
                           "INSERT INTO accounts (uid) VALUES ('u'); INSERT INTO records (parent, key, fields, owner) "
                           "VALUES ('p', 'old', '{\"a\": [1, \"\\u00e9\"]}', 'u')");
        Schema::ensure(connection);
        connection.execute("INSERT INTO records (parent, key, fields, owner) VALUES ('p', 'new', '{\"b\": 2}', 'u'); "
                           "UPDATE records SET fields = fields || '{\"c\": \"three\"}' WHERE key = 'new'");
        auto sizes = connection.run("SELECT key, text_bytes = octet_length(fields::text) FROM records ORDER BY key", {});
        ASSERT_EQ(PQntuples(sizes.get()), 2);
        for (int row = 0; row < 2; ++row) {
            EXPECT_STREQ(PQgetvalue(sizes.get(), row, 1), "t") << PQgetvalue(sizes.get(), row, 0);
        }
    }
}

TEST(RecordStoreSchemaTest, TheBoundOfAStoredRecordKeepsRecordsStoredBeforeAndHoldsForEveryLaterWrite) {
    // A database taken back to before the bound, with a record past it stored then.
    const ScratchDatabase database("record_bound");
    {
        Connection connection(database.conninfo());
        Schema::ensure(connection);
        connection.execute("CREATE OR REPLACE FUNCTION records_text_bytes() RETURNS trigger LANGUAGE plpgsql AS $$ "
                           "BEGIN NEW.text_bytes := octet_length(NEW.fields::text); RETURN NEW; END $$; "  // as it was
                           "DELETE FROM schema_migrations WHERE version >= 9; INSERT INTO accounts (uid) VALUES ('u'); "
                           "INSERT INTO records (parent, key, fields, owner) "
                           "SELECT 'p', 'old', jsonb_build_object('a', array_fill(1e-300::numeric, ARRAY[4000])), 'u'");
        Schema::ensure(connection);
        auto kept = connection.run("SELECT text_bytes > 1048576 FROM records WHERE key = 'old'", {});
        ASSERT_EQ(PQntuples(kept.get()), 1);
        EXPECT_STREQ(PQgetvalue(kept.get(), 0, 0), "t") << "the record stored before stays";
        const std::string big = "{\"a\": \"" + std::string(DatabaseService::MaxRecordBytes, 'x') + "\"}",
                          half = "{\"b\": \"" + std::string(DatabaseService::MaxRecordBytes / 2, 'y') + "\"}";
        const struct {
            const char* what;
            std::string sql;
            const std::string& fields;
            bool taken;
        } writes[] = {
            {"a record past the bound", "INSERT INTO records (parent, key, fields, owner) VALUES ('p', 'big', $1::jsonb, 'u')",
             big, false},
            {"half of it", "INSERT INTO records (parent, key, fields, owner) VALUES ('p', 'half', $1::jsonb, 'u')", half,
             true},
            {"a merge past it", "UPDATE records SET fields = fields || jsonb_build_object('c', $1::jsonb) WHERE key = 'half'",
             half, false},
            {"a change of the record stored before that keeps it past",
             "UPDATE records SET fields = fields || jsonb_build_object('d', $1::jsonb ->> 'b') WHERE key = 'old'", half,
             false},
            {"a change of it that leaves it past but smaller",
             "UPDATE records SET fields = jsonb_set(fields, '{a,0}', '1') WHERE key = 'old' AND $1::jsonb IS NOT NULL", half,
             true},
            {"its removal", "DELETE FROM records WHERE key = 'old' AND $1::jsonb IS NOT NULL", half, true},
        };
        for (const auto& write : writes) {
            auto result = connection.run(write.sql.c_str(), {&write.fields}, {"23514"});
            EXPECT_EQ(Connection::state(result.get()).empty(), write.taken) << write.what;
        }
    }
}

TEST(RecordStoreSchemaTest, ARecordTheMoveOfRefusedNamesTookPastTheBoundIsChangedAndItsNamesDeleted) {
    // A database taken back to before the refused names were moved, with a record just within the
    // bound whose 100 names each hold 200 dots: escaped ("~2E"), they take it past the bound.
    const ScratchDatabase database("refused_bound");
    Connection connection(database.conninfo());
    Schema::ensure(connection);
    connection.execute("CREATE OR REPLACE FUNCTION records_text_bytes() RETURNS trigger LANGUAGE plpgsql AS $$ "
                       "BEGIN NEW.text_bytes := octet_length(NEW.fields::text); RETURN NEW; END $$; "  // as it was then
                       "ALTER TABLE records ADD CONSTRAINT records_text_bytes_bound CHECK (text_bytes <= 1048576) NOT VALID; "
                       "DELETE FROM schema_migrations WHERE version >= 15; INSERT INTO accounts (uid) VALUES ('u'); "
                       "INSERT INTO records (parent, key, fields, owner) VALUES ('authenticated-users', 'u', '{}', 'u'); "
                       "INSERT INTO records (parent, key, fields, owner) SELECT 'authenticated-users/u', 'big', "
                       "jsonb_object_agg(repeat('.', 200) || lpad(n::text, 3, '0'), repeat('v', 10100)), 'u' FROM generate_series(1, 100) n");
    Schema::ensure(connection);
    auto size = connection.run("SELECT text_bytes FROM records WHERE key = 'big'", {});
    ASSERT_GT(std::atoll(PQgetvalue(size.get(), 0, 0)), static_cast<long long>(DatabaseService::MaxRecordBytes))
        << "the move took the record past the bound";
    RecordStore store(connection);
    const SessionClaims session{"u", 0, 0};
    const std::string node = "authenticated-users/u/big";
    std::string dots;
    for (int i = 0; i < 200; ++i) dots += "~2E";
    const auto name = [&](int n) { return dots + (n < 10 ? "00" : "0") + std::to_string(n); };
    const auto value = [](const std::string& json) { return *JsonDocument::read(json, nullptr, JsonDocument::Nulls::Kept); };
    const struct {
        const char* what;
        std::variant<RecordWrite, std::string> write;
        RecordStore::Write outcome;
    } writes[] = {
        {"a PATCH that makes it larger", RecordWrite::patch(node, value(R"({"more": ")" + std::string(1000, 'm') + "\"}")),
         RecordStore::Write::TooLarge},
        {"a PATCH of one of its values", RecordWrite::patch(node, value("{\"" + name(1) + "\": \"w\"}")),
         RecordStore::Write::Stored},
        {"a PATCH removing one", RecordWrite::patch(node, value("{\"" + name(2) + "\": null}")), RecordStore::Write::Stored},
        {"a DELETE of one", RecordWrite::removal(node + "/" + name(3)), RecordStore::Write::Stored},
    };
    for (const auto& one : writes) {
        std::string stored;
        EXPECT_EQ(store.write(session, std::get<RecordWrite>(one.write), stored), one.outcome) << one.what;
    }
    const std::string first = name(1), second = name(2), third = name(3);
    auto left = connection.run("SELECT fields ->> $1, fields ? $2, fields ? $3, fields ? 'more' FROM records WHERE key = 'big'",
                               {&first, &second, &third});
    EXPECT_STREQ(PQgetvalue(left.get(), 0, 0), "w");
    EXPECT_STREQ(PQgetvalue(left.get(), 0, 1), "f");
    EXPECT_STREQ(PQgetvalue(left.get(), 0, 2), "f");
    EXPECT_STREQ(PQgetvalue(left.get(), 0, 3), "f");
}

TEST(RecordStoreSchemaTest, RecordsWrittenBeforeTheTreeReadTheSameAndAreAtTheirPathsOnceMoved) {
    // A database taken back to before the records were one tree, with what that version stored:
    // values nested in a record's fields, a record below a field of its name (reads gave the
    // record), records below levels nobody wrote.
    const ScratchDatabase database("one_tree");
    Connection connection(database.conninfo());
    Schema::ensure(connection);
    connection.execute(R"sql(DELETE FROM schema_migrations WHERE version >= 13;
        INSERT INTO accounts (uid) VALUES ('u');
        INSERT INTO records (parent, key, fields, owner) VALUES
          ('authenticated-users', 'u', '{"name": "U", "notes": 5}', 'u'),
          ('authenticated-users/u/notes', 'n1', '{"text": "one", "links": {"l0": {"to": "x"}}, "tags": {"a": 1}}', 'u'),
          ('authenticated-users/u/notes/n1/links', 'l1', '{"to": "n2"}', 'u'),
          ('authenticated-users/u/notes/n2/sub', 's1', '{"x": 1}', 'u'),
          ('users', 'u', '{"registered": "yes", "apps": {"a": true}}', 'u'))sql");
    std::vector<std::string> told;
    Schema::ensure(connection, [&](const std::string& line) { told.push_back(line); });
    ASSERT_EQ(told.size(), 2u) << "the one tree's step, then the refused names'";
    EXPECT_NE(told[0].find("2 fields hidden"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find("4 levels"), std::string::npos) << told[0];

    RecordStore store(connection);
    const SessionClaims session{"u", 0, 0};
    const auto read = [&](const std::string& node, RecordQuery query = {}) {
        auto result = store.read(RecordStore::readOf(session, node, query, RecordStore::MaxRows, 1u << 20));
        auto value = JsonDocument::read(DatabaseService::readAnswer(result.get(), node).body);
        return value ? JsonDocument::write(*value) : std::string("null");
    };
    const struct {
        const char* node;
        const char* value;
    } reads[] = {
        {"authenticated-users/u", R"({"name":"U","notes":{"n1":{"links":{"l1":{"to":"n2"}},"tags":{"a":1},"text":"one"},)"
                                  R"("n2":{"sub":{"s1":{"x":1}}}}})"},  // as that version read it
        {"authenticated-users/u/notes/n1/tags/a", "1"},
        {"authenticated-users/u/notes/n1/links", R"({"l1":{"to":"n2"}})"},
        {"authenticated-users/u/notes/n2/sub/s1/x", "1"},
        {"users/u/apps/a", "true"},
    };
    for (const auto& one : reads) EXPECT_EQ(read(one.node), one.value) << one.node;
    RecordQuery byKey;
    byKey.order = RecordQuery::Order::Key;
    byKey.first = 5;
    EXPECT_EQ(read("authenticated-users/u/notes", byKey), read("authenticated-users/u/notes"))
        << "a level nobody wrote is a child a query finds";
    auto hidden = connection.run("SELECT count(*) FROM records WHERE fields ? 'links' OR fields ? 'notes'", {});
    EXPECT_STREQ(PQgetvalue(hidden.get(), 0, 0), "0") << "the fields that records hid are gone";
}

/// A text as an SQL literal.
std::string literal(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

/// The blocks (hit or read) the whole statement touches as EXPLAIN (ANALYZE, BUFFERS) counts them,
/// its own and those of the statements inside the functions it calls, run on `connection` as
/// the service prepares it: its plan made once for any values (as it becomes after its sixth
/// run), with the connection's own planner settings.
std::size_t genericBlocks(pg_conn* connection, const std::string& sql, const std::vector<std::string>& values,
                          std::string& plan) {
    const auto run = [&](const std::string& text) {
        Connection::Result result(PQexec(connection, text.c_str()), &PQclear);
        const auto status = PQresultStatus(result.get());
        EXPECT_TRUE(status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) << text << ": " << PQerrorMessage(connection);
        return result;
    };
    std::string execute = "EXPLAIN (ANALYZE, BUFFERS) EXECUTE measured";
    for (std::size_t i = 0; i < values.size(); ++i) execute += (i ? ", " : "(") + literal(values[i]) + (i + 1 == values.size() ? ")" : "");
    run("SET plan_cache_mode = force_generic_plan");
    run("PREPARE measured AS " + sql);
    auto explained = run(execute);
    run("DEALLOCATE measured");
    run("RESET plan_cache_mode");
    plan.clear();
    std::size_t blocks = 0;
    bool counted = false;
    for (int row = 0; row < PQntuples(explained.get()); ++row) {
        const std::string line = PQgetvalue(explained.get(), row, 0);
        plan += line + "\n";
        if (counted || line.find("Buffers:") == std::string::npos) continue;
        const std::regex count("(hit|read)=([0-9]+)");
        for (auto match = std::sregex_iterator(line.begin(), line.end(), count); match != std::sregex_iterator(); ++match)
            blocks += std::stoul((*match)[2]);
        counted = true;  // the first is the whole statement's
    }
    EXPECT_TRUE(counted) << "no buffers in the plan of " << sql;
    // Nor is it compiled at each run (seconds on a busy core), whatever cost the plan's estimates add up to.
    EXPECT_EQ(plan.find("JIT:"), std::string::npos) << plan;
    return blocks;
}

/// The answer of the read run once on `connection` as a plain statement with its values.
Answer answerOf(pg_conn* connection, const RecordStore::Read& read, const std::string& node) {
    std::vector<const char*> values;
    for (const auto& value : read.values) values.push_back(value.c_str());
    Connection::Result result(PQexecParams(connection, read.sql.c_str(), static_cast<int>(values.size()), nullptr,
                                           values.data(), nullptr, nullptr, 0),
                              &PQclear);
    return DatabaseService::readAnswer(result.get(), node);
}

TEST(RecordPlansTest, EveryStatementTouchesOnlyItsOwnNodesRowsBesideAMillionRecordsOfAnotherAccount) {
    // One node of another account holds nearly the whole table, and the statistics say so (as
    // autovacuum's ANALYZE comes to say of a table one account filled): a plan made once for any
    // values then expects a node to hold a large part of the table, and one that walks the whole
    // index looks cheaper than looking each node up. Every statement of the records, as the
    // service prepares it on its workers and its read connections, touches the blocks of its own
    // node's rows alone (a walk of the index touches thousands).
    const ScratchDatabase database("record_plans");
    Connection connection(database.conninfo());
    Schema::ensure(connection);
    connection.execute("INSERT INTO accounts (uid) VALUES ('crowd'), ('b'); "
                       "INSERT INTO token_sessions (id, uid, expires) VALUES ('signed-in', 'b', now() + interval '1 day'); "
                       "SET session_replication_role = replica; "
                       "INSERT INTO records (parent, key, fields, owner, text_bytes) SELECT 'authenticated-users/crowd/big', "
                       "'c' || n, '{\"v\": 1}', 'crowd', 8 FROM generate_series(1, 1000000) n; "
                       "RESET session_replication_role; ANALYZE records");
    pg_conn* worker = Connection::open(database.conninfo());
    pg_conn* reads = Connection::openForReads(database.conninfo(), "plans");
    const SessionClaims session{"b", 0, 0, "signed-in"};
    const auto value = [](const char* json) { return *JsonDocument::read(json, nullptr, JsonDocument::Nulls::Kept); };
    const std::string node = "authenticated-users/b/n";
    struct Case {
        std::string what;
        std::string sql;
        std::vector<std::string> values;
    };
    const auto writeCase = [&](const std::string& what, const std::variant<RecordWrite, std::string>& made) {
        const auto& write = std::get<RecordWrite>(made);
        if (write.kind() == RecordWrite::Kind::Remove)
            return Case{what, RecordSql::remove(), {"b", "0", write.segments(), write.root(), session.session}};
        return Case{what, RecordSql::write(),
                    {"b", "0", write.segments(), write.root(), write.replaces(), write.written(), session.session}};
    };
    const auto writes = [&](const std::string& at) {
        return std::vector<Case>{
            writeCase("a PUT", RecordWrite::put(at, value(R"({"a": {"b": 1}, "l": [1, 2, 3], "s": 5})"))),
            writeCase("a PUT of a child", RecordWrite::put(at + "/r", value(R"({"x": 1})"))),
            writeCase("a PUT below it", RecordWrite::put(at + "/r/q", value(R"({"y": 2})"))),
            writeCase("a PUT inside a record", RecordWrite::put(at + "/a/d", value(R"({"z": 1})"))),
            writeCase("a PATCH", RecordWrite::patch(at, value(R"({"s": 6, "a/c": 2, "r/x": null, "t": {"u": 1}})"))),
            writeCase("a PATCH of paths below records", RecordWrite::patch(at, value(R"({"r/q/y": 3, "r/q/w": {"v": 1}})"))),
            writeCase("a PUT of no value", RecordWrite::put(at + "/t", value("null"))),
            writeCase("a DELETE inside a record", RecordWrite::removal(at + "/a/b")),
            writeCase("a DELETE of nothing", RecordWrite::removal(at + "/missing/x")),
            writeCase("a DELETE of records", RecordWrite::removal(at + "/r")),
            writeCase("a PUT over records below", RecordWrite::put(at, value(R"({"a": {"b": 1}, "r": {"q": {"y": 1}}})"))),
        };
    };
    // Each function's statements planned once (their first run reads the catalog), then measured.
    std::string plan;
    for (const auto& one : writes("authenticated-users/b/warm")) genericBlocks(worker, one.sql, one.values, plan);
    for (const auto& one : writes(node))
        EXPECT_LT(genericBlocks(worker, one.sql, one.values, plan), 300u) << one.what << ":\n" << plan;

    // The reads as the read connections run them, and what their costs count first.
    const auto query = [](RecordQuery::Order order, std::size_t first, std::size_t last, const char* child = "",
                          std::optional<RecordQuery::Bound> equal = std::nullopt) {
        RecordQuery made;
        made.order = order;
        made.first = first;
        made.last = last;
        made.child = child;
        made.equal = std::move(equal);
        return made;
    };
    RecordQuery shallow;
    shallow.shallow = true;
    const struct {
        std::string node;
        RecordQuery query;
    } readCases[] = {
        {node, {}},
        {node + "/a", {}},
        {node + "/a/b", {}},
        {node + "/missing/x", {}},
        {node, shallow},
        {node, query(RecordQuery::Order::Key, 2, 0)},
        {node, query(RecordQuery::Order::Value, 0, 1)},
        {node, query(RecordQuery::Order::Child, 0, 0, "q", RecordQuery::Bound{4, "x"})},
    };
    for (const auto& one : readCases) {
        const auto read = RecordStore::readOf(session, one.node, one.query, RecordStore::MaxRows, 1u << 20);
        EXPECT_LT(genericBlocks(reads, read.sql, read.values, plan), 100u) << "a read of " << one.node << ":\n" << plan;
    }
    // And as the loop's connections run them, bounded in what they read beyond their answers.
    for (const auto& one : readCases) {
        auto read = RecordStore::readOf(session, one.node, one.query, ReadLane::LoopRows, ReadLane::LoopBytes);
        RecordStore::scanCap(read, ReadLane::LoopScan, ReadLane::LoopScanBytes);
        EXPECT_LT(genericBlocks(reads, read.sql, read.values, plan), 100u) << "a loop's read of " << one.node << ":\n" << plan;
    }
    // The account's deletion takes its own records alone (through their owners' index), once its
    // foreign key's statement is planned (by another account's deletion).
    connection.execute("SET plan_cache_mode = force_generic_plan; INSERT INTO accounts (uid) VALUES ('warm')");
    Store(connection).deleteAccount("warm");
    connection.execute("BEGIN");
    const Touched before = touched(connection);
    Store(connection).deleteAccount("b");
    const Touched rows = touched(connection) - before;
    connection.execute("COMMIT");
    EXPECT_LT(rows.read, 1000) << "an account's deletion beside a million records of another";
    PQfinish(worker);
    PQfinish(reads);
}

TEST(RecordPlansTest, AQueryByKeyOrByValueReadsOnlyWhatItsLimitAndRangeNameOfAMillionChildren) {
    // One node of a million children (records of their own), a few values of its own and a
    // record below one child: a query by key or by value reads the children in the index's
    // order, as many as its limit takes, or the range its bounds name, never every child.
    const ScratchDatabase database("record_queries");
    Connection connection(database.conninfo());
    Schema::ensure(connection);
    const std::string node = "authenticated-users/b/big";
    connection.execute(("INSERT INTO accounts (uid) VALUES ('b'); SET session_replication_role = replica; "
                        "INSERT INTO records (parent, key, fields, owner, text_bytes) SELECT '" + node +
                        "', 'c' || lpad(n::text, 7, '0'), jsonb_build_object('v', n), 'b', 10 FROM generate_series(1, "
                        "1000000) n; INSERT INTO records (parent, key, fields, owner, text_bytes) VALUES ('authenticated-"
                        "users/b', 'big', '{\"m\": 1, \"a\": {\"x\": 1}}', 'b', 24), ('" + node +
                        "/c0000002', 'deep', '{\"d\": true}', 'b', 11); RESET session_replication_role; ANALYZE records")
                           .c_str());
    pg_conn* reads = Connection::openForReads(database.conninfo(), "queries");
    const SessionClaims session{"b", 0, 0};
    const auto text = [](const char* value) { return RecordQuery::Bound{4, value}; };
    const auto number = [](const char* value) { return RecordQuery::Bound{3, value}; };
    const auto query = [](RecordQuery::Order order, std::size_t first, std::size_t last,
                          std::optional<RecordQuery::Bound> start = std::nullopt,
                          std::optional<RecordQuery::Bound> end = std::nullopt,
                          std::optional<RecordQuery::Bound> equal = std::nullopt) {
        RecordQuery made;
        made.order = order;
        made.first = first;
        made.last = last;
        made.start = std::move(start);
        made.end = std::move(end);
        made.equal = std::move(equal);
        return made;
    };
    using Order = RecordQuery::Order;
    struct Case {
        const char* what;
        RecordQuery query;
        const char* answer;
    };
    std::string plan;
    const auto check = [&](const Case& one) {
        const auto read = RecordStore::readOf(session, node, one.query, RecordStore::MaxRows, 1u << 20);
        EXPECT_LT(genericBlocks(reads, read.sql, read.values, plan), 100u) << one.what << ":\n" << plan;
        EXPECT_EQ(answerOf(reads, read, node).body, one.answer) << one.what;
    };
    const Case cases[] = {
        {"$key, the first", query(Order::Key, 1, 0), R"({"a":{"x":1}})"},
        {"$key, the last", query(Order::Key, 0, 1), R"({"m":1})"},
        {"$key from a bound", query(Order::Key, 2, 0, text("c0000002")),
         R"({"c0000002":{"v":2,"deep":{"d":true}},"c0000003":{"v":3}})"},
        {"$key up to a bound", query(Order::Key, 0, 1, std::nullopt, text("c0500000")), R"({"c0500000":{"v":500000}})"},
        {"$key between bounds", query(Order::Key, 0, 0, text("c0000010"), text("c0000011")),
         R"({"c0000010":{"v":10},"c0000011":{"v":11}})"},
        {"$key equal to one", query(Order::Key, 0, 0, std::nullopt, std::nullopt, text("c0000007")),
         R"({"c0000007":{"v":7}})"},
        {"$value, the first", query(Order::Value, 1, 0), R"({"m":1})"},
        {"$value, the last", query(Order::Value, 0, 1), R"({"c1000000":{"v":1000000}})"},
        {"$value from a number", query(Order::Value, 2, 0, number("2")), R"({"a":{"x":1},"c0000001":{"v":1}})"},
        {"$value equal to one", query(Order::Value, 0, 0, std::nullopt, std::nullopt, number("1")), R"({"m":1})"},
        {"$value up to a text", query(Order::Value, 0, 0, std::nullopt, text("z")), R"({"m":1})"},
    };
    for (const auto& one : cases) check(one);
    // Children whose keys are integers (first, as numbers) and children that hold scalars
    // (ranked by them, before the objects): still read in the index's order, the scalars beside.
    connection.execute(("SET session_replication_role = replica; INSERT INTO records (parent, key, fields, owner, "
                        "text_bytes, scalar) VALUES ('" + node + "', '7', '\"seven\"', 'b', 7, true), ('" + node +
                        "', '12', '2', 'b', 1, true), ('" + node + "', '40', '{\"v\": 0}', 'b', 8, false); "
                        "RESET session_replication_role; ANALYZE records")
                           .c_str());
    const Case mixed[] = {
        {"$key, integers first", query(Order::Key, 2, 0), R"({"7":"seven","12":2})"},
        {"$key from an integer", query(Order::Key, 2, 0, text("12")), R"({"12":2,"40":{"v":0}})"},
        {"$key, the last", query(Order::Key, 0, 1), R"({"m":1})"},
        {"$value, scalars first", query(Order::Value, 3, 0), R"({"7":"seven","m":1,"12":2})"},
        {"$value, objects by key", query(Order::Value, 0, 2), R"({"c0999999":{"v":999999},"c1000000":{"v":1000000}})"},
        {"$value up to a text, the last", query(Order::Value, 0, 2, std::nullopt, text("z")), R"({"7":"seven","12":2})"},
    };
    for (const auto& one : mixed) check(one);
    // By a child's value, with no index to order them by: past the children a read orders,
    // the query is answered as one whose index is not defined, having counted them alone.
    RecordQuery byChild = query(Order::Child, 1, 0);
    byChild.child = "v";
    const auto read = RecordStore::readOf(session, node, byChild, RecordStore::MaxRows, 1u << 20);
    EXPECT_LT(genericBlocks(reads, read.sql, read.values, plan), 2000u) << "by a child:\n" << plan;
    const Answer refused = answerOf(reads, read, node);
    EXPECT_EQ(refused.status, 400);
    EXPECT_EQ(refused.body, R"({"error":"Index not defined, add \".indexOn\": \"v\", for path \"/authenticated-users/b/big\", )"
                            R"(to the rules"})");
    PQfinish(reads);
}

TEST(RecordPlansTest, AQueryByKeyWithALimitOverAMillionChildrenReadsLittleMoreThanAReadOfOneOfThem) {
    // A node of a million children beside a record written through the service (so that the
    // levels above hold records), read as the loop's connections read it: a query by key of its
    // first or last child looks up the record above the node once, stopping at the deepest level
    // that holds one, and reads of the keys' two ranges (integers, then the others) one child each.
    const ScratchDatabase database("keyed_children");
    Connection connection(database.conninfo());
    Schema::ensure(connection);
    connection.execute("INSERT INTO accounts (uid) VALUES ('b')");
    const SessionClaims session{"b", 0, 0};
    const std::string app = "authenticated-users/b/apps/reader", node = app + "/children";
    std::string stored;
    const auto members = *JsonDocument::read(R"({"m00001": 1, "m00002": 2})", nullptr, JsonDocument::Nulls::Kept);
    ASSERT_EQ(RecordStore(connection).write(session, std::get<RecordWrite>(RecordWrite::patch(app + "/members", members)),
                                            stored),
              RecordStore::Write::Stored);
    connection.execute(("SET session_replication_role = replica; INSERT INTO records (parent, key, fields, owner, "
                        "text_bytes) SELECT '" + node + "', 'c' || lpad(n::text, 7, '0'), jsonb_build_object('v', n), "
                        "'b', 10 FROM generate_series(1, 1000000) n; RESET session_replication_role; ANALYZE records")
                           .c_str());
    pg_conn* reads = Connection::openForReads(database.conninfo(), "keyed");
    std::string plan;
    const auto loopRead = [&](const std::string& at, const RecordQuery& query) {
        auto read = RecordStore::readOf(session, at, query, ReadLane::LoopRows, ReadLane::LoopBytes);
        RecordStore::scanCap(read, ReadLane::LoopScan, ReadLane::LoopScanBytes);
        return read;
    };
    const auto blocks = [&](const RecordStore::Read& read) {
        genericBlocks(reads, read.sql, read.values, plan);  // its first run reads the catalog and cold blocks
        return genericBlocks(reads, read.sql, read.values, plan);
    };
    const std::size_t child = blocks(loopRead(node + "/c0000001", RecordQuery()));
    const auto byKey = [](std::size_t first, std::size_t last) {
        RecordQuery made;
        made.order = RecordQuery::Order::Key;
        made.first = first;
        made.last = last;
        return made;
    };
    const struct {
        const char* what;
        RecordQuery query;
        const char* answer;
    } cases[] = {
        {"the first", byKey(1, 0), R"({"c0000001":{"v":1}})"},
        {"the last", byKey(0, 1), R"({"c1000000":{"v":1000000}})"},
    };
    for (const auto& one : cases) {
        const auto read = loopRead(node, one.query);
        // The query's own steps beyond the child's read: the record above, the two ranges of keys.
        EXPECT_LE(blocks(read), child + 16)
            << one.what << " (a read of one child: " << child << " blocks):\n" << plan;
        EXPECT_EQ(answerOf(reads, read, node).body, one.answer) << one.what;
    }
    PQfinish(reads);
}

TEST_F(RecordStoreTest, AReadPastItsCapsBringsNoMoreThanThemAndIsRefusedBeforeAnAnswerIsMade) {
    const std::string node = "authenticated-users/" + uid + "/big", fields = "{\"t\": \"" + std::string(10000, 'x') + "\"}";
    for (int index = 0; index < 40; ++index) write(node, "k" + std::to_string(index), fields);  // 400 kB of records
    RecordStore store(connection);

    auto capped = store.read(RecordStore::readOf(session, node, RecordQuery{}, RecordStore::MaxRows, 100000));
    EXPECT_EQ(fieldBytes(capped.get()), 0u) << "the server sent no fields of a read past the cap";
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
}

}  // namespace
}  // namespace cloudbridge::service
