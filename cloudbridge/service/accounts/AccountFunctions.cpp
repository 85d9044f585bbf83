#include "cloudbridge/service/accounts/AccountFunctions.h"

namespace cloudbridge::service {

namespace {

constexpr const char* DisablingSql = R"sql(
CREATE OR REPLACE FUNCTION accounts_disabling() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  NEW.generation := OLD.generation + 1;
  RETURN NEW;
END $$;
)sql";

}  // namespace

const SchemaStep AccountFunctions::Disabling{DisablingSql};

const char* const AccountFunctions::Sql = R"sql(
CREATE OR REPLACE FUNCTION session_holder(holder text, holder_generation bigint, holder_session text)
  RETURNS SETOF text LANGUAGE sql STABLE AS $$
  SELECT a.uid FROM accounts a WHERE a.uid = $1 AND a.generation = $2 AND NOT a.disabled
    AND ($3 = '' OR EXISTS (SELECT 1 FROM token_sessions s WHERE s.id = $3 AND s.uid = $1 AND NOT s.ended))
$$;
)sql";

}  // namespace cloudbridge::service
