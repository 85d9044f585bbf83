#include "cloudbridge/plugin/SecretSessionStore.h"

#include "cloudbridge/client/CloudSession.h"
#include "cloudbridge/json/JsonDocument.h"
#include "common/lang/Log.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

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

/// How a schema's items are told apart: by their accounts service and project alone, or also by
/// the digest of the token each keeps.
enum class ItemsNamed { ByProject, ByToken };

SecretSchema schemaNamed(const char* name, ItemsNamed named) {
    SecretSchema value{};
    value.name = name;
    value.flags = SECRET_SCHEMA_NONE;
    value.attributes[0] = {"accounts", SECRET_SCHEMA_ATTRIBUTE_STRING};
    value.attributes[1] = {"project", SECRET_SCHEMA_ATTRIBUTE_STRING};
    if (named == ItemsNamed::ByToken) value.attributes[2] = {"token", SECRET_SCHEMA_ATTRIBUTE_STRING};
    return value;
}

/// The kept session's items.
const SecretSchema& schema() {
    static const SecretSchema made = schemaNamed("org.kav.CloudSession", ItemsNamed::ByProject);
    return made;
}

/// The items of refresh tokens still to be revoked, one each, named by a digest of the token.
const SecretSchema& revocationSchema() {
    static const SecretSchema made = schemaNamed("org.kav.CloudRevocation", ItemsNamed::ByToken);
    return made;
}

/// The attributes that name the items of this accounts service and project (and, given, of the
/// token's digest).
class Attributes {
public:
    Attributes(const std::string& accounts, const std::string& project, const std::string* token = nullptr)
        : mTable(g_hash_table_new(g_str_hash, g_str_equal)) {
        g_hash_table_insert(mTable, const_cast<char*>("accounts"), const_cast<char*>(accounts.c_str()));
        g_hash_table_insert(mTable, const_cast<char*>("project"), const_cast<char*>(project.c_str()));
        if (token) g_hash_table_insert(mTable, const_cast<char*>("token"), const_cast<char*>(token->c_str()));
    }
    ~Attributes() { g_hash_table_unref(mTable); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    GHashTable* get() const { return mTable; }

private:
    GHashTable* mTable;
};

/// What names a token's item: a digest, so that the token itself is only in the item's secret.
std::string tokenDigest(const std::string& token) {
    std::unique_ptr<gchar, decltype(&g_free)> digest(
        g_compute_checksum_for_string(G_CHECKSUM_SHA256, token.c_str(), static_cast<gssize>(token.size())), &g_free);
    return digest.get();
}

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

/// A service reference, released with it.
struct ServiceHold {
    SecretService* service;
    ~ServiceHold() {
        if (service) g_object_unref(service);
    }
};

/// The items of this accounts service and project, locked ones too (those without their
/// secrets, which only an unlock gives); released with it. Nothing is unlocked here.
class KeptItems {
public:
    /// Whether the items' secrets are read with them (where they are unlocked).
    enum class Secrets { Left, Read };
    /// Of `kind`'s schema; with `attributes` (none: this service's and project's).
    KeptItems(SecretService* service, const std::string& accounts, const std::string& project, Secrets secrets,
              GCancellable* cancellable, const SecretSchema& kind = schema(), const Attributes* named = nullptr) {
        const Attributes attributes(accounts, project);
        const auto flags = static_cast<SecretSearchFlags>(
            SECRET_SEARCH_ALL | (secrets == Secrets::Read ? SECRET_SEARCH_LOAD_SECRETS : 0));
        mItems = secret_service_search_sync(service, &kind, (named ? named : &attributes)->get(), flags, cancellable,
                                            &mError.error);
        if (mError.error) KAV_LOG_WARNING("the keyring could not be searched: " + mError.text());
    }
    ~KeptItems() { g_list_free_full(mItems, g_object_unref); }
    KeptItems(const KeptItems&) = delete;
    KeptItems& operator=(const KeptItems&) = delete;

    bool failed() const { return mError.error != nullptr; }
    std::vector<SecretItem*> items() const {
        std::vector<SecretItem*> all;
        for (GList* item = mItems; item; item = item->next) all.push_back(SECRET_ITEM(item->data));
        return all;
    }

private:
    GList* mItems = nullptr;
    CallError mError;
};

/// The user of an unlocked item's secret, loaded with the search.
std::optional<CloudUser> userIn(SecretItem* item) {
    SecretValue* secret = secret_item_get_secret(item);
    if (!secret) return std::nullopt;
    const gchar* text = secret_value_get_text(secret);
    std::optional<CloudUser> user = text ? SecretSessionStore::userOf(text) : std::nullopt;
    secret_value_unref(secret);
    return user;
}

bool deleted(SecretItem* item, GCancellable* cancellable) {
    CallError error;
    const bool done = secret_item_delete_sync(item, cancellable, &error.error);
    if (!done) KAV_LOG_WARNING("a kept session's item could not be deleted: " + error.text());
    return done;
}

/// Asks the keyring to unlock the item, with its own prompt where it has one.
bool unlocked(SecretService* service, SecretItem* item, std::chrono::milliseconds limit) {
    CallDeadline deadline(limit);
    CallError error;
    GList* objects = g_list_append(nullptr, item);
    const gint count = secret_service_unlock_sync(service, objects, deadline.get(), nullptr, &error.error);
    g_list_free(objects);
    if (count < 1) KAV_LOG_WARNING("the keyring did not unlock the kept session: " + error.text());
    return count >= 1;
}

/// Deletes the item within a deadline of its own.
bool deletedWithin(SecretItem* item, std::chrono::milliseconds limit) {
    CallDeadline deadline(limit);
    return deleted(item, deadline.get());
}

/// Whether a locked item is unlocked (through the keyring's own prompt) to be deleted.
enum class Locked { Left, Unlocked };

/// Deletes every item: a locked one as it is where the keyring allows that, else once unlocked.
/// Each delete has a deadline of its own (`callLimit`): the one after an unlock comes after the
/// reader's answer to the keyring's prompt, which may take longer than any call's deadline. Why
/// one stays, or None when none does.
KeyringProblem deleteAll(SecretService* service, const KeptItems& found, Locked locked, std::chrono::milliseconds unlockLimit,
                         std::chrono::milliseconds callLimit) {
    KeyringProblem stays = KeyringProblem::None;
    for (SecretItem* item : found.items()) {
        if (deletedWithin(item, callLimit)) continue;
        const bool isLocked = secret_item_get_locked(item);
        if (isLocked && locked == Locked::Unlocked && unlocked(service, item, unlockLimit) && deletedWithin(item, callLimit))
            continue;
        if (stays != KeyringProblem::Locked) stays = isLocked ? KeyringProblem::Locked : KeyringProblem::NoKeyring;
    }
    return stays;
}

/// The revocations kept in the keyring, where it is unlocked.
std::vector<CloudUser> revocationsIn(SecretService* service, const std::string& accounts, const std::string& project,
                                     GCancellable* cancellable) {
    std::vector<CloudUser> kept;
    const KeptItems found(service, accounts, project, KeptItems::Secrets::Read, cancellable, revocationSchema());
    for (SecretItem* item : found.items()) {
        if (auto user = userIn(item)) kept.push_back(std::move(*user));
    }
    return kept;
}

/// Keeps the text as the secret of an item of `kind` (named by the token's digest, when given) in
/// the default collection, replacing one of the same attributes; None when it is kept.
KeyringProblem storeItem(const std::string& accounts, const std::string& project, std::chrono::milliseconds limit,
                         const SecretSchema& kind, const std::string* token, const std::string& label,
                         const std::string& text) {
    CallDeadline deadline(limit);
    const ServiceHold hold{serviceOrNone(deadline.get())};
    if (!hold.service) return KeyringProblem::NoKeyring;
    const Attributes attributes(accounts, project, token);
    CallError error;
    SecretCollection* collection = secret_collection_for_alias_sync(hold.service, SECRET_COLLECTION_DEFAULT,
                                                                    SECRET_COLLECTION_NONE, deadline.get(), &error.error);
    if (!collection) {
        KAV_LOG_WARNING(label + " is not kept: " + (error.error ? error.text() : std::string("no default keyring")));
        return KeyringProblem::NoKeyring;
    }
    KeyringProblem problem = KeyringProblem::None;
    if (secret_collection_get_locked(collection)) {
        KAV_LOG_WARNING(label + " is not kept: the default keyring is locked");
        problem = KeyringProblem::Locked;
    } else {
        SecretValue* secret = secret_value_new(text.c_str(), -1, "text/plain");
        SecretItem* item = secret_item_create_sync(collection, &kind, attributes.get(), label.c_str(), secret,
                                                   SECRET_ITEM_CREATE_REPLACE, deadline.get(), &error.error);
        secret_value_unref(secret);
        if (item) {
            g_object_unref(item);
        } else {
            KAV_LOG_WARNING(label + " is not kept: " + error.text());
            problem = KeyringProblem::NoKeyring;
        }
    }
    g_object_unref(collection);
    return problem;
}

std::string member(const platform::ValueDictionary& fields, const char16_t* key) {
    auto found = fields.find(key);
    if (found == fields.end() || !found->second.text()) return {};
    return found->second.text()->toUtf8();
}

}  // namespace

SecretSessionStore::SecretSessionStore(std::string accountsService, std::string project,
                                       std::chrono::milliseconds deadline, std::filesystem::path markFile)
    : mAccountsService(std::move(accountsService)), mProject(std::move(project)), mDeadline(deadline),
      mMark(markFile.empty() ? KeptSessionMark::fileFor(mAccountsService, mProject) : std::move(markFile)) {}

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

SessionStore::Loaded SecretSessionStore::load() {
    CallDeadline deadline(mDeadline);
    const KeptSessionMark::State mark = mMark.read();
    const ServiceHold hold{serviceOrNone(deadline.get())};
    // Without a keyring, a session is known to be lost only when one was kept.
    Loaded unanswered;
    unanswered.unread = mark == KeptSessionMark::State::Kept ? KeyringProblem::NoKeyring : KeyringProblem::None;
    if (!hold.service) return unanswered;
    const KeptItems found(hold.service, mAccountsService, mProject, KeptItems::Secrets::Read, deadline.get());
    if (found.failed()) return unanswered;
    Loaded loaded;
    loaded.revocations = revocationsIn(hold.service, mAccountsService, mProject, deadline.get());
    if (mark == KeptSessionMark::State::Dropped) {
        // A sign-out that could not remove the session: it is removed now where it can be, never
        // used, and its token revoked (again: the sign-out may not have reached the service).
        for (SecretItem* item : found.items()) {
            if (auto user = userIn(item)) loaded.revocations.push_back(std::move(*user));
        }
        if (deleteAll(hold.service, found, Locked::Left, mDeadline, mDeadline) == KeyringProblem::None) {
            mMark.write(KeptSessionMark::State::Unknown);
        }
        return loaded;
    }
    bool locked = false;
    for (SecretItem* item : found.items()) {
        if (secret_item_get_locked(item)) {
            locked = true;
        } else if (auto user = userIn(item)) {
            if (mark != KeptSessionMark::State::Kept) mMark.write(KeptSessionMark::State::Kept);
            loaded.user = std::move(user);
            return loaded;
        }
    }
    if (locked) {
        KAV_LOG_WARNING("the session kept from the last run is not read: the keyring is locked");
        loaded.unread = KeyringProblem::Locked;
        return loaded;
    }
    if (mark == KeptSessionMark::State::Kept) mMark.write(KeptSessionMark::State::Unknown);
    return loaded;
}

KeyringProblem SecretSessionStore::keepRevocation(const CloudUser& ended) {
    const std::string digest = tokenDigest(ended.refreshToken);
    CloudUser token;
    token.uid = ended.uid;
    token.refreshToken = ended.refreshToken;
    // Nothing of the account but its id: the token is all a later run needs.
    return storeItem(mAccountsService, mProject, mDeadline, revocationSchema(), &digest, "Sign-out to send (" + mProject + ")",
                     secretOf(token));
}

void SecretSessionStore::dropRevocation(const CloudUser& ended) {
    CallDeadline deadline(mDeadline);
    const ServiceHold hold{serviceOrNone(deadline.get())};
    if (!hold.service) return;
    const std::string digest = tokenDigest(ended.refreshToken);
    const Attributes named(mAccountsService, mProject, &digest);
    const KeptItems found(hold.service, mAccountsService, mProject, KeptItems::Secrets::Left, deadline.get(),
                          revocationSchema(), &named);
    for (SecretItem* item : found.items()) deletedWithin(item, mDeadline);
}

KeyringProblem SecretSessionStore::save(const CloudUser& user) {
    const KeyringProblem problem =
        storeItem(mAccountsService, mProject, mDeadline, schema(), nullptr, "Sign-in (" + mProject + ")", secretOf(user));
    if (problem == KeyringProblem::None) mMark.write(KeptSessionMark::State::Kept);
    return problem;
}

KeyringProblem SecretSessionStore::forget() {
    CallDeadline deadline(mDeadline);
    const KeptSessionMark::State mark = mMark.read();
    const ServiceHold hold{serviceOrNone(deadline.get())};
    std::optional<KeptItems> found;
    if (hold.service) found.emplace(hold.service, mAccountsService, mProject, KeptItems::Secrets::Left, deadline.get());
    KeyringProblem stays = KeyringProblem::NoKeyring;
    if (found && !found->failed()) stays = deleteAll(hold.service, *found, Locked::Unlocked, UnlockDeadline, mDeadline);
    // Without a keyring, nothing is known to be left when no session was kept.
    const bool nothingKept = !hold.service && mark == KeptSessionMark::State::Unknown;
    if (stays == KeyringProblem::None || nothingKept) {
        if (mark != KeptSessionMark::State::Unknown) mMark.write(KeptSessionMark::State::Unknown);
        return KeyringProblem::None;
    }
    // What stays in the keyring is not used by any later start here, once the mark says so.
    const std::string why = stays == KeyringProblem::Locked ? "the keyring is locked" : "no keyring answered";
    if (!mMark.write(KeptSessionMark::State::Dropped)) {
        KAV_LOG_WARNING("the kept session could not be removed (" + why + "), nor marked as not to be used");
        return KeyringProblem::Unmarked;
    }
    KAV_LOG_WARNING("the kept session could not be removed: " + why + "; it is not used again here");
    return stays;
}

}  // namespace cloudbridge
