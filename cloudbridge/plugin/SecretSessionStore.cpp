#include "cloudbridge/plugin/SecretSessionStore.h"

#include "cloudbridge/client/CloudSession.h"
#include "cloudbridge/json/JsonDocument.h"
#include "common/lang/Log.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace cloudbridge {

namespace {

/// A cancellable that is cancelled once the deadline passes, so that no call of the Secret
/// Service waits longer (a service that is started on demand, hangs or prompts).
class CallDeadline {
public:
    explicit CallDeadline(std::chrono::milliseconds limit) : mCancellable(g_cancellable_new()) {
        mWatch = std::thread([this, limit] {
            std::unique_lock lock(mMutex);
            if (!mWake.wait_for(lock, limit, [this] { return mFinished; })) g_cancellable_cancel(mCancellable);
        });
    }
    ~CallDeadline() {
        {
            std::lock_guard lock(mMutex);
            mFinished = true;
        }
        mWake.notify_all();
        mWatch.join();
        g_object_unref(mCancellable);
    }
    CallDeadline(const CallDeadline&) = delete;
    CallDeadline& operator=(const CallDeadline&) = delete;

    GCancellable* get() const { return mCancellable; }

private:
    GCancellable* mCancellable;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mFinished = false;
    std::thread mWatch;
};

/// The error of a call, freed with it.
struct CallError {
    GError* error = nullptr;
    ~CallError() {
        if (error) g_error_free(error);
    }
    std::string text() const { return error && error->message ? error->message : "no answer"; }
};

const SecretSchema& schema() {
    static const SecretSchema made = [] {
        SecretSchema value{};
        value.name = "org.kav.CloudSession";
        value.flags = SECRET_SCHEMA_NONE;
        value.attributes[0] = {"accounts", SECRET_SCHEMA_ATTRIBUTE_STRING};
        value.attributes[1] = {"project", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return value;
    }();
    return made;
}

/// The attributes that name the item of this accounts service and project.
class Attributes {
public:
    Attributes(const std::string& accounts, const std::string& project)
        : mTable(g_hash_table_new(g_str_hash, g_str_equal)) {
        g_hash_table_insert(mTable, const_cast<char*>("accounts"), const_cast<char*>(accounts.c_str()));
        g_hash_table_insert(mTable, const_cast<char*>("project"), const_cast<char*>(project.c_str()));
    }
    ~Attributes() { g_hash_table_unref(mTable); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    GHashTable* get() const { return mTable; }

private:
    GHashTable* mTable;
};

/// The Secret Service of the session bus with a session open for secrets; none (logged) when
/// none answers in time. A connection of its own each time: a keyring daemon started again
/// (a new login) is found again.
SecretService* serviceOrNone(GCancellable* cancellable) {
    CallError error;
    SecretService* service =
        secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, cancellable, &error.error);
    if (!service) KAV_LOG_WARNING("no Secret Service answered: " + error.text());
    return service;
}

std::string member(const platform::ValueDictionary& fields, const char16_t* key) {
    auto found = fields.find(key);
    if (found == fields.end() || !found->second.text()) return {};
    return found->second.text()->toUtf8();
}

}  // namespace

SecretSessionStore::SecretSessionStore(std::string accountsService, std::string project,
                                       std::chrono::milliseconds deadline)
    : mAccountsService(std::move(accountsService)), mProject(std::move(project)), mDeadline(deadline) {}

std::string SecretSessionStore::secretOf(const CloudUser& user) {
    const auto since = std::chrono::duration_cast<std::chrono::seconds>(user.pendingSince.time_since_epoch()).count();
    return JsonDocument::write(platform::Value(platform::ValueDictionary{
        {u"uid", platform::Value(common::String::fromUtf8(user.uid))},
        {u"email", platform::Value(common::String::fromUtf8(user.email))},
        {u"name", platform::Value(common::String::fromUtf8(user.displayName))},
        {u"refreshToken", platform::Value(common::String::fromUtf8(user.refreshToken))},
        {u"pendingEmail", platform::Value(common::String::fromUtf8(user.pendingEmail))},
        {u"pendingSince", platform::Value(static_cast<std::int64_t>(since))},
    }));
}

std::optional<CloudUser> SecretSessionStore::userOf(const std::string& secret) {
    const auto value = JsonDocument::read(secret);
    const platform::ValueDictionary* fields = value ? value->dictionary() : nullptr;
    if (!fields) return std::nullopt;
    CloudUser user;
    user.uid = member(*fields, u"uid");
    user.email = member(*fields, u"email");
    user.displayName = member(*fields, u"name");
    user.refreshToken = member(*fields, u"refreshToken");
    user.pendingEmail = member(*fields, u"pendingEmail");
    auto since = fields->find(u"pendingSince");
    if (since != fields->end() && since->second.integer()) {
        user.pendingSince = std::chrono::system_clock::time_point(std::chrono::seconds(*since->second.integer()));
    }
    if (user.uid.empty() || user.refreshToken.empty()) return std::nullopt;
    return user;
}

std::optional<CloudUser> SecretSessionStore::load() {
    CallDeadline deadline(mDeadline);
    SecretService* service = serviceOrNone(deadline.get());
    if (!service) return std::nullopt;
    const Attributes attributes(mAccountsService, mProject);
    CallError error;
    // Unlocked items only, with their secrets: nothing is unlocked here, so nothing is prompted.
    GList* items = secret_service_search_sync(service, &schema(), attributes.get(), SECRET_SEARCH_LOAD_SECRETS,
                                              deadline.get(), &error.error);
    std::optional<CloudUser> user;
    for (GList* item = items; item && !user; item = item->next) {
        SecretValue* secret = secret_item_get_secret(SECRET_ITEM(item->data));
        if (!secret) continue;
        const gchar* text = secret_value_get_text(secret);
        if (text) user = userOf(text);
        secret_value_unref(secret);
    }
    g_list_free_full(items, g_object_unref);
    g_object_unref(service);
    if (error.error) KAV_LOG_WARNING("the keyring could not be searched: " + error.text());
    return user;
}

bool SecretSessionStore::save(const std::optional<CloudUser>& user) {
    CallDeadline deadline(mDeadline);
    SecretService* service = serviceOrNone(deadline.get());
    if (!service) return false;
    const Attributes attributes(mAccountsService, mProject);
    CallError error;
    bool kept = false;
    if (!user) {
        // False without an error: there was nothing to remove.
        secret_service_clear_sync(service, &schema(), attributes.get(), deadline.get(), &error.error);
        kept = !error.error;
        if (error.error) KAV_LOG_WARNING("the kept session could not be removed: " + error.text());
    } else if (SecretCollection* collection = secret_collection_for_alias_sync(
                   service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, deadline.get(), &error.error)) {
        if (secret_collection_get_locked(collection)) {
            KAV_LOG_WARNING("the session is not kept: the default keyring is locked");
        } else {
            const std::string text = secretOf(*user);
            SecretValue* secret = secret_value_new(text.c_str(), -1, "text/plain");
            const std::string label = "Sign-in (" + mProject + ")";
            SecretItem* item = secret_item_create_sync(collection, &schema(), attributes.get(), label.c_str(), secret,
                                                       SECRET_ITEM_CREATE_REPLACE, deadline.get(), &error.error);
            secret_value_unref(secret);
            kept = item != nullptr;
            if (item) g_object_unref(item);
            if (!kept) KAV_LOG_WARNING("the session is not kept: " + error.text());
        }
        g_object_unref(collection);
    } else {
        KAV_LOG_WARNING("the session is not kept: " + (error.error ? error.text() : std::string("no default keyring")));
    }
    g_object_unref(service);
    return kept;
}

}  // namespace cloudbridge
