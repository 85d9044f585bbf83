// Feeds arbitrary bytes to the service's readers of outside input that take more than a path:
// a database read's query, an Authorization header of Signature Version 4, an ID token, a
// storage session token, JSON to be stored (its numbers kept as the records' rule keeps them,
// its keys as the rule of keys has them, its nulls removals and never stored), a record's text made into an answer beside a record
// below it, a node for the owner rules. The first byte chooses the reader; nothing may crash,
// and what is accepted must hold what the reader promises.
#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/records/CollectionRules.h"
#include "cloudbridge/service/wire/JsonChecks.h"
#include "cloudbridge/service/records/RecordBounds.h"
#include "cloudbridge/service/wire/RecordKeys.h"
#include "cloudbridge/service/records/RecordNumbers.h"
#include "cloudbridge/service/records/RecordQuery.h"
#include "cloudbridge/service/records/RecordTree.h"
#include "cloudbridge/service/records/RecordWrite.h"
#include "cloudbridge/service/wire/ServiceRequest.h"
#include "cloudbridge/service/storage/SignatureV4.h"
#include "cloudbridge/service/storage/StorageGrant.h"
#include "cloudbridge/service/accounts/TokenSigner.h"

#include <sodium.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

namespace {

using namespace cloudbridge::service;

const std::string Key = "fuzz-token-key-of-thirty-two-bytes-at-least";

void query(const std::string& text) {
    auto parsed = RecordQuery::parse(ServiceRequest::parameters(text));
    if (auto* query = std::get_if<RecordQuery>(&parsed)) {
        if ((query->first && query->last) || query->first > RecordQuery::MaxLimit) std::abort();
        if (query->equal && (query->start || query->end)) std::abort();
    }
}

void signature(const std::string& text) {
    auto credential = SignatureV4::read(text);
    if (credential && (credential->date.size() != 8 || credential->accessKeyId.empty())) std::abort();
}

void tokens(const std::string& text) {
    static const TokenSigner signer(Key, "fuzz");
    static const StorageGrant grant(Key);
    const auto now = std::chrono::system_clock::now();
    if (auto claims = signer.verify(text, now); claims && claims->uid.empty()) std::abort();
    if (auto holder = grant.verify(text, "ASIAAAAAAAAAAAAAAAAA", now); holder && holder->secretKey.empty()) std::abort();
}

/// Whether every key of the value, at any depth, is a key by the rule.
bool keysValid(const platform::Value& value) {
    if (const auto* list = value.list()) {
        for (const auto& item : *list)
            if (!keysValid(item)) return false;
    } else if (const auto* dictionary = value.dictionary()) {
        for (const auto& [key, item] : *dictionary)
            if (!RecordKeys::valid(key.toUtf8()) || !keysValid(item)) return false;
    }
    return true;
}

/// A write taken holds keys by the rule only: a PUT's at every depth, a PATCH's own keys paths of
/// them, none of those paths at or below another.
void written(const platform::Value& value) {
    const std::string node = "authenticated-users/u/k";
    if (std::holds_alternative<RecordWrite>(RecordWrite::put(node, value)) && !keysValid(value)) std::abort();
    if (!std::holds_alternative<RecordWrite>(RecordWrite::patch(node, value))) return;
    std::set<std::string> paths;
    for (const auto& [key, item] : *value.dictionary()) {
        const std::string path = key.toUtf8();
        if (!RecordKeys::validPath(path) || !keysValid(item)) std::abort();
        paths.insert(path);
    }
    for (const auto& path : paths)
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
            if (paths.count(path.substr(0, slash))) std::abort();
}

/// Whether a value holds a null, or an empty object outside a list: no value, which a write
/// never stores.
bool holdsNoValue(const platform::Value& value, bool inList = false) {
    if (value.data()) return true;
    if (const auto* list = value.list()) {
        for (const auto& item : *list)
            if (holdsNoValue(item, true)) return true;
    } else if (const auto* dictionary = value.dictionary()) {
        if (dictionary->empty() && !inList) return true;
        for (const auto& [key, item] : *dictionary)
            if (holdsNoValue(item, inList)) return true;
    }
    return false;
}

/// JSON read with its nulls, as a write reads it: a PUT taken stores no null and no empty
/// object (or is the node's removal), and each key of a PATCH taken is a value so kept or a
/// null (a removal).
void nulls(const std::string& text) {
    auto value = cloudbridge::JsonDocument::read(text, nullptr, cloudbridge::JsonDocument::Nulls::Kept);
    if (!value) return;
    const std::string node = "authenticated-users/u/k";
    const auto kept = [](const std::string& json) {
        return cloudbridge::JsonDocument::read(json, nullptr, cloudbridge::JsonDocument::Nulls::Kept);
    };
    if (auto put = RecordWrite::put(node, *value); auto* write = std::get_if<RecordWrite>(&put)) {
        if (write->kind() == RecordWrite::Kind::Replace) {
            auto stored = kept(write->written());
            if (!stored || holdsNoValue(*stored)) std::abort();
        } else if (write->kind() != RecordWrite::Kind::Remove) {
            std::abort();
        }
    }
    if (!value->dictionary()) return;
    if (auto patch = RecordWrite::patch(node, *value); auto* write = std::get_if<RecordWrite>(&patch)) {
        auto stored = kept(write->written());
        if (!stored || !stored->dictionary() || stored->dictionary()->size() != value->dictionary()->size()) std::abort();
        for (const auto& [key, item] : *stored->dictionary())
            if (!item.data() && holdsNoValue(item)) std::abort();
    }
}

/// The answer made of a record's fields and a record below it: any text is taken without a
/// fault, and an object's text (as the database writes one) gives JSON that holds the record.
void tree(const std::string& text) {
    RecordTree(RecordStore::Rows{{"", text}, {"zz", "{\"r\": 1}"}}).json();
    auto value = cloudbridge::JsonDocument::read(text);
    if (!value || !value->dictionary()) return;
    const std::string fields = cloudbridge::JsonDocument::write(*value);
    auto answer = cloudbridge::JsonDocument::read(RecordTree(RecordStore::Rows{{"", fields}, {"zz", "{\"r\": 1}"}}).json());
    if (!answer || !answer->dictionary() || !answer->dictionary()->count(u"zz")) std::abort();
}

void stored(const std::string& text) {
    nulls(text);
    JsonChecks::hugeInteger(text);
    JsonChecks::unpairedSurrogate(text);
    if (auto value = cloudbridge::JsonDocument::read(text)) {
        JsonChecks::fault(text, *value);
        RecordBounds::fault("authenticated-users/u/" + std::string(text.size() % 40, 'k'), *value);
        if (value->dictionary()) written(*value);
        // The numbers as they are stored read back as they are kept: the rule holds again on them.
        const std::string kept = cloudbridge::JsonDocument::write(RecordNumbers::doubles(*value));
        auto again = cloudbridge::JsonDocument::read(kept);
        if (!again || cloudbridge::JsonDocument::write(RecordNumbers::doubles(*again)) != kept) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) { return sodium_init() < 0 ? 1 : 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
    case 0: query(text); break;
    case 1: signature(text); break;
    case 2: tokens(text); break;
    case 3: stored(text); break;
    case 4: tree(text); break;
    default:
        if (auto owner = CollectionRules::owner(text); owner && owner->empty()) std::abort();
        break;
    }
    return 0;
}
