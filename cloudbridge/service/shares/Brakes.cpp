#include "cloudbridge/service/shares/Brakes.h"

#include "cloudbridge/service/database/Transaction.h"

#include <libpq-fe.h>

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

}  // namespace

bool Brakes::reserveOne(const Subject& subject, const ServiceLimits& limits) {
    const std::string free = std::to_string(subject.freeFailures), window = secondsText(limits.signInWindow),
                      first = secondsText(limits.signInFirstDelay), most = secondsText(limits.signInMaxDelay);
    auto result = mConnection.run(ReserveSql, {&subject.name, &free, &window, &first, &most});
    return PQntuples(result.get()) == 1;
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
    return allOrNone(subjects.size(), [&](std::size_t i) { return reserveOne(subjects[i], limits); });
}

bool Brakes::takeOne(const Quota& quota, ServiceLimits::Seconds window) {
    if (quota.amount > quota.limit) return false;
    const std::string span = secondsText(window), amount = std::to_string(quota.amount),
                      limit = std::to_string(quota.limit);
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
        {&quota.subject, &span, &amount, &limit});
    return PQntuples(result.get()) == 1;
}

std::string Brakes::drained(const std::string& limit, const std::string& window) {
    return "greatest(0, c.count - (greatest(0, extract(epoch FROM now() - c.window_start)) * 1000000 * " + limit +
           "::float8 / " + window + "::float8)::bigint)";
}

bool Brakes::take(const std::vector<Quota>& quotas, ServiceLimits::Seconds window) {
    return allOrNone(quotas.size(), [&](std::size_t i) { return takeOne(quotas[i], window); });
}

void Brakes::release(const Subject& subject) {
    const std::string free = std::to_string(subject.freeFailures);
    mConnection.run("UPDATE throttles SET failures = greatest(failures - 1, 0), "
                    "blocked_until = CASE WHEN failures - 1 < $2::int THEN NULL ELSE blocked_until END "
                    "WHERE subject = $1",
                    {&subject.name, &free});
}

void Brakes::forgive(const std::string& subject) { mConnection.run("DELETE FROM throttles WHERE subject = $1", {&subject}); }

}  // namespace cloudbridge::service
