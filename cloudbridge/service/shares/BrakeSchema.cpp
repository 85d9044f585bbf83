#include "cloudbridge/service/shares/BrakeSchema.h"

namespace cloudbridge::service {

namespace {

// The brakes: sign-in failures that block a subject for a growing delay, and counts of uses
// of a subject within a window (reset mails).
constexpr const char* BrakeTablesSql = R"sql(
CREATE TABLE throttles (
  subject text COLLATE "C" PRIMARY KEY,
  failures integer NOT NULL,
  last_failure timestamptz NOT NULL,
  blocked_until timestamptz);
CREATE TABLE rate_counts (
  subject text COLLATE "C" PRIMARY KEY,
  window_start timestamptz NOT NULL,
  count bigint NOT NULL);
)sql";

}  // namespace

const SchemaStep BrakeSchema::Tables{BrakeTablesSql};

}  // namespace cloudbridge::service
