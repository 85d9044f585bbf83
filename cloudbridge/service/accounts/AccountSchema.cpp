#include "cloudbridge/service/accounts/AccountSchema.h"

namespace cloudbridge::service {

namespace {

// The tables as the first version made them (databases made before the steps were counted
// already hold them).
constexpr const char* AccountTablesSql = R"sql(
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
)sql";

// Sessions end with what ended them: a generation that a password change or reset moves on,
// carried by every token. Refresh tokens stay after a deletion (until they expire) so that they
// can say the account is gone.
constexpr const char* AccountSessionsSql = R"sql(
ALTER TABLE accounts ADD COLUMN generation bigint NOT NULL DEFAULT 0;
ALTER TABLE refresh_tokens ADD COLUMN generation bigint NOT NULL DEFAULT 0;
ALTER TABLE refresh_tokens DROP CONSTRAINT IF EXISTS refresh_tokens_uid_fkey;
)sql";

// ID tokens made by a refresh keep the time of the session's sign-in.
constexpr const char* SignInTimesSql = R"sql(
ALTER TABLE refresh_tokens ADD COLUMN auth_time bigint NOT NULL DEFAULT 0;
)sql";

// Whether an account's address was proven (a link mailed to it was used), and what a mailed
// code is for: a password reset, or a change to the new address it holds, which no account
// takes before its link is used.
constexpr const char* ProvenAddressesSql = R"sql(
ALTER TABLE accounts ADD COLUMN IF NOT EXISTS email_verified boolean NOT NULL DEFAULT false;
ALTER TABLE reset_codes ADD COLUMN IF NOT EXISTS purpose text NOT NULL DEFAULT 'PASSWORD_RESET';
ALTER TABLE reset_codes ADD COLUMN IF NOT EXISTS new_email text;
)sql";

// Refresh tokens carry their session: a sign-in's, which its renewals and the tokens given within
// it keep, so that a revocation ends them all. A token stored before has none: it is a session of
// its own, named by its digest, as the index reads it.
constexpr const char* TokenSessionsSql = R"sql(
ALTER TABLE refresh_tokens ADD COLUMN IF NOT EXISTS session text;
CREATE INDEX IF NOT EXISTS refresh_tokens_session ON refresh_tokens ((coalesce(session, digest)));
)sql";

// A session is a row that each of its refresh tokens names: a revocation marks it ended, and a
// renewal or a token given within it locks it and goes on only while it has not, so that no
// token stored after a revocation lives. The row stays until its last token would have expired.
// A token stored before without a session is one of its own, named by its digest as before.
constexpr const char* SessionRowsSql = R"sql(
CREATE TABLE IF NOT EXISTS token_sessions (
  id text COLLATE "C" PRIMARY KEY,
  uid text NOT NULL,
  expires timestamptz NOT NULL,
  ended boolean NOT NULL DEFAULT false);
UPDATE refresh_tokens SET session = digest WHERE session IS NULL;
INSERT INTO token_sessions (id, uid, expires)
  SELECT session, min(uid), max(expires) FROM refresh_tokens GROUP BY session ON CONFLICT (id) DO NOTHING;
ALTER TABLE refresh_tokens ALTER COLUMN session SET NOT NULL;
DROP INDEX IF EXISTS refresh_tokens_session;
CREATE INDEX IF NOT EXISTS refresh_tokens_of_session ON refresh_tokens (session);
)sql";

// An account disabled ends its sessions for good: its generation moves on (accounts_disabling,
// AccountFunctions), so that enabling it again revives none of them.
constexpr const char* DisablingEndsSql = R"sql(
DROP TRIGGER IF EXISTS accounts_disabling ON accounts;
CREATE TRIGGER accounts_disabling BEFORE UPDATE OF disabled ON accounts FOR EACH ROW
  WHEN (NEW.disabled AND NOT OLD.disabled) EXECUTE FUNCTION accounts_disabling();
)sql";

}  // namespace

const SchemaStep AccountSchema::FirstTables{AccountTablesSql};
const SchemaStep AccountSchema::Sessions{AccountSessionsSql};
const SchemaStep AccountSchema::SignInTimes{SignInTimesSql};
const SchemaStep AccountSchema::ProvenAddresses{ProvenAddressesSql};
const SchemaStep AccountSchema::TokenSessions{TokenSessionsSql};
const SchemaStep AccountSchema::SessionRows{SessionRowsSql};
const SchemaStep AccountSchema::DisablingEnds{DisablingEndsSql};

}  // namespace cloudbridge::service
