#include "cloudbridge/service/events/EventFunctions.h"

namespace cloudbridge::service {

namespace {

// Each event's size as stored: its values uncompressed, a sixteenth more for the chunks and index
// entries a large value is kept in, and the row's own 64 bytes.
constexpr const char* SizesSql = R"sql(
CREATE OR REPLACE FUNCTION event_bytes(uid text, name text, properties jsonb) RETURNS bigint
  LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(pg_column_size(uid), 0)::bigint + coalesce(pg_column_size(name), 0)
  + coalesce(pg_column_size(properties), 0) * 17 / 16 + 64 $$;
)sql";

}  // namespace

const SchemaStep EventFunctions::Sizes{SizesSql};

const char* const EventFunctions::Sql =
    // An event is counted and stored in one statement, which says "stored", "count" (past its
    // address's or account's rate of uses), "table" (past the bound), "sender" (past
    // its address's or account's share) or "block" (past its address block's share). Each sender
    // (its address, its account, its IPv4 block) holds at most its share of the table, counted in
    // its row of event_senders, and the table's total is summed over stripes, each event adding to
    // one that no other event holds at the time (locked rows are skipped), so that events of
    // different senders never wait for each other. Locks are taken the counts first (address,
    // account), then the senders (in byte order), then the stripes.
    R"sql(
CREATE OR REPLACE FUNCTION event_add(sender_uid text, sender_address text, sender_block text, event_name text,
                                     event_properties jsonb, per_window integer, window_seconds float8,
                                     sender_share bigint, block_share bigint, table_bound bigint)
  RETURNS text LANGUAGE plpgsql AS $$
DECLARE
  size bigint := event_bytes(sender_uid, event_name, event_properties);
  subjects text[] := ARRAY['event-rate-client:' || sender_address, 'event-rate:' || sender_uid];
  senders text[] := ARRAY(SELECT s FROM unnest(ARRAY['address:' || sender_address, 'account:' || sender_uid,
                                                     'block:' || sender_block]) s
                          WHERE s IS NOT NULL ORDER BY s COLLATE "C");
  one text;
  share bigint;
  taken text[] := '{}';
  slot smallint;
BEGIN
  -- Each subject's uses, the address's then the account's, as Brakes::take counts them: millionths
  -- of a use as they were at window_start, draining at per_window a window; a use past the bound
  -- is counted in none.
  FOREACH one IN ARRAY subjects LOOP
    CONTINUE WHEN one IS NULL;
    INSERT INTO rate_counts AS c (subject, window_start, count) SELECT one, now(), 1000000 WHERE per_window >= 1
      ON CONFLICT (subject) DO UPDATE SET window_start = greatest(c.window_start, now()),
      count = greatest(0, c.count - (greatest(0, extract(epoch FROM now() - c.window_start)) * 1000000 *
                                     per_window::float8 / window_seconds)::bigint) + 1000000
      WHERE greatest(0, c.count - (greatest(0, extract(epoch FROM now() - c.window_start)) * 1000000 *
                                   per_window::float8 / window_seconds)::bigint) + 1000000
            <= per_window::bigint * 1000000;
    IF NOT FOUND THEN RETURN 'count'; END IF;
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
)sql"

    // The form that processes of the version before call while a newer one has upgraded the
    // database under them: their events name no block, so they count in none (and are never
    // refused as "block").
    R"sql(
CREATE OR REPLACE FUNCTION event_add(sender_uid text, sender_address text, event_name text, event_properties jsonb,
                                     per_window integer, window_seconds float8, sender_share bigint, table_bound bigint)
  RETURNS text LANGUAGE sql AS $$
  SELECT event_add(sender_uid, sender_address, NULL::text, event_name, event_properties, per_window, window_seconds,
                   sender_share, sender_share, table_bound) $$;
)sql"

    // Deletions give the events' bytes back to their senders and stripes, locked in the order
    // event_add takes them; emptying the table empties the counts. (Events stored before their
    // sizes were kept in the rows count as event_bytes counts them.) Every version made the two
    // triggers as they are now, so a table that has them keeps them: replacing one would lock the
    // table against every event at each start.
    R"sql(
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
CREATE OR REPLACE FUNCTION events_emptied() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN UPDATE event_stripes SET bytes = 0; DELETE FROM event_senders; RETURN NULL; END $$;
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = 'events'::regclass AND tgname = 'events_gone') THEN
    CREATE TRIGGER events_gone AFTER DELETE ON events REFERENCING OLD TABLE AS gone
      FOR EACH STATEMENT EXECUTE FUNCTION events_gone();
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_trigger WHERE tgrelid = 'events'::regclass AND tgname = 'events_emptied') THEN
    CREATE TRIGGER events_emptied AFTER TRUNCATE ON events FOR EACH STATEMENT EXECUTE FUNCTION events_emptied();
  END IF;
END $$;
)sql";

}  // namespace cloudbridge::service
