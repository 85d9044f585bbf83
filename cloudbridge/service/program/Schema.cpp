#include "cloudbridge/service/program/Schema.h"

#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/records/DatabaseService.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace cloudbridge::service {

namespace {

// The tables as the first version made them (databases made before the steps were counted
// already hold them).
constexpr const char* FirstTables = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
  uid text COLLATE "C" PRIMARY KEY,
  email text COLLATE "C" UNIQUE,
  password_hash text,
  display_name text NOT NULL DEFAULT '',
  disabled boolean NOT NULL DEFAULT false,
  created timestamptz NOT NULL DEFAULT now());
CREATE TABLE IF NOT EXISTS refresh_tokens (
  digest text PRIMARY KEY,
  uid text NOT NULL REFERENCES accounts ON DELETE CASCADE,
  expires timestamptz NOT NULL);
CREATE TABLE IF NOT EXISTS reset_codes (
  digest text PRIMARY KEY,
  uid text NOT NULL REFERENCES accounts ON DELETE CASCADE,
  expires timestamptz NOT NULL);
CREATE TABLE IF NOT EXISTS records (
  parent text COLLATE "C" NOT NULL,
  key text COLLATE "C" NOT NULL,
  fields jsonb NOT NULL,
  PRIMARY KEY (parent, key));
CREATE TABLE IF NOT EXISTS events (
  id bigserial PRIMARY KEY,
  uid text,
  name text,
  properties jsonb,
  received timestamptz NOT NULL DEFAULT now());
CREATE TABLE IF NOT EXISTS pool_identities (
  identity_id text COLLATE "C" PRIMARY KEY,
  created timestamptz NOT NULL DEFAULT now());
)sql";

// Sessions end with what ended them: a generation that a password change or reset moves on,
// carried by every token; records belong to their account and go with it. Refresh tokens stay
// after a deletion (until they expire) so that they can say the account is gone.
constexpr const char* SessionTables = R"sql(
ALTER TABLE accounts ADD COLUMN generation bigint NOT NULL DEFAULT 0;
ALTER TABLE refresh_tokens ADD COLUMN generation bigint NOT NULL DEFAULT 0;
ALTER TABLE refresh_tokens DROP CONSTRAINT IF EXISTS refresh_tokens_uid_fkey;
ALTER TABLE records ADD COLUMN owner text COLLATE "C" REFERENCES accounts ON DELETE CASCADE;
CREATE INDEX records_owner ON records (owner);
UPDATE records SET owner = o.uid FROM accounts o
  WHERE records.owner IS NULL AND o.uid = CASE WHEN records.parent ~ '^apps/[^/]+/users$' THEN records.key
                                              WHEN strpos(records.parent, '/') = 0 THEN records.key
                                              ELSE split_part(records.parent, '/', 2) END;
)sql";

// The brakes: sign-in failures that block a subject for a growing delay, and counts of uses
// of a subject within a window (reset mails).
constexpr const char* BrakeTables = R"sql(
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

// ID tokens made by a refresh keep the time of the session's sign-in.
constexpr const char* SignInTimes = R"sql(
ALTER TABLE refresh_tokens ADD COLUMN auth_time bigint NOT NULL DEFAULT 0;
)sql";

// The keys of the storage front's uploads under way, so that of two puts of one new key at
// once only one reaches the store (whose own check comes before either has stored).
constexpr const char* ObjectClaims = R"sql(
CREATE TABLE IF NOT EXISTS object_claims (
  bucket text COLLATE "C" NOT NULL,
  key text COLLATE "C" NOT NULL,
  claimed timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (bucket, key));
)sql";

// Each record's size as a read counts it (the bytes of its text), kept by the server on every
// write, so that a read stops at its byte cap without making the text of (or even reading) the
// records past it. Existing records are counted once here.
constexpr const char* RecordSizes = R"sql(
ALTER TABLE records ADD COLUMN IF NOT EXISTS text_bytes bigint;
CREATE OR REPLACE FUNCTION records_text_bytes() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN NEW.text_bytes := octet_length(NEW.fields::text); RETURN NEW; END $$;
DROP TRIGGER IF EXISTS records_text_bytes ON records;
CREATE TRIGGER records_text_bytes BEFORE INSERT OR UPDATE ON records
  FOR EACH ROW EXECUTE FUNCTION records_text_bytes();
UPDATE records SET text_bytes = NULL WHERE text_bytes IS NULL;  -- each counted by the trigger
ALTER TABLE records ALTER COLUMN text_bytes SET NOT NULL;
)sql";

// A claim is held by the database session that made it (so that it ends with its process) and
// reserves its object and bytes within its identity's quota. Claims of the earlier form are
// held by no session.
constexpr const char* HeldClaims = R"sql(
DELETE FROM object_claims;
ALTER TABLE object_claims ADD COLUMN IF NOT EXISTS identity text COLLATE "C" NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bytes bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS owner_pid integer NOT NULL DEFAULT 0, ADD COLUMN IF NOT EXISTS owner_start timestamptz;
)sql";

// The bytes the events hold, over all of them, so that an event past the table's bound is
// refused: each event's size as stored (event_bytes: its values uncompressed, a sixteenth more
// for the chunks and index entries a large value is kept in, and the row's own 64 bytes), kept
// in the row and summed in one row of its own that deletions take from (until the senders'
// shares below replace that row). Events stored before count as they are stored now. (Each step
// may run again over its own work.)
constexpr const char* EventBytes = R"sql(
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

// Every write keeps a record's text as stored within DatabaseService::MaxRecordBytes (1 MiB),
// its merges too: a number's text grows as the server writes it (1e-300 in 302 bytes). Records
// stored before stay as they are, readable and removable.
constexpr const char* RecordBound = R"sql(
ALTER TABLE records DROP CONSTRAINT IF EXISTS records_text_bytes_bound;
ALTER TABLE records ADD CONSTRAINT records_text_bytes_bound CHECK (text_bytes <= 1048576) NOT VALID;
)sql";

static_assert(DatabaseService::MaxRecordBytes == 1048576, "a new bound needs a step of its own");

// Whether an account's address was proven (a link mailed to it was used), and what a mailed
// code is for: a password reset, or a change to the new address it holds, which no account
// takes before its link is used.
constexpr const char* ProvenAddresses = R"sql(
ALTER TABLE accounts ADD COLUMN IF NOT EXISTS email_verified boolean NOT NULL DEFAULT false;
ALTER TABLE reset_codes ADD COLUMN IF NOT EXISTS purpose text NOT NULL DEFAULT 'PASSWORD_RESET';
ALTER TABLE reset_codes ADD COLUMN IF NOT EXISTS new_email text;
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
constexpr const char* EventShares = R"sql(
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
  -- Counted as Brakes::counted counts a subject's uses in its window: the address, then the account.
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
constexpr const char* EventBlocks = R"sql(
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
  -- Counted as Brakes::counted counts a subject's uses in its window: the address, then the account.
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

// The records are one tree, however a value was written: a record holds the values of one level
// (its fields, objects among them, with nothing below them but what they hold), and every level
// from the owned node (CollectionRules: the segments "root" counts) down to a record is a record
// too. A write is one statement that keeps it so, its account's row locked against the others
// of the account (so that no two of its writes interleave their levels):
// - records_write: every level from the owned node down to the one written at is made a record,
//   a value held on the way in a level's fields leaving them (an object, the level below, to a
//   record of its own, anything else replaced); then a PUT's value replaces the node's record
//   and all below it, and each key of a PATCH (a path below the node) replaces what lies at its
//   path, its value placed in the deepest record above it (the node's at least, "merged" there
//   as before). NULL when the session has ended; the value written past the bound of a record
//   is refused as a record past it is.
// - records_remove: the node's record and all below it, its value inside the deepest record
//   above it with the objects that leaves empty, and the records then left empty above it.
// Their statements are planned once for any values (a plan for the values at hand, which the
// server would otherwise make again at every call, costs more than the write) and by the index
// alone (a scan of the table that a plan for any values may guess cheaper, for a level's first
// child, would read every record), each level looked up on its own by a subquery (an EXISTS the
// planner could make a join with the whole index). Records written before: a field that records
// of its name hid (reads gave the records) is dropped, and the levels down to each record from
// its owned node (two segments, four under "apps/<app>/users", as CollectionRules has them) are
// made records; the step's counts are told.
constexpr const char* OneTree = R"sql(
CREATE OR REPLACE FUNCTION records_clear(segments text[], itself boolean) RETURNS void LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET enable_seqscan = off AS $$
DECLARE node text := array_to_string(segments, '/');
BEGIN
  IF itself THEN
    DELETE FROM records WHERE parent = array_to_string(segments[1:cardinality(segments) - 1], '/')
      AND key = segments[cardinality(segments)];
  END IF;
  -- Below the node: parents equal to it or starting with it and "/" ("0" follows "/"), one range.
  DELETE FROM records WHERE parent >= node AND parent < node || '0' AND (parent = node OR parent >= node || '/');
END $$;
CREATE OR REPLACE FUNCTION records_placed(held jsonb, path text[], value jsonb) RETURNS jsonb
  LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF cardinality(path) = 1 THEN RETURN held || jsonb_build_object(path[1], value); END IF;
  RETURN held || jsonb_build_object(path[1], records_placed(CASE WHEN jsonb_typeof(held -> path[1]) = 'object'
    THEN held -> path[1] ELSE '{}'::jsonb END, path[2:], value));
END $$;
CREATE OR REPLACE FUNCTION records_write(writer text, writer_generation bigint, segments text[], root integer,
                                         putting boolean, written jsonb) RETURNS text LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET enable_seqscan = off AS $$
DECLARE
  n integer := cardinality(segments);
  node text := array_to_string(segments, '/');
  last integer := CASE WHEN putting THEN n - 1 ELSE n END;
  settled boolean;
  held jsonb;
  member record;
  path text[];
  at integer;
BEGIN
  PERFORM 1 FROM accounts WHERE uid = writer AND generation = writer_generation FOR NO KEY UPDATE;
  IF NOT FOUND THEN RETURN NULL; END IF;
  IF octet_length(written::text) > 1048576 THEN
    RAISE EXCEPTION 'the value written passes the bound of a record' USING ERRCODE = 'check_violation';
  END IF;
  -- Most writes find every level a record already, none holding the way down as a field (each
  -- level looked up on its own: a join the generic plan could make of the whole table).
  SELECT coalesce(bool_and(l.fields IS NOT NULL AND NOT (l.d < n AND l.fields ? segments[l.d + 1])), true) INTO settled
    FROM (SELECT d, (SELECT fields FROM records WHERE parent = array_to_string(segments[1:d - 1], '/') AND key = segments[d])
          FROM generate_series(root, last) d) l;
  FOR d IN root .. CASE WHEN settled THEN root - 1 ELSE last END LOOP
    INSERT INTO records (parent, key, fields, owner)
      VALUES (array_to_string(segments[1:d - 1], '/'), segments[d], '{}', writer) ON CONFLICT (parent, key) DO NOTHING;
    CONTINUE WHEN d = n;
    SELECT fields -> segments[d + 1] INTO held FROM records
      WHERE parent = array_to_string(segments[1:d - 1], '/') AND key = segments[d];
    CONTINUE WHEN held IS NULL;
    UPDATE records SET fields = fields - segments[d + 1]
      WHERE parent = array_to_string(segments[1:d - 1], '/') AND key = segments[d];
    IF jsonb_typeof(held) = 'object' AND (d + 1 < n OR NOT putting) THEN
      INSERT INTO records (parent, key, fields, owner) VALUES (array_to_string(segments[1:d], '/'), segments[d + 1], held, writer)
        ON CONFLICT (parent, key) DO NOTHING;
    END IF;
  END LOOP;
  IF putting THEN
    DELETE FROM records WHERE parent >= node AND parent < node || '0' AND (parent = node OR parent >= node || '/');
    INSERT INTO records (parent, key, fields, owner)
      VALUES (array_to_string(segments[1:n - 1], '/'), segments[n], written, writer)
      ON CONFLICT (parent, key) DO UPDATE SET fields = EXCLUDED.fields;
    RETURN written::text;
  END IF;
  PERFORM records_clear(segments || string_to_array(k, '/'), true) FROM jsonb_object_keys(written) k;
  UPDATE records SET fields = fields || (SELECT coalesce(jsonb_object_agg(e.key, e.value), '{}'::jsonb)
    FROM jsonb_each(written) e WHERE strpos(e.key, '/') = 0)
    WHERE parent = array_to_string(segments[1:n - 1], '/') AND key = segments[n];
  FOR member IN SELECT e.key, e.value FROM jsonb_each(written) e WHERE strpos(e.key, '/') > 0 LOOP
    path := segments || string_to_array(member.key, '/');
    SELECT max(d) INTO at FROM generate_series(n, cardinality(path) - 1) d WHERE d = n OR
      (SELECT true FROM records r WHERE r.parent = array_to_string(path[1:d - 1], '/') AND r.key = path[d]);
    UPDATE records SET fields = records_placed(fields, path[at + 1:], member.value)
      WHERE parent = array_to_string(path[1:at - 1], '/') AND key = path[at];
  END LOOP;
  RETURN written::text;
END $$;
CREATE OR REPLACE FUNCTION records_remove(writer text, writer_generation bigint, segments text[], root integer)
  RETURNS boolean LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan SET enable_seqscan = off AS $$
DECLARE
  n integer := cardinality(segments);
  at integer;
  held jsonb;
  rest text[];
BEGIN
  PERFORM 1 FROM accounts WHERE uid = writer AND generation = writer_generation FOR NO KEY UPDATE;
  IF NOT FOUND THEN RETURN false; END IF;
  PERFORM records_clear(segments, true);
  SELECT max(d) INTO at FROM generate_series(root, n - 1) d WHERE
    (SELECT true FROM records r WHERE r.parent = array_to_string(segments[1:d - 1], '/') AND r.key = segments[d]);
  IF at IS NULL THEN RETURN true; END IF;
  SELECT fields INTO held FROM records WHERE parent = array_to_string(segments[1:at - 1], '/') AND key = segments[at];
  rest := segments[at + 1:];
  IF held #> rest IS NOT NULL THEN
    held := held #- rest;
    WHILE cardinality(rest) > 1 AND held #> rest[1:cardinality(rest) - 1] = '{}'::jsonb LOOP
      rest := rest[1:cardinality(rest) - 1];
      held := held #- rest;
    END LOOP;
    UPDATE records SET fields = held WHERE parent = array_to_string(segments[1:at - 1], '/') AND key = segments[at];
  END IF;
  FOR d IN REVERSE at .. root LOOP
    DELETE FROM records r WHERE r.parent = array_to_string(segments[1:d - 1], '/') AND r.key = segments[d]
      AND r.fields = '{}'::jsonb AND (SELECT true FROM records c WHERE c.parent = array_to_string(segments[1:d], '/') LIMIT 1)
      IS NULL;
    EXIT WHEN NOT FOUND;
  END LOOP;
  RETURN true;
END $$;
ALTER TABLE records DROP CONSTRAINT IF EXISTS records_text_bytes_bound;
CREATE TEMP TABLE one_tree_hidden ON COMMIT DROP AS
  SELECT c.parent, c.key, f AS field FROM (SELECT r.parent, r.key, r.fields, p.path FROM records r,
      LATERAL (SELECT CASE WHEN r.parent = '' THEN r.key ELSE r.parent || '/' || r.key END AS path) p
    WHERE EXISTS (SELECT 1 FROM records b WHERE b.parent = p.path)
      OR EXISTS (SELECT 1 FROM records b WHERE b.parent >= p.path || '/' AND b.parent < p.path || '0') OFFSET 0) c,
    jsonb_object_keys(c.fields) f
  WHERE EXISTS (SELECT 1 FROM records b WHERE b.parent = c.path AND b.key = f)
    OR EXISTS (SELECT 1 FROM records b WHERE b.parent = c.path || '/' || f)
    OR EXISTS (SELECT 1 FROM records b WHERE b.parent >= c.path || '/' || f || '/' AND b.parent < c.path || '/' || f || '0');
UPDATE records r SET fields = r.fields - h.fields
  FROM (SELECT parent, key, array_agg(field) AS fields FROM one_tree_hidden GROUP BY parent, key) h
  WHERE r.parent = h.parent AND r.key = h.key;
CREATE TEMP TABLE one_tree_levels ON COMMIT DROP AS WITH made AS (
  INSERT INTO records (parent, key, fields, owner)
    SELECT DISTINCT ON (1, 2) array_to_string(s.segments[1:d - 1], '/'), s.segments[d], '{}'::jsonb, s.owner
    FROM (SELECT string_to_array(CASE WHEN parent = '' THEN key ELSE parent || '/' || key END, '/') AS segments, owner
          FROM records) s,
      generate_series(CASE WHEN array_to_string(s.segments[1:3], '/') ~ '^apps/[^/]+/users$' THEN 4 ELSE 2 END,
                      cardinality(s.segments) - 1) d
    ON CONFLICT (parent, key) DO NOTHING RETURNING 1)
  SELECT count(*) AS made FROM made;
ALTER TABLE records ADD CONSTRAINT records_text_bytes_bound CHECK (text_bytes <= 1048576) NOT VALID;
)sql";

// What the step of one tree tells once it has run.
constexpr const char* OneTreeTold =
    "SELECT format('the records were made one tree: %s fields hidden under records of their names dropped, "
    "%s levels above records made records', (SELECT count(*) FROM one_tree_hidden), (SELECT made FROM one_tree_levels))";

/// A step and, for one that says what it did, the statement whose one text is told once it ran.
struct Step {
    const char* sql;
    const char* told = nullptr;
};

constexpr Step Steps[] = {{FirstTables}, {SessionTables}, {BrakeTables}, {SignInTimes}, {ObjectClaims}, {RecordSizes},
                          {HeldClaims}, {EventBytes}, {RecordBound}, {ProvenAddresses}, {EventShares}, {EventBlocks},
                          {OneTree, OneTreeTold}};

}  // namespace

void Schema::ensure(Connection& connection, const std::function<void(const std::string&)>& tell) {
    connection.execute("BEGIN; SELECT pg_advisory_xact_lock(75012001);"
                       "CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY)");
    try {
        auto done = connection.run("SELECT coalesce(max(version), 0) FROM schema_migrations", {});
        const int have = std::atoi(PQgetvalue(done.get(), 0, 0));
        const int steps = static_cast<int>(std::size(Steps));
        std::vector<std::string> told;
        for (int version = have + 1; version <= steps; ++version) {
            const Step& step = Steps[version - 1];
            connection.execute(step.sql);
            if (step.told) {
                auto said = connection.run(step.told, {});
                told.emplace_back(PQgetvalue(said.get(), 0, 0));
            }
            const std::string number = std::to_string(version);
            connection.run("INSERT INTO schema_migrations (version) VALUES ($1::integer)", {&number});
        }
        connection.execute("COMMIT");
        for (const auto& line : told)
            if (tell) tell(line);
    } catch (...) {
        if (connection.usable()) connection.execute("ROLLBACK");
        throw;
    }
}

}  // namespace cloudbridge::service
