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

}  // namespace

const SchemaStep RecordSchema::FirstTable{RecordTableSql};
const SchemaStep RecordSchema::Owners{RecordOwnersSql};
const SchemaStep RecordSchema::Sizes{RecordSizesSql};
const SchemaStep RecordSchema::Bound{RecordBoundSql};
const SchemaStep RecordSchema::OneTree{OneTreeSql, OneTreeToldSql};

}  // namespace cloudbridge::service
