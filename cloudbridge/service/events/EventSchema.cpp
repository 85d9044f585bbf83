#include "cloudbridge/service/events/EventSchema.h"

namespace cloudbridge::service {

namespace {

// The table as the first version made it.
constexpr const char* EventTableSql = R"sql(
CREATE TABLE IF NOT EXISTS events (
  id bigserial PRIMARY KEY,
  uid text,
  name text,
  properties jsonb,
  received timestamptz NOT NULL DEFAULT now());
)sql";

// The bytes the events hold, over all of them, so that an event past the table's bound is
// refused: each event's size as stored (event_bytes, EventFunctions, which this step runs first),
// kept in the row and summed in one row of its own that deletions took from (until the senders'
// shares below replace that row). Events stored before count as they are stored now. (Each step
// may run again over its own work.)
constexpr const char* EventBytesSql = R"sql(
ALTER TABLE events ADD COLUMN IF NOT EXISTS bytes bigint;
CREATE TABLE IF NOT EXISTS event_totals (
  only_row boolean PRIMARY KEY DEFAULT true CHECK (only_row),
  bytes bigint NOT NULL);
INSERT INTO event_totals (bytes)
  SELECT coalesce(sum(coalesce(bytes, event_bytes(uid, name, properties))), 0) FROM events
  ON CONFLICT (only_row) DO NOTHING;
)sql";

// The events' bytes counted without one row that every event locks (EventFunctions: event_add
// and the deletions' triggers): each event's senders (its client address and its account) hold
// at most their share of the table, counted in a row each (event_senders), and the table's total
// is summed over stripes that events take one each. Events stored before count in the table (and
// in their accounts' shares); the table is swept by the time they were received. The triggers
// over the single total go with it until the functions put them back over the shares.
constexpr const char* EventSharesSql = R"sql(
ALTER TABLE events ADD COLUMN IF NOT EXISTS client text COLLATE "C",
  ADD COLUMN IF NOT EXISTS stripe smallint NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS events_received ON events (received);
DROP TRIGGER IF EXISTS events_gone ON events;
DROP TRIGGER IF EXISTS events_emptied ON events;
DROP TABLE IF EXISTS event_totals;
CREATE TABLE IF NOT EXISTS event_stripes (stripe smallint PRIMARY KEY, bytes bigint NOT NULL);
INSERT INTO event_stripes (stripe, bytes) SELECT s, 0 FROM generate_series(0, 63) s ON CONFLICT (stripe) DO NOTHING;
UPDATE event_stripes s SET bytes = coalesce((SELECT sum(coalesce(e.bytes, event_bytes(e.uid, e.name, e.properties)))
  FROM events e WHERE e.stripe = s.stripe), 0);
CREATE TABLE IF NOT EXISTS event_senders (sender text COLLATE "C" PRIMARY KEY, bytes bigint NOT NULL);
DELETE FROM event_senders;
INSERT INTO event_senders (sender, bytes)
  SELECT sender, sum(size) FROM (SELECT 'address:' || client AS sender, coalesce(bytes, event_bytes(uid, name, properties)) AS size
    FROM events UNION ALL SELECT 'account:' || uid, coalesce(bytes, event_bytes(uid, name, properties)) FROM events) held
  WHERE sender IS NOT NULL GROUP BY sender;
)sql";

// Each address block (an IPv4 /24, as ClientKeys tells them; an IPv6 address counts by its /64
// already) holds at most its share of the table too, over all its addresses, counted in its row
// of event_senders ("block:…") beside its addresses' and accounts'. Events keep their block, so
// that deletions give its bytes back; events stored before are counted in their blocks.
constexpr const char* EventBlocksSql = R"sql(
ALTER TABLE events ADD COLUMN IF NOT EXISTS block text COLLATE "C";
UPDATE events SET block = regexp_replace(client, '\.[0-9]+$', '.0/24')
  WHERE block IS NULL AND client ~ '^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$';
DELETE FROM event_senders WHERE sender LIKE 'block:%';
INSERT INTO event_senders (sender, bytes)
  SELECT 'block:' || block, sum(coalesce(bytes, event_bytes(uid, name, properties))) FROM events
  WHERE block IS NOT NULL GROUP BY block;
)sql";

}  // namespace

const SchemaStep EventSchema::FirstTable{EventTableSql};
const SchemaStep EventSchema::Bytes{EventBytesSql};
const SchemaStep EventSchema::Shares{EventSharesSql};
const SchemaStep EventSchema::Blocks{EventBlocksSql};

}  // namespace cloudbridge::service
