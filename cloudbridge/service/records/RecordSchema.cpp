#include "cloudbridge/service/records/RecordSchema.h"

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
// records past it. Existing records are counted once here. The trigger's function counts alone
// until the records' functions replace it after the last step (RecordFunctions): the later
// steps' moves of what was stored rely on it as it stood.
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

// The records made one tree (RecordFunctions: every level from the owned node down to a record is
// a record too, and a record holds the values of one level). Records written before: a field that
// records of its name hid (reads gave the records) is dropped, and the levels down to each record
// from its owned node (two segments, four under "apps/<app>/users", as CollectionRules has them)
// are made records; the step's counts are told.
constexpr const char* OneTreeSql = R"sql(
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
-- The value with another placed at the path inside it, the objects on the way made or kept.
CREATE OR REPLACE FUNCTION records_placed(held jsonb, path text[], value jsonb) RETURNS jsonb
  LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF cardinality(path) = 1 THEN RETURN held || jsonb_build_object(path[1], value); END IF;
  RETURN held || jsonb_build_object(path[1], records_placed(CASE WHEN jsonb_typeof(held -> path[1]) = 'object'
    THEN held -> path[1] ELSE '{}'::jsonb END, path[2:], value));
END $$;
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
DROP FUNCTION records_placed(jsonb, text[], jsonb);
ALTER TABLE records ADD CONSTRAINT records_text_bytes_bound CHECK (text_bytes <= 1048576) NOT VALID;
)sql";

// What the step of the refused names tells once it has run.
constexpr const char* RefusedNamesToldSql =
    "SELECT format('names that the key rules refuse were moved out of the records that held them: %s (a name with "
    "slashes to its path, any other to its escaped name)', (SELECT records FROM refused_names_moved))";

// Each record's text as stored is held within the bound by every write that makes it larger, the
// records' trigger keeping it (RecordFunctions) in place of the check, which a record past it that
// a step moving what was stored left (an escaped name is longer than the name) would keep from
// being changed, made smaller or deleted.
constexpr const char* GrowthBoundSql = R"sql(
ALTER TABLE records DROP CONSTRAINT IF EXISTS records_text_bytes_bound;
)sql";

// A PUT stores any value at its node, a scalar too (RecordFunctions): whether a record holds one
// is kept beside its fields by the records' trigger; each record written before holds an object.
constexpr const char* ScalarsSql = R"sql(
ALTER TABLE records ADD COLUMN IF NOT EXISTS scalar boolean NOT NULL DEFAULT false;
)sql";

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

}  // namespace

const SchemaStep RecordSchema::FirstTable{RecordTableSql};
const SchemaStep RecordSchema::Owners{RecordOwnersSql};
const SchemaStep RecordSchema::Sizes{RecordSizesSql};
const SchemaStep RecordSchema::Bound{RecordBoundSql};
const SchemaStep RecordSchema::OneTree{OneTreeSql, OneTreeToldSql};
const SchemaStep RecordSchema::RefusedNames{RefusedNamesSql, RefusedNamesToldSql};
const SchemaStep RecordSchema::GrowthBound{GrowthBoundSql};
const SchemaStep RecordSchema::Scalars{ScalarsSql};
const SchemaStep RecordSchema::KeyOrder{KeyOrderSql};

}  // namespace cloudbridge::service
