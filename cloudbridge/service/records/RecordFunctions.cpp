#include "cloudbridge/service/records/RecordFunctions.h"

#include "cloudbridge/service/records/DatabaseService.h"

namespace cloudbridge::service {

static_assert(DatabaseService::MaxRecordBytes == 1048576, "the functions hold the records to their bound");

const char* const RecordFunctions::Sql =
    // Functions that earlier versions made and nothing runs now.
    R"sql(
DROP FUNCTION IF EXISTS records_clear(text[], boolean);
DROP FUNCTION IF EXISTS records_placed(jsonb, text[], jsonb);
)sql"

    // The trigger of every write: each record's size as a read counts it (the bytes of its text),
    // so that a read stops at its byte cap without making the text of (or even reading) the
    // records past it, and whether it holds a scalar, so that a shallow read and a query by value
    // tell the children that hold one without reading the fields of the others. Each record's
    // text is held within the bound (DatabaseService::MaxRecordBytes) by every write that makes it
    // larger, merges too (a number's text grows as the server writes it: 1e-300 in 302 bytes); a
    // record past it, which a step moving what was stored may leave (an escaped name is longer
    // than the name), is changed or made smaller as any other, so that what the service itself
    // stored can always be written smaller again and deleted.
    R"sql(
CREATE OR REPLACE FUNCTION records_text_bytes() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.text_bytes := octet_length(NEW.fields::text);
  NEW.scalar := jsonb_typeof(NEW.fields) NOT IN ('object', 'array');
  IF NEW.text_bytes > 1048576 AND (TG_OP = 'INSERT' OR NEW.text_bytes > OLD.text_bytes) THEN
    RAISE EXCEPTION 'a record past its bound' USING ERRCODE = 'check_violation';
  END IF;
  RETURN NEW;
END $$;
)sql"

    // A list is the object of its index keys wherever a write reaches below it (records_indexed):
    // a value written at one of its indexes, or a null removing one, leaves the others at their
    // indexes (a list whose first element is removed reads {"1": …, "2": …}), as the records'
    // other objects do; a list nothing written changed stays as it was written. (RecordWrite
    // keeps a list written with holes, its nulls or empty values, as that object too.) A write
    // below a record that holds a scalar replaces the scalar with the object it makes
    // (records_object). A read finds a list's element at its index alone (records_at: "-1", "01"
    // and "+1" are keys that no list holds).
    R"sql(
CREATE OR REPLACE FUNCTION records_indexed(value jsonb) RETURNS jsonb LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN jsonb_typeof(value) = 'array' THEN (SELECT coalesce(jsonb_object_agg((a.i - 1)::text, a.e), '{}'::jsonb)
    FROM jsonb_array_elements(value) WITH ORDINALITY a(e, i)) ELSE value END $$;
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
)sql"

    // The records are one tree, however a value was written: a record holds the values of one
    // level (its fields, objects among them, with nothing below them but what they hold), or the
    // scalar or the list PUT at its node, and every level from the owned node (CollectionRules:
    // the segments "root" counts) down to a record is a record too. What lies below a node is the
    // records whose parent is the node or begins with it and "/", two exact ranges of the index
    // (records_below), so that a write of x reads nothing of x-1 or "x 1". A record that a write
    // leaves empty goes with the levels above it that it leaves empty (records_prune).
    //
    // Every statement reads only the rows of the nodes it names, whatever the table holds and
    // whatever plan its statistics lead to. Each is planned once for any values (a plan for the
    // values at hand, which the server would otherwise make again at every call, costs more than
    // the write) and never compiled; a statement made once for any values expects a node to hold
    // as many rows as the statistics' commonest parent, and once one node holds most of the table
    // a walk of the whole index looks cheaper than looking the nodes up (a join of the paths with
    // the records, which the index's order serves for a merge, or as the outer side of a loop).
    // So records are reached only through lookups the planner cannot make a join of: a statement
    // over the records alone whose conditions hold the index's first column (a parent equal to
    // one of the paths, or the range below one), or such a lookup in a subquery of its own (a
    // scalar one, or LATERAL with OFFSET 0, run for each path), the rows it finds then taken by
    // their row ids.
    R"sql(
CREATE OR REPLACE FUNCTION records_below(paths text[]) RETURNS void LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off AS $$
BEGIN
  DELETE FROM records WHERE parent = ANY (paths);
  -- "0" follows "/" in byte order.
  DELETE FROM records WHERE ctid = ANY (ARRAY(SELECT b.ctid FROM unnest(paths) p,
    LATERAL (SELECT r.ctid FROM records r WHERE r.parent >= p || '/' AND r.parent < p || '0' OFFSET 0) b));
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
)sql"

    // A PATCH's values merged into the record above them, each record written once whatever the
    // count of its paths (records_merged): a null among them (a key of no value: RecordWrite)
    // removes what lies at its path and the objects it leaves empty. A record that holds a scalar
    // takes the object the PATCH makes, unless it wrote nulls alone, which leave the scalar; one
    // that holds a list takes the object of its index keys (records_merged_object merges into an
    // object).
    R"sql(
CREATE OR REPLACE FUNCTION records_merged_object(held jsonb, members jsonb) RETURNS jsonb LANGUAGE plpgsql IMMUTABLE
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
               LATERAL (SELECT CASE WHEN s.deeper OR cardinality(s.gone) > 16 THEN records_merged_object(b.base, s.below)
                                    ELSE (b.base - coalesce(s.gone, '{}'::text[])) || coalesce(s.put, '{}'::jsonb) END
                                 AS value) m) g;
  -- A few names removed by the operator, which compares each with every name held; many by a
  -- hashed look-up over what is held.
  IF cardinality(gone) <= 16 THEN RETURN (held - gone) || placed; END IF;
  RETURN coalesce((SELECT jsonb_object_agg(h.key, h.value) FROM jsonb_each(held) h LEFT JOIN unnest(gone) g ON g = h.key
                    WHERE g IS NULL), '{}'::jsonb) || placed;
END $$;
CREATE OR REPLACE FUNCTION records_merged(held jsonb, members jsonb) RETURNS jsonb LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF jsonb_typeof(held) = 'object' THEN RETURN records_merged_object(held, members); END IF;
  IF jsonb_typeof(held) <> 'array' AND NOT EXISTS (SELECT 1 FROM jsonb_each(members) e WHERE e.value <> 'null'::jsonb) THEN
    RETURN held;
  END IF;
  RETURN records_merged_object(records_object(held), members);
END $$;
)sql"

    // A write is one statement that keeps the records one tree, its account's row locked against
    // the others of the account (so that no two of its writes interleave their levels), and
    // done only while its session holds (session_holder, seen once the row is locked, so that a
    // password change or a deletion it waited for is seen):
    // - records_write: every level from the owned node down to the one written at is made a
    //   record, a value held on the way in a level's fields leaving them (an object or a list, the
    //   level below, to a record of its own, anything else replaced; a level that holds a scalar
    //   or a list taken as an object); then a PUT's value (any: an object, a list, a scalar)
    //   replaces the node's record and all below it, and a PATCH's (records_patch) keys, each a
    //   path below the node, replace what lies at their paths, in three statements over all of
    //   them: what lies at each path goes, then the paths' values are grouped by the deepest record
    //   above each and merged into it at once. NULL when the session has ended; a value written
    //   past the bound of a record is refused as a record past it is.
    // - records_remove: the node's record and all below it, its value inside the deepest record
    //   above it with the objects that leaves empty, and the records then left empty above it.
    R"sql(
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
CREATE OR REPLACE FUNCTION records_write(writer text, writer_generation bigint, segments text[], root integer,
                                         putting boolean, written jsonb, writer_session text) RETURNS text LANGUAGE plpgsql
  SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off AS $$
DECLARE
  n integer := cardinality(segments);
  last integer := CASE WHEN putting THEN n - 1 ELSE n END;
  settled boolean;
  held jsonb;
BEGIN
  PERFORM 1 FROM accounts WHERE uid = writer FOR NO KEY UPDATE;
  IF NOT EXISTS (SELECT 1 FROM session_holder(writer, writer_generation, writer_session)) THEN RETURN NULL; END IF;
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
CREATE OR REPLACE FUNCTION records_remove(writer text, writer_generation bigint, segments text[], root integer,
                                          writer_session text)
  RETURNS boolean LANGUAGE plpgsql SET plan_cache_mode = force_generic_plan SET jit = off SET enable_seqscan = off AS $$
DECLARE
  n integer := cardinality(segments);
  at integer;
  held jsonb;
  rest text[];
BEGIN
  PERFORM 1 FROM accounts WHERE uid = writer FOR NO KEY UPDATE;
  IF NOT EXISTS (SELECT 1 FROM session_holder(writer, writer_generation, writer_session)) THEN RETURN false; END IF;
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
)sql"

    // The forms processes of the version before call, whose tokens they judge by the account's
    // generation alone.
    R"sql(
CREATE OR REPLACE FUNCTION records_write(writer text, writer_generation bigint, segments text[], root integer,
                                         putting boolean, written jsonb) RETURNS text LANGUAGE sql AS $$
  SELECT records_write(writer, writer_generation, segments, root, putting, written, '')
$$;
CREATE OR REPLACE FUNCTION records_remove(writer text, writer_generation bigint, segments text[], root integer)
  RETURNS boolean LANGUAGE sql AS $$
  SELECT records_remove(writer, writer_generation, segments, root, '')
$$;
)sql";

}  // namespace cloudbridge::service
