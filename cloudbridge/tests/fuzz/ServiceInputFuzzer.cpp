// Feeds arbitrary bytes to the service's readers of outside input that take more than a path:
// a database read's query, an Authorization header of Signature Version 4, an ID token, a
// storage session token, JSON to be stored (its numbers kept as the records' rule keeps them), a node for the owner rules. The first byte chooses
// the reader; nothing may crash, and what is accepted must hold what the reader promises.
#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/CollectionRules.h"
#include "cloudbridge/service/JsonChecks.h"
#include "cloudbridge/service/RecordBounds.h"
#include "cloudbridge/service/RecordNumbers.h"
#include "cloudbridge/service/RecordQuery.h"
#include "cloudbridge/service/ServiceRequest.h"
#include "cloudbridge/service/SignatureV4.h"
#include "cloudbridge/service/StorageGrant.h"
#include "cloudbridge/service/TokenSigner.h"

#include <sodium.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

void stored(const std::string& text) {
    JsonChecks::hugeInteger(text);
    if (auto value = cloudbridge::JsonDocument::read(text)) {
        JsonChecks::fault(text, *value);
        RecordBounds::fault("authenticated-users/u/" + std::string(text.size() % 40, 'k'), *value);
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
    switch (data[0] % 5) {
    case 0: query(text); break;
    case 1: signature(text); break;
    case 2: tokens(text); break;
    case 3: stored(text); break;
    default:
        if (auto owner = CollectionRules::owner(text); owner && owner->empty()) std::abort();
        break;
    }
    return 0;
}
