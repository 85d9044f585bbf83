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
// refused: each event's size as stored (event_bytes: its values uncompressed, a sixteenth more
// for the chunks and index entries a large value is kept in, and the row's own 64 bytes), kept
// in the row and summed in one row of its own that deletions take from (until the senders'
// shares below replace that row). Events stored before count as they are stored now. (Each step
// may run again over its own work.)
constexpr const char* EventBytesSql = R"sql(
ALTER TABLE events ADD COLUMN IF NOT EXISTS bytes bigint;
CREATE OR REPLACE FUNCTION event_bytes(uid text, name text, properties jsonb) RETURNS bigint
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(pg_column_size(uid), 0)::bigint + coalesce(pg_column_size(name), 0)
  + coalesce(pg_column_size(properties), 0) * 17 / 16 + 64 $$;
CREATE TABLE IF NOT EXISTS event_totals (
  only_row boolean PRIMARY KEY DEFAULT true CHECK (only_row),
  bytes bigint NOT NULL);
INSERT INTO event_totals (bytes)
  SELECT coalesce(sum(coalesce(bytes, event_bytes(uid, name, properties))), 0) FROM events
  ON CONFLICT (only_row) DO NOTHING;
CREATE OR REPLACE FUNCTION events_gone() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  UPDATE event_totals SET bytes = greatest(0, bytes -
    (SELECT coalesce(sum(coalesce(bytes, event_bytes(uid, name, properties))), 0) FROM gone));
  RETURN NULL;
END $$;
DROP TRIGGER IF EXISTS events_gone ON events;
CREATE TRIGGER events_gone AFTER DELETE ON events REFERENCING OLD TABLE AS gone
  FOR EACH STATEMENT EXECUTE FUNCTION events_gone();
CREATE OR REPLACE FUNCTION events_emptied() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN UPDATE event_totals SET bytes = 0; RETURN NULL; END $$;
DROP TRIGGER IF EXISTS events_emptied ON events;
CREATE TRIGGER events_emptied AFTER TRUNCATE ON events FOR EACH STATEMENT EXECUTE FUNCTION events_emptied();
)sql";

// The events' bytes counted without one row that every event locks: each event's senders (its
// client address and its account) hold at most their share of the table, counted in a row each
// (event_senders), and the table's total is summed over stripes, each event adding to one that
// no other event holds at the time (locked rows are skipped), so that events of different
// senders never wait for each other. An event is counted and stored in one statement by
// event_add, which says "stored", "count" (past its address's or account's count in the window,
// as Brakes counts them), "table" (past the bound) or "sender" (past a sender's share);
// deletions give the bytes back. Locks are taken the counts first (address, account), then the
// senders (in byte order), then the stripes. Events stored before count in the table (and in
// their accounts' shares); the table is swept by the time they were received.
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
CREATE OR REPLACE FUNCTION event_add(sender_uid text, sender_address text, event_name text, event_properties jsonb,
                                     per_window integer, window_seconds float8, sender_share bigint, table_bound bigint)
  RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  size bigint := event_bytes(sender_uid, event_name, event_properties);
  subjects text[] := ARRAY['events-client:' || sender_address, 'events:' || sender_uid];
  senders text[] := ARRAY(SELECT s FROM unnest(ARRAY['address:' || sender_address, 'account:' || sender_uid]) s
                          WHERE s IS NOT NULL ORDER BY s COLLATE "C");
  one text;
  counted bigint;
  taken text[] := '{}';
  slot smallint;
BEGIN
  -- Each subject's uses counted in its fixed window: the address, then the account.
  FOREACH one IN ARRAY subjects LOOP
    CONTINUE WHEN one IS NULL;
    INSERT INTO rate_counts AS c (subject, window_start, count) VALUES (one, now(), 1)
      ON CONFLICT (subject) DO UPDATE SET
      count = CASE WHEN c.window_start <= now() - make_interval(secs => window_seconds) THEN 1 ELSE c.count + 1 END,
      window_start = CASE WHEN c.window_start <= now() - make_interval(secs => window_seconds) THEN now()
                     ELSE c.window_start END
      RETURNING c.count INTO counted;
    IF counted > per_window THEN RETURN 'count'; END IF;
  END LOOP;
  IF (SELECT sum(bytes) FROM event_stripes) + size > table_bound THEN RETURN 'table'; END IF;
  FOREACH one IN ARRAY senders LOOP
    INSERT INTO event_senders AS e (sender, bytes) SELECT one, size WHERE size <= sender_share
      ON CONFLICT (sender) DO UPDATE SET bytes = e.bytes + EXCLUDED.bytes WHERE e.bytes + EXCLUDED.bytes <= sender_share;
    IF NOT FOUND THEN
      UPDATE event_senders SET bytes = bytes - size WHERE sender = ANY (taken);
      RETURN 'sender';
    END IF;
    taken := taken || one;
  END LOOP;
  SELECT stripe INTO slot FROM event_stripes ORDER BY stripe FOR UPDATE SKIP LOCKED LIMIT 1;
  IF NOT FOUND THEN slot := floor(random() * 64); END IF;
  UPDATE event_stripes SET bytes = bytes + size WHERE stripe = slot;
  INSERT INTO events (uid, client, name, properties, bytes, stripe)
    VALUES (sender_uid, sender_address, event_name, event_properties, size, slot);
  RETURN 'stored';
END $$;
CREATE OR REPLACE FUNCTION events_gone() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM 1 FROM event_senders WHERE sender IN (SELECT 'address:' || client FROM gone UNION SELECT 'account:' || uid FROM gone)
    ORDER BY sender FOR UPDATE;
  UPDATE event_senders e SET bytes = greatest(0, e.bytes - g.size)
    FROM (SELECT sender, sum(size) AS size FROM (SELECT 'address:' || client AS sender,
            coalesce(bytes, event_bytes(uid, name, properties)) AS size FROM gone
          UNION ALL SELECT 'account:' || uid, coalesce(bytes, event_bytes(uid, name, properties)) FROM gone) held
          WHERE sender IS NOT NULL GROUP BY sender) g
    WHERE e.sender = g.sender;
  PERFORM 1 FROM event_stripes WHERE stripe IN (SELECT stripe FROM gone) ORDER BY stripe FOR UPDATE;
  UPDATE event_stripes s SET bytes = greatest(0, s.bytes - g.size)
    FROM (SELECT stripe, sum(coalesce(bytes, event_bytes(uid, name, properties))) AS size FROM gone GROUP BY stripe) g
    WHERE s.stripe = g.stripe;
  RETURN NULL;
END $$;
CREATE TRIGGER events_gone AFTER DELETE ON events REFERENCING OLD TABLE AS gone
  FOR EACH STATEMENT EXECUTE FUNCTION events_gone();
CREATE OR REPLACE FUNCTION events_emptied() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN UPDATE event_stripes SET bytes = 0; DELETE FROM event_senders; RETURN NULL; END $$;
CREATE TRIGGER events_emptied AFTER TRUNCATE ON events FOR EACH STATEMENT EXECUTE FUNCTION events_emptied();
)sql";

// Each address block (an IPv4 /24, as ClientKeys tells them; an IPv6 address counts by its /64
// already) holds at most its share of the table too, over all its addresses, counted in its row
// of event_senders ("block:…") beside its addresses' and accounts'. Events keep their block, so
// that deletions give its bytes back; events stored before are counted in their blocks. The
// first event_add stays for processes of the version before, whose events count no block.
constexpr const char* EventBlocksSql = R"sql(
ALTER TABLE events ADD COLUMN IF NOT EXISTS block text COLLATE "C";
UPDATE events SET block = regexp_replace(client, '\.[0-9]+$', '.0/24')
  WHERE block IS NULL AND client ~ '^[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$';
DELETE FROM event_senders WHERE sender LIKE 'block:%';
INSERT INTO event_senders (sender, bytes)
  SELECT 'block:' || block, sum(coalesce(bytes, event_bytes(uid, name, properties))) FROM events
  WHERE block IS NOT NULL GROUP BY block;
CREATE OR REPLACE FUNCTION event_add(sender_uid text, sender_address text, sender_block text, event_name text,
                                     event_properties jsonb, per_window integer, window_seconds float8,
                                     sender_share bigint, block_share bigint, table_bound bigint)
  RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  size bigint := event_bytes(sender_uid, event_name, event_properties);
  subjects text[] := ARRAY['events-client:' || sender_address, 'events:' || sender_uid];
  senders text[] := ARRAY(SELECT s FROM unnest(ARRAY['address:' || sender_address, 'account:' || sender_uid,
                                                     'block:' || sender_block]) s
                          WHERE s IS NOT NULL ORDER BY s COLLATE "C");
  one text;
  share bigint;
  counted bigint;
  taken text[] := '{}';
  slot smallint;
BEGIN
  -- Each subject's uses counted in its fixed window: the address, then the account.
  FOREACH one IN ARRAY subjects LOOP
    CONTINUE WHEN one IS NULL;
    INSERT INTO rate_counts AS c (subject, window_start, count) VALUES (one, now(), 1)
      ON CONFLICT (subject) DO UPDATE SET
      count = CASE WHEN c.window_start <= now() - make_interval(secs => window_seconds) THEN 1 ELSE c.count + 1 END,
      window_start = CASE WHEN c.window_start <= now() - make_interval(secs => window_seconds) THEN now()
                     ELSE c.window_start END
      RETURNING c.count INTO counted;
    IF counted > per_window THEN RETURN 'count'; END IF;
  END LOOP;
  IF (SELECT sum(bytes) FROM event_stripes) + size > table_bound THEN RETURN 'table'; END IF;
  FOREACH one IN ARRAY senders LOOP
    share := CASE WHEN one LIKE 'block:%' THEN block_share ELSE sender_share END;
    INSERT INTO event_senders AS e (sender, bytes) SELECT one, size WHERE size <= share
      ON CONFLICT (sender) DO UPDATE SET bytes = e.bytes + EXCLUDED.bytes WHERE e.bytes + EXCLUDED.bytes <= share;
    IF NOT FOUND THEN
      UPDATE event_senders SET bytes = bytes - size WHERE sender = ANY (taken);
      RETURN CASE WHEN one LIKE 'block:%' THEN 'block' ELSE 'sender' END;
    END IF;
    taken := taken || one;
  END LOOP;
  SELECT stripe INTO slot FROM event_stripes ORDER BY stripe FOR UPDATE SKIP LOCKED LIMIT 1;
  IF NOT FOUND THEN slot := floor(random() * 64); END IF;
  UPDATE event_stripes SET bytes = bytes + size WHERE stripe = slot;
  INSERT INTO events (uid, client, block, name, properties, bytes, stripe)
    VALUES (sender_uid, sender_address, sender_block, event_name, event_properties, size, slot);
  RETURN 'stored';
END $$;
CREATE OR REPLACE FUNCTION events_gone() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  PERFORM 1 FROM event_senders WHERE sender IN (SELECT 'address:' || client FROM gone UNION SELECT 'account:' || uid FROM gone
                                                UNION SELECT 'block:' || block FROM gone)
    ORDER BY sender FOR UPDATE;
  UPDATE event_senders e SET bytes = greatest(0, e.bytes - g.size)
    FROM (SELECT sender, sum(size) AS size FROM (SELECT 'address:' || client AS sender,
            coalesce(bytes, event_bytes(uid, name, properties)) AS size FROM gone
          UNION ALL SELECT 'account:' || uid, coalesce(bytes, event_bytes(uid, name, properties)) FROM gone
          UNION ALL SELECT 'block:' || block, coalesce(bytes, event_bytes(uid, name, properties)) FROM gone) held
          WHERE sender IS NOT NULL GROUP BY sender) g
    WHERE e.sender = g.sender;
  PERFORM 1 FROM event_stripes WHERE stripe IN (SELECT stripe FROM gone) ORDER BY stripe FOR UPDATE;
  UPDATE event_stripes s SET bytes = greatest(0, s.bytes - g.size)
    FROM (SELECT stripe, sum(coalesce(bytes, event_bytes(uid, name, properties))) AS size FROM gone GROUP BY stripe) g
    WHERE s.stripe = g.stripe;
  RETURN NULL;
END $$;
)sql";

}  // namespace

const SchemaStep EventSchema::FirstTable{EventTableSql};
const SchemaStep EventSchema::Bytes{EventBytesSql};
const SchemaStep EventSchema::Shares{EventSharesSql};
const SchemaStep EventSchema::Blocks{EventBlocksSql};

}  // namespace cloudbridge::service
