#include "cloudbridge/service/shares/Brakes.h"

#include "cloudbridge/service/database/Transaction.h"
#include "cloudbridge/service/shares/BrakeShares.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace cloudbridge::service {

namespace {

std::string secondsText(ServiceLimits::Seconds seconds) { return std::to_string(seconds.count()); }

// $2 free failures, $3 the window, $4 the first delay, $5 the longest. The row's lock makes
// concurrent reservations of one subject wait, and each sees the block the one before set.
constexpr const char* ReserveSql =
    "INSERT INTO throttles AS t (subject, failures, last_failure, blocked_until) VALUES ($1, 1, now(), "
    "CASE WHEN 1 >= $2::int THEN now() + "
    "make_interval(secs => least($5::float8, $4::float8 * power(2, 1 - $2::int))) END) "
    "ON CONFLICT (subject) DO UPDATE SET (failures, last_failure, blocked_until) = "
    "(SELECT n, now(), CASE WHEN n >= $2::int THEN now() + "
    "make_interval(secs => least($5::float8, $4::float8 * power(2, least(n - $2::int, 40)))) END "
    "FROM (SELECT CASE WHEN t.last_failure <= now() - make_interval(secs => $3::float8) THEN 1 "
    "ELSE t.failures + 1 END AS n) AS next) "
    "WHERE t.blocked_until IS NULL OR t.blocked_until <= now() RETURNING failures";

// A part's row of a shared subject: its failure counted whether or not the row is blocked (the
// shares judged it first), blocking it when it reaches its share ($2) as ReserveSql does.
constexpr const char* CountPartSql =
    "INSERT INTO throttles AS t (subject, failures, last_failure, blocked_until) VALUES ($1, 1, now(), "
    "CASE WHEN 1 >= $2::int THEN now() + "
    "make_interval(secs => least($5::float8, $4::float8 * power(2, 1 - $2::int))) END) "
    "ON CONFLICT (subject) DO UPDATE SET (failures, last_failure, blocked_until) = "
    "(SELECT n, now(), CASE WHEN n >= $2::int THEN greatest(t.blocked_until, now() + "
    "make_interval(secs => least($5::float8, $4::float8 * power(2, least(n - $2::int, 40))))) "
    "ELSE t.blocked_until END "
    "FROM (SELECT CASE WHEN t.last_failure <= now() - make_interval(secs => $3::float8) THEN 1 "
    "ELSE t.failures + 1 END AS n) AS next)";

// The parts right below a row ($1, $2: the range of their keys, none deeper) that failed lately
// ($4 the window): whether each is the requester's ($3), its failures and whether it is blocked.
constexpr const char* AttemptPartsSql =
    "SELECT subject = $3, failures, coalesce(blocked_until > now(), false) FROM throttles "
    "WHERE subject >= $1 AND subject < $2 AND position(chr(31) IN substr(subject, char_length($1) + 1)) = 0 "
    "AND failures > 0 AND (last_failure > now() - make_interval(secs => $4::float8) OR blocked_until > now())";

/// What a query of a row's parts says of them: the rule's figures and whether the own is blocked.
struct PartsRead {
    BrakeShares::Level level;
    bool ownBlocked = false;
};

PartsRead readParts(const pg_result* rows, bool withBlock) {
    PartsRead read;
    read.level.partsAbout = 0;
    bool ownSeen = false;
    for (int row = 0; row < PQntuples(rows); ++row) {
        const bool own = PQgetvalue(rows, row, 0)[0] == 't';
        const long long used = std::atoll(PQgetvalue(rows, row, 1));
        ++read.level.partsAbout;
        if (own) {
            ownSeen = true;
            read.level.own = used;
            read.ownBlocked = withBlock && PQgetvalue(rows, row, 2)[0] == 't';
        } else if (used > read.level.heaviest) {
            read.level.heaviest = used;
        }
    }
    if (!ownSeen) ++read.level.partsAbout;
    return read;
}

/// What the subject's parts say at each of its requester's prefixes (`keys`, widest first):
/// `partsAt(from, to, own)` runs the query of the parts between `from` and `to`, `own` the
/// requester's.
template <typename PartsQuery>
std::vector<PartsRead> readLevels(const std::string& subject, const std::vector<std::string>& keys, bool withBlock,
                                  PartsQuery partsAt) {
    std::vector<PartsRead> levels;
    for (std::size_t level = 0; level < keys.size(); ++level) {
        const std::string& parent = level ? keys[level - 1] : subject;
        auto rows = partsAt(BrakeShares::partsFrom(parent), BrakeShares::partsTo(parent), keys[level]);
        levels.push_back(readParts(rows.get(), withBlock));
    }
    return levels;
}

/// The rule's figures of those levels.
std::vector<BrakeShares::Level> figuresOf(const std::vector<PartsRead>& read) {
    std::vector<BrakeShares::Level> levels;
    for (const PartsRead& level : read) levels.push_back(level.level);
    return levels;
}

}  // namespace

void Brakes::lockSubject(const std::string& subject) {
    mConnection.run("SELECT pg_advisory_xact_lock(hashtextextended($1, 0))", {&subject});
}

bool Brakes::reserveShared(const Subject& subject, const ServiceLimits& limits) {
    const std::vector<std::string> keys = BrakeShares::keys(subject.name, subject.client);
    const std::string window = secondsText(limits.signInWindow), first = secondsText(limits.signInFirstDelay),
                      most = secondsText(limits.signInMaxDelay);
    lockSubject(subject.name);
    const std::vector<PartsRead> read =
        readLevels(subject.name, keys, true, [&](const std::string& from, const std::string& to, const std::string& own) {
            return mConnection.run(AttemptPartsSql, {&from, &to, &own, &window});
        });
    const std::vector<BrakeShares::Level> levels = figuresOf(read);
    const auto shares = BrakeShares::shares(subject.freeFailures, levels);
    if (!BrakeShares::passes(levels, shares, 1, [&](std::size_t level, long long) { return !read[level].ownBlocked; }))
        return false;
    if (subject.freeFailuresInAll > 0 && !reserveRow(subject.name, subject.freeFailuresInAll, limits)) return false;
    for (std::size_t level = 0; level < keys.size(); ++level) {
        const std::string share = std::to_string(shares[level]);
        mConnection.run(CountPartSql, {&keys[level], &share, &window, &first, &most});
    }
    return true;
}

bool Brakes::reserveRow(const std::string& subject, int freeFailures, const ServiceLimits& limits) {
    const std::string free = std::to_string(freeFailures), window = secondsText(limits.signInWindow),
                      first = secondsText(limits.signInFirstDelay), most = secondsText(limits.signInMaxDelay);
    auto result = mConnection.run(ReserveSql, {&subject, &free, &window, &first, &most});
    return PQntuples(result.get()) == 1;
}

bool Brakes::reserveOne(const Subject& subject, const ServiceLimits& limits) {
    return reserveRow(subject.name, subject.freeFailures, limits);
}

template <typename Step>
bool Brakes::allOrNone(std::size_t steps, Step step) {
    Transaction transaction(mConnection);
    for (std::size_t i = 0; i < steps; ++i) {
        if (!step(i)) {
            transaction.rollback();
            return false;
        }
    }
    transaction.commit();
    return true;
}

bool Brakes::reserve(const std::vector<Subject>& subjects, const ServiceLimits& limits) {
    return allOrNone(subjects.size(), [&](std::size_t i) {
        return subjects[i].client.empty() ? reserveOne(subjects[i], limits) : reserveShared(subjects[i], limits);
    });
}

bool Brakes::takeShared(const Quota& quota, ServiceLimits::Seconds window) {
    constexpr long long Unit = 1000000;  // a row counts millionths of a use
    const std::vector<std::string> keys = BrakeShares::keys(quota.subject, quota.client);
    const std::string span = secondsText(window), amount = std::to_string(quota.amount),
                      limit = std::to_string(quota.limit);
    // Every part's uses drain at the whole limit per window.
    const std::string level = drained("$4", "$5");
    const std::string partsSql = "SELECT subject = $3, " + level +
                                 " FROM rate_counts c WHERE subject >= $1 AND subject < $2 "
                                 "AND position(chr(31) IN substr(subject, char_length($1) + 1)) = 0 AND " +
                                 level + " > 0";
    lockSubject(quota.subject);
    const std::vector<BrakeShares::Level> levels = figuresOf(
        readLevels(quota.subject, keys, false, [&](const std::string& from, const std::string& to, const std::string& own) {
            return mConnection.run(partsSql.c_str(), {&from, &to, &own, &limit, &span});
        }));
    const auto shares = BrakeShares::shares(quota.limit, levels, Unit);
    const long long taken = quota.amount * Unit;
    if (!BrakeShares::passes(levels, shares, taken,
                             [&](std::size_t at, long long share) { return levels[at].own + taken <= share; }))
        return false;
    if (quota.limitInAll > 0 && !takeRow(quota.subject, quota.amount, quota.limitInAll, window)) return false;
    const std::string countSql = "INSERT INTO rate_counts AS c (subject, window_start, count) VALUES ($1, now(), "
                                 "$3::bigint * 1000000) ON CONFLICT (subject) DO UPDATE SET window_start = "
                                 "greatest(c.window_start, now()), count = " +
                                 drained("$4", "$2") + " + $3::bigint * 1000000";
    for (const std::string& key : keys) mConnection.run(countSql.c_str(), {&key, &span, &amount, &limit});
    return true;
}

bool Brakes::takeOne(const Quota& quota, ServiceLimits::Seconds window) {
    return takeRow(quota.subject, quota.amount, quota.limit, window);
}

bool Brakes::takeRow(const std::string& subject, long long amountTaken, long long most, ServiceLimits::Seconds window) {
    if (amountTaken > most) return false;
    const std::string span = secondsText(window), amount = std::to_string(amountTaken), limit = std::to_string(most);
    // A quota's row holds its uses in millionths ("count") as they were at "window_start"; they
    // drain at the limit per window, so that the row is forgotten only once they have drained.
    // The row's lock makes concurrent takes of one subject wait and see each other's amounts; one
    // that began before the last take drains nothing more.
    const std::string level = drained("$4", "$2") + " + $3::bigint * 1000000";
    auto result = mConnection.run(
        ("INSERT INTO rate_counts AS c (subject, window_start, count) VALUES ($1, now(), $3::bigint * 1000000) "
         "ON CONFLICT (subject) DO UPDATE SET window_start = greatest(c.window_start, now()), count = " +
         level + " WHERE " + level + " <= $4::bigint * 1000000 RETURNING count")
            .c_str(),
        {&subject, &span, &amount, &limit});
    return PQntuples(result.get()) == 1;
}

std::string Brakes::drained(const std::string& limit, const std::string& window) {
    return "greatest(0, c.count - (greatest(0, extract(epoch FROM now() - c.window_start)) * 1000000 * " + limit +
           "::float8 / " + window + "::float8)::bigint)";
}

bool Brakes::take(const std::vector<Quota>& quotas, ServiceLimits::Seconds window) {
    return allOrNone(quotas.size(), [&](std::size_t i) {
        return quotas[i].client.empty() ? takeOne(quotas[i], window) : takeShared(quotas[i], window);
    });
}

void Brakes::release(const Subject& subject) {
    const std::string free = std::to_string(subject.freeFailures);
    mConnection.run("UPDATE throttles SET failures = greatest(failures - 1, 0), "
                    "blocked_until = CASE WHEN failures - 1 < $2::int THEN NULL ELSE blocked_until END "
                    "WHERE subject = $1",
                    {&subject.name, &free});
}

void Brakes::forgive(const Subject& subject) {
    if (subject.client.empty()) {
        mConnection.run("DELETE FROM throttles WHERE subject = $1", {&subject.name});
        return;
    }
    // The requester's own failures leave every row of its path; what other requesters' parts
    // failed stays, blocks too, so that the owner's sign-in frees no guesser.
    const std::vector<std::string> keys = BrakeShares::keys(subject.name, subject.client);
    Transaction transaction(mConnection);
    lockSubject(subject.name);
    auto leaf = mConnection.run("SELECT failures FROM throttles WHERE subject = $1", {&keys.back()});
    const std::string own = PQntuples(leaf.get()) == 1 ? PQgetvalue(leaf.get(), 0, 0) : "0";
    for (const std::string& key : keys) {
        mConnection.run("UPDATE throttles SET failures = greatest(failures - $2::int, 0), "
                        "blocked_until = CASE WHEN failures - $2::int <= 0 THEN NULL ELSE blocked_until END "
                        "WHERE subject = $1",
                        {&key, &own});
        mConnection.run("DELETE FROM throttles WHERE subject = $1 AND failures = 0", {&key});
    }
    // Off the count of all requesters too, its block ending once the count is below the bound.
    if (subject.freeFailuresInAll > 0) {
        const std::string free = std::to_string(subject.freeFailuresInAll);
        mConnection.run("UPDATE throttles SET failures = greatest(failures - $2::int, 0), "
                        "blocked_until = CASE WHEN failures - $2::int < $3::int THEN NULL ELSE blocked_until END "
                        "WHERE subject = $1",
                        {&subject.name, &own, &free});
    }
    transaction.commit();
}

}  // namespace cloudbridge::service
