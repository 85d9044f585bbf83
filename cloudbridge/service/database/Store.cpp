/*
 * Runs the SQL behind accounts, refresh tokens, mailed codes, pool identities, events and
 * throttles through mConnection, with values bound as parameters, and turns each result into a
 * value or an outcome. Changes that must hold together are mostly written as one statement with
 * several WITH parts, so that they take effect together or not at all. An account's generation
 * ties the parts together: a new password or address raises it, and a refresh token is renewed
 * only while the generation it was stored with is still the account's. Tokens also belong to a
 * session row, which storing, renewing and ending all lock, so that these wait for one another.
 * The two sweeps at the end delete what has run out.
 */
#include "cloudbridge/service/database/Store.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <stdexcept>

namespace cloudbridge::service {

namespace {

// The SQLSTATE PostgreSQL gives when a row would repeat a unique key. The calls that pass it to
// run look at the result's status afterwards, as such a result holds no rows.
constexpr const char* UniqueViolation = "23505";
// account() reads these columns by position, so the order here and the indexes there must change
// together. A NULL email or hash comes as empty text, and the creation time as whole milliseconds:
// 1.5 seconds after the epoch gives 1500. The text ends in a space so that a WHERE can be
// appended.
constexpr const char* AccountColumns =
    "SELECT uid, coalesce(email, ''), coalesce(password_hash, ''), display_name, disabled, generation, "
    "(extract(epoch FROM created) * 1000)::bigint, email_verified FROM accounts ";

}  // namespace

// Reads the one row of a SELECT made with AccountColumns; no row, or more than one, gives nullopt.
// Values arrive as text, so a boolean is compared with "t" and the numbers are parsed.
std::optional<Store::Account> Store::account(pg_result* result) {
    if (PQntuples(result) != 1) return std::nullopt;
    Account account{PQgetvalue(result, 0, 0), PQgetvalue(result, 0, 1), PQgetvalue(result, 0, 2),
                    PQgetvalue(result, 0, 3), std::string(PQgetvalue(result, 0, 4)) == "t",
                    std::stoll(PQgetvalue(result, 0, 5)), std::stoll(PQgetvalue(result, 0, 6)),
                    std::string(PQgetvalue(result, 0, 7)) == "t"};
    return account;
}

// An empty email or hash is stored as NULL, which AccountColumns turns back into empty text on
// reading.
Store::Outcome Store::createAccount(const std::string& uid, const std::string& email, const std::string& passwordHash) {
    auto result = mConnection.run(
        "INSERT INTO accounts (uid, email, password_hash) VALUES ($1, NULLIF($2, ''), NULLIF($3, ''))",
        {&uid, &email, &passwordHash}, {UniqueViolation});
    return PQresultStatus(result.get()) == PGRES_COMMAND_OK ? Outcome::Done : Outcome::EmailTaken;
}

std::optional<Store::Account> Store::accountByEmail(const std::string& email) {
    // The temporary result lives until the end of this whole expression, so its rows are still
    // there while account() reads them.
    return account(mConnection.run((std::string(AccountColumns) + "WHERE email = $1").c_str(), {&email}).get());
}

std::optional<Store::Account> Store::accountByUid(const std::string& uid) {
    return account(mConnection.run((std::string(AccountColumns) + "WHERE uid = $1").c_str(), {&uid}).get());
}

Store::Outcome Store::setDisplayName(const std::string& uid, const std::string& name) {
    // RETURNING gives a row for an account that matched, even when the name is the one it had, so
    // no row means that the uid is unknown.
    auto result = mConnection.run("UPDATE accounts SET display_name = $2 WHERE uid = $1 RETURNING uid", {&uid, &name});
    return PQntuples(result.get()) == 1 ? Outcome::Done : Outcome::Missing;
}

// Raising the generation ends the renewal of earlier tokens: one stored at generation 4 no longer
// matches once the account stands at 5. The account's mailed codes go too, but only if the account
// was found. PostgreSQL runs the deletion to its end although the final SELECT never reads it.
Store::Outcome Store::setPassword(const std::string& uid, const std::string& passwordHash) {
    auto result = mConnection.run(
        "WITH changed AS (UPDATE accounts SET password_hash = $2, generation = generation + 1 WHERE uid = $1 "
        "RETURNING uid), spent AS (DELETE FROM reset_codes WHERE uid IN (SELECT uid FROM changed)) "
        "SELECT count(*) FROM changed",
        {&uid, &passwordHash});
    // count(*) without grouping gives one row even when nothing changed, so there is a value to
    // read: "0" for an unknown uid.
    return std::string(PQgetvalue(result.get(), 0, 0)) == "1" ? Outcome::Done : Outcome::Missing;
}

void Store::deleteAccount(const std::string& uid) { mConnection.run("DELETE FROM accounts WHERE uid = $1", {&uid}); }

// Makes the session's row or extends it, then stores the token under it. A session that has ended
// or belongs to another uid leaves "held" empty, so nothing is inserted and the answer is false. A
// session is never shortened: with 600 seconds left, a token of 300 leaves it at 600. The
// generation is the one in the caller's Account, so a token stored from an outdated copy cannot be
// renewed.
bool Store::storeRefreshToken(const std::string& digest, const Account& account, std::int64_t authTime,
                              int lifetimeSeconds, const std::string& session) {
    const std::string seconds = std::to_string(lifetimeSeconds), generation = std::to_string(account.generation),
                      signedIn = std::to_string(authTime);
    // The session's row locked as a renewal's is, and taken only while it holds.
    auto result = mConnection.run(
        "WITH held AS (INSERT INTO token_sessions AS s (id, uid, expires) "
        "VALUES ($6, $2, now() + make_interval(secs => $5::int)) ON CONFLICT (id) DO UPDATE "
        "SET expires = greatest(s.expires, EXCLUDED.expires) WHERE NOT s.ended AND s.uid = EXCLUDED.uid RETURNING id) "
        "INSERT INTO refresh_tokens (digest, uid, generation, auth_time, expires, session) "
        "SELECT $1, $2, $3::bigint, $4::bigint, now() + make_interval(secs => $5::int), id FROM held",
        {&digest, &account.uid, &generation, &signedIn, &seconds, &session});
    // The count is that of the final INSERT into refresh_tokens, not of the session's row.
    return std::atoi(PQcmdTuples(result.get())) == 1;
}

// Swaps a token for its successor in one statement. The old row is deleted whatever follows, so a
// digest can be presented once, even if the renewal is then refused. The successor is stored only
// when the token is live, its session is the one named and has not ended, and the account is
// enabled and of the same generation. It keeps the first sign-in's auth_time, so renewing does not
// make the sign-in look newer.
std::optional<Store::RefreshGrant> Store::renewRefreshToken(const std::string& digest, const std::string& renewedDigest,
                                                            const std::string& session, int lifetimeSeconds) {
    const std::string seconds = std::to_string(lifetimeSeconds);
    // The session's row is updated (locked) only while it has not ended: a revocation that ended
    // it first is waited for and seen, one that comes after finds this renewal's token stored.
    auto result = mConnection.run(
        "WITH taken AS (DELETE FROM refresh_tokens WHERE digest = $1 "
        "RETURNING uid, generation, expires > now() AS live, auth_time, session), "
        "held AS (UPDATE token_sessions s SET expires = greatest(s.expires, now() + make_interval(secs => $3::int)) "
        "FROM taken t, accounts a WHERE s.id = t.session AND s.id = $4 AND s.uid = t.uid AND NOT s.ended AND t.live "
        "AND a.uid = t.uid AND a.generation = t.generation AND NOT a.disabled RETURNING s.id), "
        "renewed AS (INSERT INTO refresh_tokens (digest, uid, generation, auth_time, expires, session) "
        "SELECT $2, t.uid, t.generation, t.auth_time, now() + make_interval(secs => $3::int), h.id "
        "FROM taken t, held h RETURNING digest) "
        "SELECT uid, generation, live, auth_time, session, EXISTS (SELECT 1 FROM renewed) FROM taken",
        {&digest, &renewedDigest, &seconds, &session});
    // An unknown and an expired token both end here. A live one gives a grant even when its
    // session or account refused it, and the grant's last field tells whether the successor was
    // stored. That is read from the rows "renewed" returned, since a statement does not see its
    // own inserts in the table.
    if (PQntuples(result.get()) != 1 || std::string(PQgetvalue(result.get(), 0, 2)) != "t") return std::nullopt;
    return RefreshGrant{PQgetvalue(result.get(), 0, 0), std::stoll(PQgetvalue(result.get(), 0, 1)),
                        std::stoll(PQgetvalue(result.get(), 0, 3)), PQgetvalue(result.get(), 0, 4),
                        std::string(PQgetvalue(result.get(), 0, 5)) == "t"};
}

// Expiry is not looked at: a token past its time still gives its session until its row is deleted.
std::optional<std::string> Store::sessionOf(const std::string& digest) {
    auto result = mConnection.run("SELECT session FROM refresh_tokens WHERE digest = $1", {&digest});
    if (PQntuples(result.get()) != 1) return std::nullopt;
    return std::string(PQgetvalue(result.get(), 0, 0));
}

// The decision is the database function's; here a single row means yes.
bool Store::sessionHolds(const std::string& uid, std::int64_t generation, const std::string& session) {
    const std::string made = std::to_string(generation);
    auto result = mConnection.run("SELECT 1 FROM session_holder($1, $2::bigint, $3::text)", {&uid, &made, &session});
    return PQntuples(result.get()) == 1;
}

// Ends the session named, or with an empty name the one the digest's token belongs to. Both ways
// ask for the uid as well, so a session of another account is left as it is.
void Store::endSession(const std::string& session, const std::string& digest, const std::string& uid) {
    // The row stays, ended, until its last token would have expired, so that a renewal that
    // raced this finds it so. Its tokens go in a statement of their own: a renewal holds its
    // token's row while it waits for the session's, which this one must not hold meanwhile.
    auto ended = mConnection.run(
        "UPDATE token_sessions SET ended = true WHERE uid = $3 AND id = coalesce(NULLIF($1, ''), "
        "(SELECT session FROM refresh_tokens WHERE digest = $2 AND uid = $3)) RETURNING id",
        {&session, &digest, &uid});
    // Nothing matched, so there are no tokens to delete.
    if (PQntuples(ended.get()) != 1) return;
    // The id is taken from the row updated because the session argument may have been empty.
    const std::string id = PQgetvalue(ended.get(), 0, 0);
    mConnection.run("DELETE FROM refresh_tokens WHERE session = $1 AND uid = $2", {&id, &uid});
}

// Codes of other purposes are left alone. An empty new address is stored as NULL, which
// changeEmailWithCode refuses to apply.
void Store::storeCode(const std::string& digest, const std::string& uid, const char* purpose,
                      const std::string& newEmail, int lifetimeSeconds) {
    const std::string seconds = std::to_string(lifetimeSeconds), kind = purpose;
    // The account's earlier codes of that purpose go in the same statement: only the newest
    // link sent for it works.
    mConnection.run("WITH superseded AS (DELETE FROM reset_codes WHERE uid = $2 AND purpose = $3) "
                    "INSERT INTO reset_codes (digest, uid, purpose, new_email, expires) "
                    "VALUES ($1, $2, $3, NULLIF($4, ''), now() + make_interval(secs => $5::int))",
                    {&digest, &uid, &kind, &newEmail, &seconds});
}

// Looks at a code without spending it, so the same digest can still be used afterwards. A wrong
// purpose, an expired code and an unknown one all give nullopt; expiry is judged by the database's
// clock.
std::optional<Store::MailedCode> Store::peekCode(const std::string& digest, const char* purpose) {
    const std::string kind = purpose;
    auto result = mConnection.run(
        "SELECT a.uid, coalesce(a.email, ''), coalesce(c.new_email, '') FROM reset_codes c JOIN accounts a USING (uid) "
        "WHERE c.digest = $1 AND c.purpose = $2 AND c.expires > now()",
        {&digest, &kind});
    if (PQntuples(result.get()) != 1) return std::nullopt;
    return MailedCode{PQgetvalue(result.get(), 0, 0), PQgetvalue(result.get(), 0, 1), PQgetvalue(result.get(), 0, 2)};
}

// Spends the code, and sets the password only if it was still live. An expired code is deleted
// too, but changes no account and gives nullopt. On success the generation rises, as in
// setPassword, and the account's other codes go.
std::optional<Store::MailedCode> Store::resetWithCode(const std::string& digest, const std::string& passwordHash) {
    // The code's own row is left out of the other codes ended, so that no row is deleted twice.
    auto result = mConnection.run(
        "WITH code AS (DELETE FROM reset_codes WHERE digest = $1 AND purpose = 'PASSWORD_RESET' "
        "RETURNING uid, expires > now() AS live), "
        "changed AS (UPDATE accounts a SET password_hash = $2, email_verified = true, generation = a.generation + 1 "
        "FROM code WHERE a.uid = code.uid AND code.live RETURNING a.uid, coalesce(a.email, '') AS email), "
        "spent AS (DELETE FROM reset_codes WHERE uid IN (SELECT uid FROM changed) AND digest <> $1) "
        "SELECT uid, email FROM changed",
        {&digest, &passwordHash});
    if (PQntuples(result.get()) != 1) return std::nullopt;
    return MailedCode{PQgetvalue(result.get(), 0, 0), PQgetvalue(result.get(), 0, 1), ""};
}

// Spends the code and moves the account to the address stored with it. If another account has that
// address, the whole statement fails and its deletion of the code is undone with it. The argument
// "changed" is written only when the outcome is Done.
Store::Outcome Store::changeEmailWithCode(const std::string& digest, MailedCode& changed) {
    auto result = mConnection.run(
        "WITH code AS (DELETE FROM reset_codes WHERE digest = $1 AND purpose = 'VERIFY_AND_CHANGE_EMAIL' "
        "RETURNING uid, new_email, expires > now() AS live), "
        "changed AS (UPDATE accounts a SET email = code.new_email, email_verified = true, generation = a.generation + 1 "
        "FROM code WHERE a.uid = code.uid AND code.live AND code.new_email IS NOT NULL RETURNING a.uid, a.email), "
        "spent AS (DELETE FROM reset_codes WHERE uid IN (SELECT uid FROM changed) AND digest <> $1) "
        "SELECT uid, email FROM changed",
        {&digest}, {UniqueViolation});
    // Checked before the rows are counted, since a refused statement has none either and would
    // otherwise read as Missing.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK) return Outcome::EmailTaken;
    if (PQntuples(result.get()) != 1) return Outcome::Missing;
    // RETURNING gives the address after the update, so both address fields hold the new one.
    changed = MailedCode{PQgetvalue(result.get(), 0, 0), PQgetvalue(result.get(), 0, 1), PQgetvalue(result.get(), 0, 1)};
    return Outcome::Done;
}

void Store::addPoolIdentity(const std::string& identityId) {
    mConnection.run("INSERT INTO pool_identities (identity_id) VALUES ($1)", {&identityId});
}

bool Store::poolIdentityKnown(const std::string& identityId) {
    auto result = mConnection.run("SELECT 1 FROM pool_identities WHERE identity_id = $1", {&identityId});
    return PQntuples(result.get()) == 1;
}

// The database function weighs the event against the bounds and stores it or names the bound that
// was met. An empty uid or block goes as NULL, and the numbers travel as text that the statement
// casts.
Store::EventOutcome Store::addEvent(const Event& event, const EventBounds& bounds) {
    const std::string count = std::to_string(bounds.perWindow), window = std::to_string(bounds.windowSeconds),
                      share = std::to_string(bounds.senderBytes), block = std::to_string(bounds.blockBytes),
                      table = std::to_string(bounds.tableBytes);
    auto result = mConnection.run("SELECT event_add(NULLIF($1, ''), $2, NULLIF($3, ''), $4, $5::jsonb, $6::integer, "
                                  "$7::float8, $8::bigint, $9::bigint, $10::bigint)",
                                  {&event.uid, &event.address, &event.block, &event.name, &event.propertiesJson, &count,
                                   &window, &share, &block, &table});
    // These words are a contract with event_add: any word not matched here, a newly added one
    // included, is reported as TableFull.
    const std::string outcome = PQgetvalue(result.get(), 0, 0);
    if (outcome == "stored") return EventOutcome::Stored;
    if (outcome == "count") return EventOutcome::TooMany;
    if (outcome == "block") return EventOutcome::BlockFull;
    return outcome == "sender" ? EventOutcome::SenderFull : EventOutcome::TableFull;
}

// Deletes the oldest events first, in rounds, up to about MaxEventsSwept in one call; with batches
// of 500 and a bound of 2000 that would be four rounds. What is left waits for the next call.
void Store::forgetOldEvents(double retentionSeconds) {
    const std::string seconds = std::to_string(retentionSeconds), batch = std::to_string(EventsSweptAtOnce);
    // Short batches, so that events waiting for the senders' and stripes' rows a batch gives back
    // wait little; events another sweep holds are left to it.
    for (int swept = 0; swept < MaxEventsSwept; swept += EventsSweptAtOnce) {
        auto result = mConnection.run(
            "DELETE FROM events WHERE id IN (SELECT id FROM events WHERE received < now() - make_interval(secs => "
            "$1::float8) ORDER BY received LIMIT $2::int FOR UPDATE SKIP LOCKED)",
            {&seconds, &batch});
        // A batch that is not full means that no more old events could be had: they are gone, or
        // other statements hold them.
        if (std::atoi(PQcmdTuples(result.get())) < EventsSweptAtOnce) break;
    }
    mConnection.run("DELETE FROM event_senders WHERE sender IN (SELECT sender FROM event_senders WHERE bytes = 0 "
                    "ORDER BY sender FOR UPDATE SKIP LOCKED)",
                    {});
}

// Clears each table by its own measure of age, one statement after another.
void Store::forgetExpired(double signInWindowSeconds, double longestWindowSeconds) {
    const std::string signIn = std::to_string(signInWindowSeconds), longest = std::to_string(longestWindowSeconds);
    mConnection.run("DELETE FROM refresh_tokens WHERE expires < now()", {});
    // Storing and renewing a token both set its session's expiry at least as late as the token's,
    // so a session deleted here has no live token left.
    mConnection.run("DELETE FROM token_sessions WHERE expires < now()", {});
    mConnection.run("DELETE FROM reset_codes WHERE expires < now()", {});
    // A throttle goes only when its last failure is older than the window and no block is running.
    // With a window of 900 seconds, a failure 1000 seconds ago with 60 seconds still blocked keeps
    // its row.
    mConnection.run("DELETE FROM throttles WHERE last_failure < now() - make_interval(secs => $1::float8) "
                    "AND (blocked_until IS NULL OR blocked_until < now())",
                    {&signIn});
    // Rows a statement holds are left for the next sweep: an event's, or a claim's, holds two at
    // once, which a deletion taking them in another order would wait for in a deadlock.
    mConnection.run("DELETE FROM rate_counts WHERE subject IN (SELECT subject FROM rate_counts WHERE window_start < "
                    "now() - make_interval(secs => $1::float8) FOR UPDATE SKIP LOCKED)",
                    {&longest});
}

}  // namespace cloudbridge::service
