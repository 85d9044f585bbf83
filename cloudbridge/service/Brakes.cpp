#include "cloudbridge/service/Brakes.h"

#include <libpq-fe.h>

namespace cloudbridge::service {

namespace {

std::string secondsText(ServiceLimits::Seconds seconds) { return std::to_string(seconds.count()); }

}  // namespace

bool Brakes::blocked(const std::string& first, const std::string& second) {
    auto result = mConnection.run("SELECT 1 FROM throttles WHERE subject IN ($1, $2) AND blocked_until > now()",
                                  {&first, &second});
    return PQntuples(result.get()) > 0;
}

void Brakes::failed(const std::string& subject, int freeFailures, const ServiceLimits& limits) {
    const std::string free = std::to_string(freeFailures), window = secondsText(limits.signInWindow),
                      first = secondsText(limits.signInFirstDelay), most = secondsText(limits.signInMaxDelay);
    mConnection.run(
        "INSERT INTO throttles AS t (subject, failures, last_failure) VALUES ($1, 1, now()) "
        "ON CONFLICT (subject) DO UPDATE SET failures = CASE WHEN t.last_failure <= now() - make_interval(secs => $2::float8) "
        "THEN 1 ELSE t.failures + 1 END, last_failure = now()",
        {&subject, &window});
    mConnection.run(
        "UPDATE throttles SET blocked_until = now() + make_interval(secs => "
        "least($4::float8, $3::float8 * power(2, least(failures - $2::int - 1, 40)))) "
        "WHERE subject = $1 AND failures > $2::int",
        {&subject, &free, &first, &most});
}

void Brakes::forgive(const std::string& subject) { mConnection.run("DELETE FROM throttles WHERE subject = $1", {&subject}); }

bool Brakes::counted(const std::string& subject, int limit, ServiceLimits::Seconds window) {
    const std::string span = secondsText(window);
    auto result = mConnection.run(
        "INSERT INTO rate_counts AS c (subject, window_start, count) VALUES ($1, now(), 1) "
        "ON CONFLICT (subject) DO UPDATE SET "
        "count = CASE WHEN c.window_start <= now() - make_interval(secs => $2::float8) THEN 1 ELSE c.count + 1 END, "
        "window_start = CASE WHEN c.window_start <= now() - make_interval(secs => $2::float8) THEN now() "
        "ELSE c.window_start END RETURNING count",
        {&subject, &span});
    return std::stoll(PQgetvalue(result.get(), 0, 0)) <= limit;
}

}  // namespace cloudbridge::service
