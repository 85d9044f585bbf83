#include "cloudbridge/service/Store.h"

#include <libpq-fe.h>

#include <stdexcept>

namespace cloudbridge::service {

namespace {

constexpr const char* Schema = R"sql(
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
CREATE TABLE IF NOT EXISTS pool_identities (
  identity_id text COLLATE "C" PRIMARY KEY,
  created timestamptz NOT NULL DEFAULT now());
CREATE TABLE IF NOT EXISTS events (
  id bigserial PRIMARY KEY,
  uid text,
  name text,
  properties jsonb,
  received timestamptz NOT NULL DEFAULT now());
)sql";

}  // namespace

Store::Store(const std::string& connection) : mConnection(PQconnectdb(connection.c_str())) {
    if (PQstatus(mConnection) != CONNECTION_OK) {
        std::string reason = PQerrorMessage(mConnection);
        PQfinish(mConnection);
        mConnection = nullptr;
        throw std::runtime_error("database not reached: " + reason);
    }
}

Store::~Store() {
    if (mConnection) PQfinish(mConnection);
}

Store::Result Store::run(const char* sql, const std::vector<const std::string*>& parameters, bool mayViolateUnique) {
    if (PQstatus(mConnection) != CONNECTION_OK) PQreset(mConnection);
    std::vector<const char*> values;
    for (const auto* parameter : parameters) values.push_back(parameter ? parameter->c_str() : nullptr);
    Result result(PQexecParams(mConnection, sql, static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                               nullptr, 0),
                  &PQclear);
    auto status = PQresultStatus(result.get());
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
    const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    if (mayViolateUnique && state && std::string(state) == "23505") return result;
    throw std::runtime_error(std::string("statement failed: ") + PQresultErrorMessage(result.get()));
}

void Store::ensureSchema() {
    // Several statements in one text: only the simple query form takes them (no values bound).
    Result result(PQexec(mConnection, Schema), &PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error(std::string("schema not made: ") + PQresultErrorMessage(result.get()));
}

std::optional<Store::Account> Store::account(pg_result* result) {
    if (PQntuples(result) != 1) return std::nullopt;
    Account account{PQgetvalue(result, 0, 0), PQgetvalue(result, 0, 1), PQgetvalue(result, 0, 2),
                    PQgetvalue(result, 0, 3), std::string(PQgetvalue(result, 0, 4)) == "t"};
    return account;
}

Store::Outcome Store::createAccount(const std::string& uid, const std::string& email, const std::string& passwordHash) {
    auto result = run("INSERT INTO accounts (uid, email, password_hash) VALUES ($1, NULLIF($2, ''), NULLIF($3, ''))",
                      {&uid, &email, &passwordHash}, true);
    return PQresultStatus(result.get()) == PGRES_COMMAND_OK ? Outcome::Done : Outcome::EmailTaken;
}

std::optional<Store::Account> Store::accountByEmail(const std::string& email) {
    auto result = run("SELECT uid, coalesce(email, ''), coalesce(password_hash, ''), display_name, disabled "
                      "FROM accounts WHERE email = $1",
                      {&email});
    return account(result.get());
}

std::optional<Store::Account> Store::accountByUid(const std::string& uid) {
    auto result = run("SELECT uid, coalesce(email, ''), coalesce(password_hash, ''), display_name, disabled "
                      "FROM accounts WHERE uid = $1",
                      {&uid});
    return account(result.get());
}

Store::Outcome Store::updateAccount(const std::string& uid, const std::string& column, const std::string& value) {
    const char* sql = nullptr;
    if (column == "email") sql = "UPDATE accounts SET email = $2 WHERE uid = $1";
    else if (column == "password_hash") sql = "UPDATE accounts SET password_hash = $2 WHERE uid = $1";
    else if (column == "display_name") sql = "UPDATE accounts SET display_name = $2 WHERE uid = $1";
    else throw std::invalid_argument("unknown account column");
    auto result = run(sql, {&uid, &value}, true);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK) return Outcome::EmailTaken;
    return std::string(PQcmdTuples(result.get())) == "1" ? Outcome::Done : Outcome::Missing;
}

void Store::deleteAccount(const std::string& uid) { run("DELETE FROM accounts WHERE uid = $1", {&uid}); }

void Store::storeSecret(const std::string& table, const std::string& digest, const std::string& uid, int lifetimeSeconds) {
    std::string seconds = std::to_string(lifetimeSeconds);
    if (table == "refresh_tokens")
        run("INSERT INTO refresh_tokens (digest, uid, expires) VALUES ($1, $2, now() + make_interval(secs => $3::int))",
            {&digest, &uid, &seconds});
    else if (table == "reset_codes")
        run("INSERT INTO reset_codes (digest, uid, expires) VALUES ($1, $2, now() + make_interval(secs => $3::int))",
            {&digest, &uid, &seconds});
    else throw std::invalid_argument("unknown secret table");
}

std::optional<std::string> Store::takeSecret(const std::string& table, const std::string& digest) {
    const char* sql = nullptr;
    if (table == "refresh_tokens") sql = "DELETE FROM refresh_tokens WHERE digest = $1 RETURNING uid, expires > now()";
    else if (table == "reset_codes") sql = "DELETE FROM reset_codes WHERE digest = $1 RETURNING uid, expires > now()";
    else throw std::invalid_argument("unknown secret table");
    auto result = run(sql, {&digest});
    if (PQntuples(result.get()) != 1 || std::string(PQgetvalue(result.get(), 0, 1)) != "t") return std::nullopt;
    return std::string(PQgetvalue(result.get(), 0, 0));
}

void Store::putRecord(const std::string& parent, const std::string& key, const std::string& fieldsJson) {
    run("INSERT INTO records (parent, key, fields) VALUES ($1, $2, $3::jsonb) "
        "ON CONFLICT (parent, key) DO UPDATE SET fields = EXCLUDED.fields",
        {&parent, &key, &fieldsJson});
}

void Store::mergeRecord(const std::string& parent, const std::string& key, const std::string& fieldsJson) {
    run("INSERT INTO records (parent, key, fields) VALUES ($1, $2, $3::jsonb) "
        "ON CONFLICT (parent, key) DO UPDATE SET fields = records.fields || EXCLUDED.fields",
        {&parent, &key, &fieldsJson});
}

void Store::deleteNode(const std::string& node) {
    std::size_t slash = node.rfind('/');
    std::string parent = slash == std::string::npos ? std::string() : node.substr(0, slash);
    std::string key = slash == std::string::npos ? node : node.substr(slash + 1);
    // Below the node: parents equal to it or starting with it and "/" ("0" follows "/" in byte order).
    std::string low = node + "/", high = node + "0";
    run("DELETE FROM records WHERE (parent = $1 AND key = $2) OR parent = $3 OR (parent >= $4 AND parent < $5)",
        {&parent, &key, &node, &low, &high});
}

std::vector<std::pair<std::string, std::string>> Store::children(const std::string& parent, const std::string* field,
                                                                 const std::string& start, const std::string& end) {
    auto result = field ? run("SELECT key, fields::text FROM records WHERE parent = $1 AND jsonb_typeof(fields -> $2) = 'string' "
                              "AND (fields ->> $2) COLLATE \"C\" >= $3 AND (fields ->> $2) COLLATE \"C\" <= $4",
                              {&parent, field, &start, &end})
                        : run("SELECT key, fields::text FROM records WHERE parent = $1", {&parent});
    std::vector<std::pair<std::string, std::string>> out;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        out.emplace_back(PQgetvalue(result.get(), row, 0), PQgetvalue(result.get(), row, 1));
    return out;
}

void Store::addPoolIdentity(const std::string& identityId) {
    run("INSERT INTO pool_identities (identity_id) VALUES ($1)", {&identityId});
}

bool Store::poolIdentityKnown(const std::string& identityId) {
    auto result = run("SELECT 1 FROM pool_identities WHERE identity_id = $1", {&identityId});
    return PQntuples(result.get()) == 1;
}

void Store::addEvent(const std::string& uid, const std::string& name, const std::string& propertiesJson) {
    run("INSERT INTO events (uid, name, properties) VALUES (NULLIF($1, ''), $2, $3::jsonb)", {&uid, &name, &propertiesJson});
}

}  // namespace cloudbridge::service
