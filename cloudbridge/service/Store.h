#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct pg_conn;
struct pg_result;

namespace cloudbridge::service {

/// The service's PostgreSQL tables: accounts, refresh tokens and reset codes (kept as digests),
/// records (parent path, key, jsonb fields; C collation, so ranges and prefixes follow byte
/// order) and forwarded events. Every statement binds its values as parameters.
class Store {
public:
    struct Account {
        std::string uid;
        std::string email;
        std::string passwordHash;
        std::string displayName;
        bool disabled = false;
    };
    enum class Outcome { Done, EmailTaken, Missing };

    explicit Store(const std::string& connection);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void ensureSchema();

    Outcome createAccount(const std::string& uid, const std::string& email, const std::string& passwordHash);
    std::optional<Account> accountByEmail(const std::string& email);
    std::optional<Account> accountByUid(const std::string& uid);
    /// `column` is one of "email", "password_hash", "display_name" (never outside text).
    Outcome updateAccount(const std::string& uid, const std::string& column, const std::string& value);
    void deleteAccount(const std::string& uid);

    void storeSecret(const std::string& table, const std::string& digest, const std::string& uid, int lifetimeSeconds);
    /// The uid a refresh token or reset code belongs to, used up by this call; none when unknown
    /// or expired. `table` is "refresh_tokens" or "reset_codes".
    std::optional<std::string> takeSecret(const std::string& table, const std::string& digest);

    void putRecord(const std::string& parent, const std::string& key, const std::string& fieldsJson);
    /// The fields go into the record; fields it had and these lack stay.
    void mergeRecord(const std::string& parent, const std::string& key, const std::string& fieldsJson);
    /// The node and every node below it.
    void deleteNode(const std::string& node);
    /// Children of a parent as (key, fields as JSON); with a field, only those whose field is a
    /// text within the bounds, both inclusive.
    std::vector<std::pair<std::string, std::string>> children(const std::string& parent, const std::string* field,
                                                              const std::string& start, const std::string& end);
    /// An identity the identity pool gave out, and whether it did.
    void addPoolIdentity(const std::string& identityId);
    bool poolIdentityKnown(const std::string& identityId);
    void addEvent(const std::string& uid, const std::string& name, const std::string& propertiesJson);

private:
    using Result = std::unique_ptr<pg_result, void (*)(pg_result*)>;
    Result run(const char* sql, const std::vector<const std::string*>& parameters, bool mayViolateUnique = false);
    static std::optional<Account> account(pg_result* result);

    pg_conn* mConnection = nullptr;
};

}  // namespace cloudbridge::service
