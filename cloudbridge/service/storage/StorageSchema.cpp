#include "cloudbridge/service/storage/StorageSchema.h"

namespace cloudbridge::service {

namespace {

// The table as the first version made it.
constexpr const char* IdentityTableSql = R"sql(
CREATE TABLE IF NOT EXISTS pool_identities (
  identity_id text COLLATE "C" PRIMARY KEY,
  created timestamptz NOT NULL DEFAULT now());
)sql";

// The keys of the storage front's uploads under way, so that of two puts of one new key at
// once only one reaches the store (whose own check comes before either has stored).
constexpr const char* ObjectClaimsSql = R"sql(
CREATE TABLE IF NOT EXISTS object_claims (
  bucket text COLLATE "C" NOT NULL,
  key text COLLATE "C" NOT NULL,
  claimed timestamptz NOT NULL DEFAULT now(),
  PRIMARY KEY (bucket, key));
)sql";

// A claim is held by the database session that made it (so that it ends with its process) and
// reserves its object and bytes within its identity's quota. Claims of the earlier form are
// held by no session.
constexpr const char* HeldClaimsSql = R"sql(
DELETE FROM object_claims;
ALTER TABLE object_claims ADD COLUMN IF NOT EXISTS identity text COLLATE "C" NOT NULL DEFAULT '',
  ADD COLUMN IF NOT EXISTS bytes bigint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS owner_pid integer NOT NULL DEFAULT 0, ADD COLUMN IF NOT EXISTS owner_start timestamptz;
)sql";

}  // namespace

const SchemaStep StorageSchema::FirstTable{IdentityTableSql};
const SchemaStep StorageSchema::ObjectClaims{ObjectClaimsSql};
const SchemaStep StorageSchema::HeldClaims{HeldClaimsSql};

}  // namespace cloudbridge::service
