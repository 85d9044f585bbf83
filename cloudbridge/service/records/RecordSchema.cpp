#include "cloudbridge/service/records/RecordSchema.h"

#include "cloudbridge/service/records/DatabaseService.h"

namespace cloudbridge::service {

namespace {

// The table as the first version made it.
constexpr const char* RecordTableSql = R"sql(
CREATE TABLE IF NOT EXISTS records (
  parent text COLLATE "C" NOT NULL,
  key text COLLATE "C" NOT NULL,
  fields jsonb NOT NULL,
  PRIMARY KEY (parent, key));
)sql";

// Records belong to their account and go with it.
constexpr const char* RecordOwnersSql = R"sql(
ALTER TABLE records ADD COLUMN owner text COLLATE "C" REFERENCES accounts ON DELETE CASCADE;
CREATE INDEX records_owner ON records (owner);
UPDATE records SET owner = o.uid FROM accounts o
  WHERE records.owner IS NULL AND o.uid = CASE WHEN records.parent ~ '^apps/[^/]+/users$' THEN records.key
                                              WHEN strpos(records.parent, '/') = 0 THEN records.key
                                              ELSE split_part(records.parent, '/', 2) END;
)sql";

// Each record's size as a read counts it (the bytes of its text), kept by the server on every
// write, so that a read stops at its byte cap without making the text of (or even reading) the
// records past it. Existing records are counted once here.
constexpr const char* RecordSizesSql = R"sql(
ALTER TABLE records ADD COLUMN IF NOT EXISTS text_bytes bigint;
CREATE OR REPLACE FUNCTION records_text_bytes() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN NEW.text_bytes := octet_length(NEW.fields::text); RETURN NEW; END $$;
DROP TRIGGER IF EXISTS records_text_bytes ON records;
CREATE TRIGGER records_text_bytes BEFORE INSERT OR UPDATE ON records
  FOR EACH ROW EXECUTE FUNCTION records_text_bytes();
UPDATE records SET text_bytes = NULL WHERE text_bytes IS NULL;  -- each counted by the trigger
ALTER TABLE records ALTER COLUMN text_bytes SET NOT NULL;
)sql";

// Every write keeps a record's text as stored within DatabaseService::MaxRecordBytes (1 MiB),
// its merges too: a number's text grows as the server writes it (1e-300 in 302 bytes). Records
// stored before stay as they are, readable and removable.
constexpr const char* RecordBoundSql = R"sql(
ALTER TABLE records DROP CONSTRAINT IF EXISTS records_text_bytes_bound;
ALTER TABLE records ADD CONSTRAINT records_text_bytes_bound CHECK (text_bytes <= 1048576) NOT VALID;
)sql";

static_assert(DatabaseService::MaxRecordBytes == 1048576, "a new bound needs a step of its own");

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
constexpr const char* OneTreeSql = R"sql(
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
-- This step's records_write, superseded by the later steps' (WritesSql, ListsSql, then ScalarsSql: the current one).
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
constexpr const char* OneTreeToldSql =
    "SELECT format('the records were made one tree: %s fields hidden under records of their names dropped, "
    "%s levels above records made records', (SELECT count(*) FROM one_tree_hidden), (SELECT made FROM one_tree_levels))";

// The writes again, as the records' functions keep them from here on:
// - what lies below a node is the records whose parent is the node or begins with it and "/",
//   two exact ranges of the index (records_below): the one range from the node to the node and
//   "0" held every name that begins with the node's and a byte below "0" too (x-1, "x 1" beside
//   x), which a write of the node read through, however many records they held;
// - a PATCH's cost is linear in what it writes: what lies at its paths goes in three statements
//   over all of them, then the paths' values are grouped by the deepest record above each and
//   merged into it at once (records_merged), each record written once (placed one after
//   another, a record of n keys was written n times whole);
// - a null among a PATCH's values (a key of no value: RecordWrite) removes what lies at its
//   path and the objects it leaves empty, and a record then left empty goes with the levels
//   above it that it leaves empty (records_prune), as a DELETE's do.
// Each statement is planned once for any values and by the index alone, joins as nested loops
// over the paths (a hash or merge join would read the whole index).
constexpr const char* WritesSql = R"sql(
CREATE OR REPLACE FUNCTION records_below(paths text[]) RETURNS void LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off SET enable_hashjoin = off
  SET enable_mergejoin = off AS $$
BEGIN
  DELETE FROM records r USING unnest(paths) p WHERE r.parent = p;
  -- "0" follows "/" in byte order.
  DELETE FROM records r USING unnest(paths) p WHERE r.parent >= p || '/' AND r.parent < p || '0';
END $$;
CREATE OR REPLACE FUNCTION records_prune(segments text[], root integer) RETURNS void LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off AS $$
BEGIN
  FOR d IN REVERSE cardinality(segments) .. root LOOP
    DELETE FROM records r WHERE r.parent = array_to_string(segments[1:d - 1], '/') AND r.key = segments[d]
      AND r.fields = '{}'::jsonb AND (SELECT true FROM records c WHERE c.parent = array_to_string(segments[1:d], '/') LIMIT 1)
      IS NULL;
    EXIT WHEN NOT FOUND;
  END LOOP;
END $$;
CREATE OR REPLACE FUNCTION records_merged(held jsonb, members jsonb) RETURNS jsonb LANGUAGE plpgsql IMMUTABLE
  SET jit = off SET enable_hashjoin = on AS $$
DECLARE
  gone text[];
  placed jsonb;
BEGIN
  -- Read from its compressed form once, not at each member's look-up (which made the merge
  -- quadratic in the record's size).
  held := '{}'::jsonb || held;
  -- Each first segment of the members' paths once: its value (a null removes it), or what it
  -- holds (an object: nothing else holds paths) with the paths below it merged in the same way
  -- (by a call of its own when they are longer, or remove many names; else at once); a first
  -- segment left holding nothing goes, but one below which nulls alone were written and which
  -- holds no object stays as it is.
  SELECT coalesce(array_agg(g.head) FILTER (WHERE g.value IS NULL), '{}'::text[]),
         coalesce(jsonb_object_agg(g.head, g.value) FILTER (WHERE g.value IS NOT NULL), '{}'::jsonb)
    INTO gone, placed
    FROM (SELECT s.head, CASE WHEN s.leaf IS NOT NULL THEN nullif(s.leaf, 'null'::jsonb)
                 ELSE coalesce(nullif(CASE WHEN s.deeper OR cardinality(s.gone) > 16 THEN records_merged(b.base, s.below)
                                           ELSE (b.base - coalesce(s.gone, '{}'::text[])) || coalesce(s.put, '{}'::jsonb) END,
                                      '{}'::jsonb),
                               CASE WHEN jsonb_typeof(held -> s.head) <> 'object' THEN held -> s.head END) END AS value
          FROM (SELECT x.head, (array_agg(x.value) FILTER (WHERE x.rest IS NULL))[1] AS leaf,
                       jsonb_object_agg(x.rest, x.value) FILTER (WHERE x.rest IS NOT NULL) AS below,
                       array_agg(x.rest) FILTER (WHERE strpos(x.rest, '/') = 0 AND x.value = 'null'::jsonb) AS gone,
                       jsonb_object_agg(x.rest, x.value) FILTER (WHERE strpos(x.rest, '/') = 0 AND x.value <> 'null'::jsonb)
                         AS put,
                       coalesce(bool_or(strpos(x.rest, '/') > 0), false) AS deeper
                  FROM (SELECT split_part(e.key, '/', 1) AS head, nullif(substr(e.key, strpos(e.key, '/') + 1), e.key) AS rest,
                               e.value FROM jsonb_each(members) e) x
                  GROUP BY x.head) s,
               LATERAL (SELECT CASE WHEN jsonb_typeof(held -> s.head) = 'object' THEN held -> s.head ELSE '{}'::jsonb END
                               AS base) b) g;
  -- A few names removed by the operator, which compares each with every name held; many by a
  -- hashed look-up over what is held.
  IF cardinality(gone) <= 16 THEN RETURN (held - gone) || placed; END IF;
  RETURN coalesce((SELECT jsonb_object_agg(h.key, h.value) FROM jsonb_each(held) h LEFT JOIN unnest(gone) g ON g = h.key
                    WHERE g IS NULL), '{}'::jsonb) || placed;
END $$;
CREATE OR REPLACE FUNCTION records_patch(segments text[], root integer, written jsonb) RETURNS void LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off SET enable_hashjoin = off
  SET enable_mergejoin = off AS $$
DECLARE
  n integer := cardinality(segments);
  node text := array_to_string(segments, '/');
  target record;
BEGIN
  -- What lies at each path goes: its record, and what lies below it.
  DELETE FROM records r USING (SELECT segments || string_to_array(k, '/') AS p FROM jsonb_object_keys(written) k) m
    WHERE r.parent = array_to_string(m.p[1:cardinality(m.p) - 1], '/') AND r.key = m.p[cardinality(m.p)];
  PERFORM records_below(ARRAY(SELECT node || '/' || k FROM jsonb_object_keys(written) k));
  -- Each path's value in the deepest record above it (the node's at least), all of a record's at once.
  FOR target IN
    WITH members AS (
      SELECT e.value, p, (SELECT max(d) FROM generate_series(n, cardinality(p) - 1) d WHERE d = n OR
                            (SELECT true FROM records r WHERE r.parent = array_to_string(p[1:d - 1], '/') AND r.key = p[d]))
                         AS at
        FROM jsonb_each(written) e, LATERAL (SELECT segments || string_to_array(e.key, '/') AS p) l),
    targets AS (
      SELECT p[1:at] AS s, jsonb_object_agg(array_to_string(p[at + 1:], '/'), value) AS values,
             bool_or(value = 'null'::jsonb) AS removes
        FROM members GROUP BY p[1:at])
    UPDATE records r SET fields = records_merged(r.fields, t.values) FROM targets t
      WHERE r.parent = array_to_string(t.s[1:cardinality(t.s) - 1], '/') AND r.key = t.s[cardinality(t.s)]
      RETURNING t.s, t.removes AND r.fields = '{}'::jsonb AS emptied
  LOOP
    IF target.emptied THEN PERFORM records_prune(target.s, root); END IF;
  END LOOP;
  PERFORM records_prune(segments, root);  -- levels made for a PATCH that wrote nothing
END $$;
-- This step's records_write, superseded by the one of ListsSql, then ScalarsSql (the current one).
CREATE OR REPLACE FUNCTION records_write(writer text, writer_generation bigint, segments text[], root integer,
                                         putting boolean, written jsonb) RETURNS text LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off AS $$
DECLARE
  n integer := cardinality(segments);
  last integer := CASE WHEN putting THEN n - 1 ELSE n END;
  settled boolean;
  held jsonb;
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
    PERFORM records_below(ARRAY[array_to_string(segments, '/')]);
    INSERT INTO records (parent, key, fields, owner)
      VALUES (array_to_string(segments[1:n - 1], '/'), segments[n], written, writer)
      ON CONFLICT (parent, key) DO UPDATE SET fields = EXCLUDED.fields;
  ELSE
    PERFORM records_patch(segments, root, written);
  END IF;
  RETURN written::text;
END $$;
CREATE OR REPLACE FUNCTION records_remove(writer text, writer_generation bigint, segments text[], root integer)
  RETURNS boolean LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off AS $$
DECLARE
  n integer := cardinality(segments);
  at integer;
  held jsonb;
  rest text[];
BEGIN
  PERFORM 1 FROM accounts WHERE uid = writer AND generation = writer_generation FOR NO KEY UPDATE;
  IF NOT FOUND THEN RETURN false; END IF;
  DELETE FROM records WHERE parent = array_to_string(segments[1:n - 1], '/') AND key = segments[n];
  PERFORM records_below(ARRAY[array_to_string(segments, '/')]);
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
  PERFORM records_prune(segments[1:at], root);
  RETURN true;
END $$;
DROP FUNCTION IF EXISTS records_clear(text[], boolean);
)sql";

// Names that the key rules refuse, stored before them inside records' fields (at any depth, in
// lists too: the paths of nodes always followed the rules), are moved once, so that every read
// and query sees one tree: a name with slashes to its path (inside the deepest record above it,
// each segment that the rules refuse escaped as below) when nothing is there, and any other
// name, or one whose path is taken, to its escaped name: each byte the rules refuse (. $ # [ ] /
// and the control characters), and "~" itself, as "~" and its two hex digits ("c.d" as
// "c~2Ed", "$x" as "~24x"), an empty name as "~", followed by "~~2", "~~3", … when that name is
// taken (by a name beside it or a record of its name). A record's names the rules take stay as
// they are and come first; the others follow in their byte order. The step tells in how many
// records it moved names.
constexpr const char* RefusedNamesSql = R"sql(
ALTER TABLE records DROP CONSTRAINT IF EXISTS records_text_bytes_bound;
CREATE OR REPLACE FUNCTION records_refused(name text) RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT name = '' OR name ~ '[.$#\[\]/\x01-\x1f\x7f]' $$;
CREATE OR REPLACE FUNCTION records_escaped(name text) RETURNS text LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN name = '' THEN '~' ELSE (SELECT string_agg(CASE WHEN c ~ '[.$#\[\]/~\x01-\x1f\x7f]'
    THEN '~' || upper(encode(convert_to(c, 'UTF8'), 'hex')) ELSE c END, '' ORDER BY i)
    FROM regexp_split_to_table(name, '') WITH ORDINALITY s(c, i)) END $$;
-- A name with slashes as the path of its segments, each that the rules refuse escaped.
CREATE OR REPLACE FUNCTION records_escaped_path(name text) RETURNS text[] LANGUAGE sql IMMUTABLE AS $$
  SELECT ARRAY(SELECT CASE WHEN records_refused(s) THEN records_escaped(s) ELSE s END
               FROM unnest(string_to_array(name, '/')) WITH ORDINALITY u(s, i) ORDER BY i) $$;
-- Whether nothing lies at the path inside the value, and nothing but objects on the way.
CREATE OR REPLACE FUNCTION records_free(held jsonb, path text[]) RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  FOR i IN 1 .. cardinality(path) LOOP
    IF held #> path[1:i] IS NULL THEN RETURN true; END IF;
    IF i = cardinality(path) OR jsonb_typeof(held #> path[1:i]) <> 'object' THEN RETURN false; END IF;
  END LOOP;
  RETURN true;
END $$;
-- A value with the names inside it moved (the names of a record's own fields are its caller's).
CREATE OR REPLACE FUNCTION records_renamed(value jsonb) RETURNS jsonb LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  out jsonb;
  one record;
  path text[];
  name text;
  taken integer;
BEGIN
  IF jsonb_typeof(value) = 'array' THEN
    RETURN (SELECT coalesce(jsonb_agg(records_renamed(e) ORDER BY i), '[]'::jsonb)
              FROM jsonb_array_elements(value) WITH ORDINALITY a(e, i));
  END IF;
  IF jsonb_typeof(value) IS DISTINCT FROM 'object' THEN RETURN value; END IF;
  SELECT coalesce(jsonb_object_agg(e.key, records_renamed(e.value)), '{}'::jsonb) INTO out
    FROM jsonb_each(value) e WHERE NOT records_refused(e.key);
  FOR one IN SELECT e.key, records_renamed(e.value) AS value FROM jsonb_each(value) e WHERE records_refused(e.key)
             ORDER BY e.key COLLATE "C" LOOP
    IF strpos(one.key, '/') > 0 THEN
      path := records_escaped_path(one.key);
      IF records_free(out, path) THEN
        out := records_placed(out, path, one.value);
        CONTINUE;
      END IF;
    END IF;
    name := records_escaped(one.key);
    taken := 1;
    WHILE out ? (name || CASE WHEN taken > 1 THEN '~~' || taken ELSE '' END) LOOP taken := taken + 1; END LOOP;
    out := out || jsonb_build_object(name || CASE WHEN taken > 1 THEN '~~' || taken ELSE '' END, one.value);
  END LOOP;
  RETURN out;
END $$;
CREATE OR REPLACE FUNCTION records_move_refused() RETURNS bigint LANGUAGE plpgsql AS $$
DECLARE
  r record;
  one record;
  s text[];
  path text[];
  n integer;
  at integer;
  held jsonb;
  name text;
  taken integer;
  count bigint := 0;
BEGIN
  FOR r IN SELECT parent, key FROM records WHERE jsonb_path_exists(fields,
             'lax $.** ? (@.type() == "object").keyvalue().key ? (@ like_regex "^$|[.$#\\[\\]/\u0001-\u001f\u007f]")')
  LOOP
    count := count + 1;
    s := string_to_array(CASE WHEN r.parent = '' THEN r.key ELSE r.parent || '/' || r.key END, '/');
    n := cardinality(s);
    -- As the record is now: names moved into it from a record above are its own.
    SELECT fields INTO held FROM records WHERE parent = r.parent AND key = r.key;
    UPDATE records SET fields = (SELECT coalesce(jsonb_object_agg(e.key, records_renamed(e.value)), '{}'::jsonb)
                                   FROM jsonb_each(held) e WHERE NOT records_refused(e.key))
      WHERE parent = r.parent AND key = r.key;
    FOR one IN SELECT e.key, records_renamed(e.value) AS value FROM jsonb_each(held) e WHERE records_refused(e.key)
               ORDER BY e.key COLLATE "C" LOOP
      IF strpos(one.key, '/') > 0 THEN
        path := s || records_escaped_path(one.key);
        SELECT max(d) INTO at FROM generate_series(n, cardinality(path) - 1) d WHERE d = n OR
          EXISTS (SELECT 1 FROM records x WHERE x.parent = array_to_string(path[1:d - 1], '/') AND x.key = path[d]);
        IF NOT EXISTS (SELECT 1 FROM records x WHERE x.parent = array_to_string(path[1:cardinality(path) - 1], '/')
                         AND x.key = path[cardinality(path)])
           AND records_free((SELECT x.fields FROM records x WHERE x.parent = array_to_string(path[1:at - 1], '/')
                               AND x.key = path[at]), path[at + 1:]) THEN
          UPDATE records x SET fields = records_placed(x.fields, path[at + 1:], one.value)
            WHERE x.parent = array_to_string(path[1:at - 1], '/') AND x.key = path[at];
          CONTINUE;
        END IF;
      END IF;
      name := records_escaped(one.key);
      taken := 1;
      WHILE EXISTS (SELECT 1 FROM records x WHERE x.parent = r.parent AND x.key = r.key
                      AND x.fields ? (name || CASE WHEN taken > 1 THEN '~~' || taken ELSE '' END))
            OR EXISTS (SELECT 1 FROM records x WHERE x.parent = array_to_string(s, '/')
                         AND x.key = name || CASE WHEN taken > 1 THEN '~~' || taken ELSE '' END) LOOP
        taken := taken + 1;
      END LOOP;
      UPDATE records x SET fields = x.fields || jsonb_build_object(name || CASE WHEN taken > 1 THEN '~~' || taken ELSE '' END,
                                                                    one.value)
        WHERE x.parent = r.parent AND x.key = r.key;
    END LOOP;
  END LOOP;
  RETURN count;
END $$;
CREATE TEMP TABLE refused_names_moved ON COMMIT DROP AS SELECT records_move_refused() AS records;
DROP FUNCTION records_move_refused();
DROP FUNCTION records_renamed(jsonb);
DROP FUNCTION records_free(jsonb, text[]);
DROP FUNCTION records_escaped_path(text);
DROP FUNCTION records_escaped(text);
DROP FUNCTION records_refused(text);
ALTER TABLE records ADD CONSTRAINT records_text_bytes_bound CHECK (text_bytes <= 1048576) NOT VALID;
)sql";

// What the step of the refused names tells once it has run.
constexpr const char* RefusedNamesToldSql =
    "SELECT format('names that the key rules refuse were moved out of the records that held them: %s (a name with "
    "slashes to its path, any other to its escaped name)', (SELECT records FROM refused_names_moved))";

// Every statement of the writes reads only the rows of the nodes it names, whatever the table
// holds and whatever plan its statistics lead to: a statement made once for any values expects
// a node to hold as many rows as the statistics' commonest parent, and once one node holds most
// of the table a walk of the whole index looks cheaper than looking the nodes up (a join of the
// paths with the records, which the index's order serves for a merge, or as the outer side of a
// loop). So records are reached only through lookups the planner cannot make a join of: a
// statement over the records alone whose conditions hold the index's first column (a parent
// equal to one of the paths, or the range below one), or such a lookup in a subquery of its own
// (a scalar one, or LATERAL with OFFSET 0, run for each path), the rows it finds then taken by
// their row ids.
constexpr const char* LookupsSql = R"sql(
CREATE OR REPLACE FUNCTION records_below(paths text[]) RETURNS void LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off AS $$
BEGIN
  DELETE FROM records WHERE parent = ANY (paths);
  -- "0" follows "/" in byte order.
  DELETE FROM records WHERE ctid = ANY (ARRAY(SELECT b.ctid FROM unnest(paths) p,
    LATERAL (SELECT r.ctid FROM records r WHERE r.parent >= p || '/' AND r.parent < p || '0' OFFSET 0) b));
END $$;
CREATE OR REPLACE FUNCTION records_patch(segments text[], root integer, written jsonb) RETURNS void LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off SET enable_hashjoin = off
  SET enable_mergejoin = off AS $$
DECLARE
  n integer := cardinality(segments);
  node text := array_to_string(segments, '/');
  target record;
BEGIN
  -- What lies at each path goes: its record, and what lies below it.
  DELETE FROM records WHERE ctid = ANY (ARRAY(SELECT b.ctid FROM jsonb_object_keys(written) k,
    LATERAL (SELECT segments || string_to_array(k, '/') AS p) m,
    LATERAL (SELECT r.ctid FROM records r WHERE r.parent = array_to_string(m.p[1:cardinality(m.p) - 1], '/')
               AND r.key = m.p[cardinality(m.p)] OFFSET 0) b));
  PERFORM records_below(ARRAY(SELECT node || '/' || k FROM jsonb_object_keys(written) k));
  -- Each path's value in the deepest record above it (the node's at least), all of a record's at once.
  FOR target IN
    WITH members AS (
      SELECT e.value, p, (SELECT max(d) FROM generate_series(n, cardinality(p) - 1) d WHERE d = n OR
                            (SELECT true FROM records r WHERE r.parent = array_to_string(p[1:d - 1], '/') AND r.key = p[d]))
                         AS at
        FROM jsonb_each(written) e, LATERAL (SELECT segments || string_to_array(e.key, '/') AS p) l),
    targets AS (
      SELECT t.s, t.values, t.removes, x.ctid AS at
        FROM (SELECT p[1:at] AS s, jsonb_object_agg(array_to_string(p[at + 1:], '/'), value) AS values,
                     bool_or(value = 'null'::jsonb) AS removes
                FROM members GROUP BY p[1:at]) t,
             LATERAL (SELECT r.ctid FROM records r WHERE r.parent = array_to_string(t.s[1:cardinality(t.s) - 1], '/')
                        AND r.key = t.s[cardinality(t.s)] OFFSET 0) x)
    UPDATE records r SET fields = records_merged(r.fields, t.values) FROM targets t WHERE r.ctid = t.at
      RETURNING t.s, t.removes AND r.fields = '{}'::jsonb AS emptied
  LOOP
    IF target.emptied THEN PERFORM records_prune(target.s, root); END IF;
  END LOOP;
  PERFORM records_prune(segments, root);  -- levels made for a PATCH that wrote nothing
END $$;
)sql";

// A list is the object of its index keys wherever a write reaches below it: a value written
// at one of its indexes, or a null removing one, leaves the others at their indexes (a list
// whose first element is removed reads {"1": …, "2": …}), as the records' other objects do; a
// list nothing written changed stays as it was written. (RecordWrite keeps a list written with
// holes, its nulls or empty values, as that object too.)
constexpr const char* ListsSql = R"sql(
CREATE OR REPLACE FUNCTION records_indexed(value jsonb) RETURNS jsonb LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN jsonb_typeof(value) = 'array' THEN (SELECT coalesce(jsonb_object_agg((a.i - 1)::text, a.e), '{}'::jsonb)
    FROM jsonb_array_elements(value) WITH ORDINALITY a(e, i)) ELSE value END $$;
-- The value with each list on the way to the path's last segment the object of its index keys.
CREATE OR REPLACE FUNCTION records_keyed(held jsonb, path text[]) RETURNS jsonb LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  FOR i IN 1 .. cardinality(path) - 1 LOOP
    IF jsonb_typeof(held #> path[1:i]) = 'array' THEN
      held := jsonb_set(held, path[1:i], records_indexed(held #> path[1:i]));
    ELSIF jsonb_typeof(held #> path[1:i]) IS DISTINCT FROM 'object' THEN
      RETURN held;
    END IF;
  END LOOP;
  RETURN held;
END $$;
CREATE OR REPLACE FUNCTION records_merged(held jsonb, members jsonb) RETURNS jsonb LANGUAGE plpgsql IMMUTABLE
  SET jit = off SET enable_hashjoin = on AS $$
DECLARE
  gone text[];
  placed jsonb;
BEGIN
  -- Read from its compressed form once, not at each member's look-up (which made the merge
  -- quadratic in the record's size).
  held := '{}'::jsonb || held;
  -- Each first segment of the members' paths once: its value (a null removes it), or what it
  -- holds (an object, or a list as the object of its index keys: nothing else holds paths) with
  -- the paths below it merged in the same way (by a call of its own when they are longer, or
  -- remove many names; else at once); a first segment left holding nothing goes, one below which
  -- nulls alone were written and which holds no object or list stays as it is, and so does a
  -- list that nothing written changed.
  SELECT coalesce(array_agg(g.head) FILTER (WHERE g.value IS NULL), '{}'::text[]),
         coalesce(jsonb_object_agg(g.head, g.value) FILTER (WHERE g.value IS NOT NULL), '{}'::jsonb)
    INTO gone, placed
    FROM (SELECT s.head, CASE WHEN s.leaf IS NOT NULL THEN nullif(s.leaf, 'null'::jsonb)
                 WHEN m.value = '{}'::jsonb THEN CASE WHEN jsonb_typeof(held -> s.head) NOT IN ('object', 'array')
                                                 THEN held -> s.head END
                 WHEN m.value = b.base AND jsonb_typeof(held -> s.head) = 'array' THEN held -> s.head
                 ELSE m.value END AS value
          FROM (SELECT x.head, (array_agg(x.value) FILTER (WHERE x.rest IS NULL))[1] AS leaf,
                       jsonb_object_agg(x.rest, x.value) FILTER (WHERE x.rest IS NOT NULL) AS below,
                       array_agg(x.rest) FILTER (WHERE strpos(x.rest, '/') = 0 AND x.value = 'null'::jsonb) AS gone,
                       jsonb_object_agg(x.rest, x.value) FILTER (WHERE strpos(x.rest, '/') = 0 AND x.value <> 'null'::jsonb)
                         AS put,
                       coalesce(bool_or(strpos(x.rest, '/') > 0), false) AS deeper
                  FROM (SELECT split_part(e.key, '/', 1) AS head, nullif(substr(e.key, strpos(e.key, '/') + 1), e.key) AS rest,
                               e.value FROM jsonb_each(members) e) x
                  GROUP BY x.head) s,
               LATERAL (SELECT CASE WHEN jsonb_typeof(held -> s.head) IN ('object', 'array')
                                    THEN records_indexed(held -> s.head) ELSE '{}'::jsonb END AS base) b,
               LATERAL (SELECT CASE WHEN s.deeper OR cardinality(s.gone) > 16 THEN records_merged(b.base, s.below)
                                    ELSE (b.base - coalesce(s.gone, '{}'::text[])) || coalesce(s.put, '{}'::jsonb) END
                                 AS value) m) g;
  -- A few names removed by the operator, which compares each with every name held; many by a
  -- hashed look-up over what is held.
  IF cardinality(gone) <= 16 THEN RETURN (held - gone) || placed; END IF;
  RETURN coalesce((SELECT jsonb_object_agg(h.key, h.value) FROM jsonb_each(held) h LEFT JOIN unnest(gone) g ON g = h.key
                    WHERE g IS NULL), '{}'::jsonb) || placed;
END $$;
-- This step's records_write, superseded by the one of ScalarsSql (the current one).
CREATE OR REPLACE FUNCTION records_write(writer text, writer_generation bigint, segments text[], root integer,
                                         putting boolean, written jsonb) RETURNS text LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off AS $$
DECLARE
  n integer := cardinality(segments);
  last integer := CASE WHEN putting THEN n - 1 ELSE n END;
  settled boolean;
  held jsonb;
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
    IF jsonb_typeof(held) IN ('object', 'array') AND (d + 1 < n OR NOT putting) THEN
      INSERT INTO records (parent, key, fields, owner)
        VALUES (array_to_string(segments[1:d], '/'), segments[d + 1], records_indexed(held), writer)
        ON CONFLICT (parent, key) DO NOTHING;
    END IF;
  END LOOP;
  IF putting THEN
    PERFORM records_below(ARRAY[array_to_string(segments, '/')]);
    INSERT INTO records (parent, key, fields, owner)
      VALUES (array_to_string(segments[1:n - 1], '/'), segments[n], written, writer)
      ON CONFLICT (parent, key) DO UPDATE SET fields = EXCLUDED.fields;
  ELSE
    PERFORM records_patch(segments, root, written);
  END IF;
  RETURN written::text;
END $$;
CREATE OR REPLACE FUNCTION records_remove(writer text, writer_generation bigint, segments text[], root integer)
  RETURNS boolean LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off AS $$
DECLARE
  n integer := cardinality(segments);
  at integer;
  held jsonb;
  rest text[];
BEGIN
  PERFORM 1 FROM accounts WHERE uid = writer AND generation = writer_generation FOR NO KEY UPDATE;
  IF NOT FOUND THEN RETURN false; END IF;
  DELETE FROM records WHERE parent = array_to_string(segments[1:n - 1], '/') AND key = segments[n];
  PERFORM records_below(ARRAY[array_to_string(segments, '/')]);
  SELECT max(d) INTO at FROM generate_series(root, n - 1) d WHERE
    (SELECT true FROM records r WHERE r.parent = array_to_string(segments[1:d - 1], '/') AND r.key = segments[d]);
  IF at IS NULL THEN RETURN true; END IF;
  SELECT fields INTO held FROM records WHERE parent = array_to_string(segments[1:at - 1], '/') AND key = segments[at];
  rest := segments[at + 1:];
  held := records_keyed(held, rest);
  IF held #> rest IS NOT NULL THEN
    held := held #- rest;
    WHILE cardinality(rest) > 1 AND held #> rest[1:cardinality(rest) - 1] = '{}'::jsonb LOOP
      rest := rest[1:cardinality(rest) - 1];
      held := held #- rest;
    END LOOP;
    UPDATE records SET fields = held WHERE parent = array_to_string(segments[1:at - 1], '/') AND key = segments[at];
  END IF;
  PERFORM records_prune(segments[1:at], root);
  RETURN true;
END $$;
)sql";

// Each record's text as stored is held within the bound (DatabaseService::MaxRecordBytes, 1 MiB)
// by every write that makes it larger: a record past it, which a step moving what was stored
// may leave (an escaped name is longer than the name), is changed or made smaller as any other,
// so that what the service itself stored can always be written smaller again and deleted.
constexpr const char* GrowthBoundSql = R"sql(
CREATE OR REPLACE FUNCTION records_text_bytes() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.text_bytes := octet_length(NEW.fields::text);
  IF NEW.text_bytes > 1048576 AND (TG_OP = 'INSERT' OR NEW.text_bytes > OLD.text_bytes) THEN
    RAISE EXCEPTION 'a record past its bound' USING ERRCODE = 'check_violation';
  END IF;
  RETURN NEW;
END $$;
ALTER TABLE records DROP CONSTRAINT IF EXISTS records_text_bytes_bound;
)sql";

// A PUT stores any value at its node: a record holds an object (its level's values), or the
// scalar or the list written at its node (records_write, the current one). A write below a
// record that holds a scalar replaces the scalar with the object it makes, a PATCH's too
// (records_merged, which now takes any value held: the one before, which merges into an object,
// is kept as records_merged_object), and a PATCH of nulls alone leaves the scalar; one below a
// list, or a null or a DELETE at one of its indexes (records_keyed), takes it as the object of
// its index keys, as the lists inside records are taken, so that the other elements keep their
// indexes. A read finds a list's element at its index alone (records_at: "-1", "01" and "+1"
// are keys that no list holds). Whether a record holds a scalar is kept beside its fields (each
// record written before holds an object), so that a shallow read and a query by value tell the
// children that hold one without reading the fields of the others.
constexpr const char* ScalarsSql = R"sql(
ALTER TABLE records ADD COLUMN IF NOT EXISTS scalar boolean NOT NULL DEFAULT false;
CREATE OR REPLACE FUNCTION records_text_bytes() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.text_bytes := octet_length(NEW.fields::text);
  NEW.scalar := jsonb_typeof(NEW.fields) NOT IN ('object', 'array');
  IF NEW.text_bytes > 1048576 AND (TG_OP = 'INSERT' OR NEW.text_bytes > OLD.text_bytes) THEN
    RAISE EXCEPTION 'a record past its bound' USING ERRCODE = 'check_violation';
  END IF;
  RETURN NEW;
END $$;
CREATE OR REPLACE FUNCTION records_object(value jsonb) RETURNS jsonb LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE jsonb_typeof(value) WHEN 'object' THEN value WHEN 'array' THEN records_indexed(value) ELSE '{}'::jsonb END $$;
CREATE OR REPLACE FUNCTION records_at(value jsonb, path text[]) RETURNS jsonb LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  FOR i IN 1 .. coalesce(cardinality(path), 0) LOOP
    IF jsonb_typeof(value) = 'object' THEN
      value := value -> path[i];
    ELSIF jsonb_typeof(value) = 'array' AND path[i] ~ '^(0|[1-9][0-9]{0,8})$' THEN
      value := value -> path[i]::integer;
    ELSE
      RETURN NULL;
    END IF;
  END LOOP;
  RETURN value;
END $$;
-- The value held, and each list on the way to the path's last segment, the object of its index keys.
CREATE OR REPLACE FUNCTION records_keyed(held jsonb, path text[]) RETURNS jsonb LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  held := records_indexed(held);
  FOR i IN 1 .. cardinality(path) - 1 LOOP
    IF jsonb_typeof(held #> path[1:i]) = 'array' THEN
      held := jsonb_set(held, path[1:i], records_indexed(held #> path[1:i]));
    ELSIF jsonb_typeof(held #> path[1:i]) IS DISTINCT FROM 'object' THEN
      RETURN held;
    END IF;
  END LOOP;
  RETURN held;
END $$;
DROP FUNCTION IF EXISTS records_merged_object(jsonb, jsonb);  -- a step run again over its own
ALTER FUNCTION records_merged(jsonb, jsonb) RENAME TO records_merged_object;
CREATE FUNCTION records_merged(held jsonb, members jsonb) RETURNS jsonb LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF jsonb_typeof(held) = 'object' THEN RETURN records_merged_object(held, members); END IF;
  IF jsonb_typeof(held) <> 'array' AND NOT EXISTS (SELECT 1 FROM jsonb_each(members) e WHERE e.value <> 'null'::jsonb) THEN
    RETURN held;
  END IF;
  RETURN records_merged_object(records_object(held), members);
END $$;
-- The current records_write.
CREATE OR REPLACE FUNCTION records_write(writer text, writer_generation bigint, segments text[], root integer,
                                         putting boolean, written jsonb) RETURNS text LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off AS $$
DECLARE
  n integer := cardinality(segments);
  last integer := CASE WHEN putting THEN n - 1 ELSE n END;
  settled boolean;
  held jsonb;
BEGIN
  PERFORM 1 FROM accounts WHERE uid = writer AND generation = writer_generation FOR NO KEY UPDATE;
  IF NOT FOUND THEN RETURN NULL; END IF;
  IF octet_length(written::text) > 1048576 THEN
    RAISE EXCEPTION 'the value written passes the bound of a record' USING ERRCODE = 'check_violation';
  END IF;
  -- Most writes find every level a record already, each above the node an object that does not
  -- hold the way down as a field (each level looked up on its own: a join the generic plan could
  -- make of the whole table).
  SELECT coalesce(bool_and(l.fields IS NOT NULL AND (l.d = n OR (jsonb_typeof(l.fields) = 'object'
                                                                 AND NOT l.fields ? segments[l.d + 1]))), true) INTO settled
    FROM (SELECT d, (SELECT fields FROM records WHERE parent = array_to_string(segments[1:d - 1], '/') AND key = segments[d])
          FROM generate_series(root, last) d) l;
  FOR d IN root .. CASE WHEN settled THEN root - 1 ELSE last END LOOP
    INSERT INTO records (parent, key, fields, owner)
      VALUES (array_to_string(segments[1:d - 1], '/'), segments[d], '{}', writer) ON CONFLICT (parent, key) DO NOTHING;
    CONTINUE WHEN d = n;
    -- A level above the node that holds a scalar (replaced) or a list (the object of its index keys).
    UPDATE records SET fields = records_object(fields)
      WHERE parent = array_to_string(segments[1:d - 1], '/') AND key = segments[d] AND jsonb_typeof(fields) <> 'object';
    SELECT fields -> segments[d + 1] INTO held FROM records
      WHERE parent = array_to_string(segments[1:d - 1], '/') AND key = segments[d];
    CONTINUE WHEN held IS NULL;
    UPDATE records SET fields = fields - segments[d + 1]
      WHERE parent = array_to_string(segments[1:d - 1], '/') AND key = segments[d];
    IF jsonb_typeof(held) IN ('object', 'array') AND (d + 1 < n OR NOT putting) THEN
      INSERT INTO records (parent, key, fields, owner)
        VALUES (array_to_string(segments[1:d], '/'), segments[d + 1], records_indexed(held), writer)
        ON CONFLICT (parent, key) DO NOTHING;
    END IF;
  END LOOP;
  IF putting THEN
    PERFORM records_below(ARRAY[array_to_string(segments, '/')]);
    INSERT INTO records (parent, key, fields, owner)
      VALUES (array_to_string(segments[1:n - 1], '/'), segments[n], written, writer)
      ON CONFLICT (parent, key) DO UPDATE SET fields = EXCLUDED.fields;
  ELSE
    PERFORM records_patch(segments, root, written);
  END IF;
  RETURN written::text;
END $$;
)sql";

}  // namespace

// The records in their keys' order, as a query by key or by value reads them (RecordSql's
// keyOrder: integers first, as numbers, then the others byte by byte), each expression the
// text of a term of it, so that a limit ends the index's scan; and the records holding scalars
// alone, which a query by value reads beside them.
constexpr const char* KeyOrderSql = R"sql(
CREATE INDEX IF NOT EXISTS records_key_order ON records (parent,
  (((CASE WHEN key ~ '^(0|-?[1-9][0-9]{0,9})$' THEN CASE WHEN key::bigint BETWEEN -2147483648 AND 2147483647 THEN key::bigint END END) IS NULL)),
  (coalesce((CASE WHEN key ~ '^(0|-?[1-9][0-9]{0,9})$' THEN CASE WHEN key::bigint BETWEEN -2147483648 AND 2147483647 THEN key::bigint END END), 0)),
  key);
CREATE INDEX IF NOT EXISTS records_scalars ON records (parent) WHERE scalar;
)sql";

const SchemaStep RecordSchema::FirstTable{RecordTableSql};
const SchemaStep RecordSchema::Owners{RecordOwnersSql};
const SchemaStep RecordSchema::Sizes{RecordSizesSql};
const SchemaStep RecordSchema::Bound{RecordBoundSql};
const SchemaStep RecordSchema::OneTree{OneTreeSql, OneTreeToldSql};
const SchemaStep RecordSchema::Writes{WritesSql};
const SchemaStep RecordSchema::RefusedNames{RefusedNamesSql, RefusedNamesToldSql};
const SchemaStep RecordSchema::Lookups{LookupsSql};
const SchemaStep RecordSchema::Lists{ListsSql};
const SchemaStep RecordSchema::GrowthBound{GrowthBoundSql};
const SchemaStep RecordSchema::Scalars{ScalarsSql};
const SchemaStep RecordSchema::KeyOrder{KeyOrderSql};

}  // namespace cloudbridge::service
