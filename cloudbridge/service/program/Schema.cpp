#include "cloudbridge/service/program/Schema.h"

#include "cloudbridge/service/accounts/AccountFunctions.h"
#include "cloudbridge/service/accounts/AccountSchema.h"
#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/database/Transaction.h"
#include "cloudbridge/service/events/EventFunctions.h"
#include "cloudbridge/service/events/EventSchema.h"
#include "cloudbridge/service/records/RecordFunctions.h"
#include "cloudbridge/service/records/RecordSchema.h"
#include "cloudbridge/service/shares/BrakeSchema.h"
#include "cloudbridge/service/storage/StorageSchema.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace cloudbridge::service {

namespace {

/// The steps in the order they were made, each the parts' statements run in the order listed:
/// a step's number is its place here (as "schema_migrations" records it), so that a new one
/// goes last and none moves. A step that made functions alone makes nothing now (the functions
/// below replace them).
const std::vector<std::vector<SchemaStep>>& steps() {
    static const std::vector<std::vector<SchemaStep>> all = {
        {AccountSchema::FirstTables, RecordSchema::FirstTable, EventSchema::FirstTable, StorageSchema::FirstTable},
        {AccountSchema::Sessions, RecordSchema::Owners},
        {BrakeSchema::Tables},
        {AccountSchema::SignInTimes},
        {StorageSchema::ObjectClaims},
        {RecordSchema::Sizes},
        {StorageSchema::HeldClaims},
        {EventFunctions::Sizes, EventSchema::Bytes},
        {RecordSchema::Bound},
        {AccountSchema::ProvenAddresses},
        {EventSchema::Shares},
        {EventSchema::Blocks},
        {RecordSchema::OneTree},
        {},  // the records' writes (RecordFunctions)
        {RecordSchema::RefusedNames},
        {AccountSchema::TokenSessions},
        {RecordSchema::GrowthBound},  // and the records' lookups and lists (RecordFunctions)
        {AccountSchema::SessionRows},
        {RecordSchema::Scalars},
        {RecordSchema::KeyOrder},
        {AccountFunctions::Disabling, AccountSchema::DisablingEnds},
    };
    return all;
}

/// The functions the parts run now, each written once, installed after the last step (the
/// accounts' first: the records' call them).
const std::vector<const char*>& installed() {
    static const std::vector<const char*> all = {AccountFunctions::Disabling.sql, AccountFunctions::Sql,
                                                 RecordFunctions::Sql, EventFunctions::Sizes.sql, EventFunctions::Sql};
    return all;
}

/// Runs one step's statements, keeping the texts of those that say what they did.
void run(Connection& connection, const std::vector<SchemaStep>& step, std::vector<std::string>& told) {
    for (const SchemaStep& part : step) {
        connection.execute(part.sql);
        if (!part.told) continue;
        auto said = connection.run(part.told, {});
        told.emplace_back(PQgetvalue(said.get(), 0, 0));
    }
}

}  // namespace

void Schema::ensure(Connection& connection, const std::function<void(const std::string&)>& tell, int through) {
    std::vector<std::string> told;
    {
        Transaction transaction(connection, Transaction::Deadline::None);
        // The steps that move what was stored read whole tables as they must.
        connection.execute("SELECT pg_advisory_xact_lock(75012001); SET LOCAL enable_seqscan = on;"
                           "CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY)");
        auto done = connection.run("SELECT coalesce(max(version), 0) FROM schema_migrations", {});
        const int have = std::atoi(PQgetvalue(done.get(), 0, 0));
        const int count = static_cast<int>(steps().size());
        const int last = through > 0 ? std::min(through, count) : count;
        for (int version = have + 1; version <= last; ++version) {
            run(connection, steps()[static_cast<std::size_t>(version - 1)], told);
            const std::string number = std::to_string(version);
            connection.run("INSERT INTO schema_migrations (version) VALUES ($1::integer)", {&number});
        }
        // Whatever step the database was at; none over a database of a later version.
        if (last == count && have <= count)
            for (const char* functions : installed()) connection.execute(functions);
        transaction.commit();
    }
    for (const auto& line : told)
        if (tell) tell(line);
}

}  // namespace cloudbridge::service
