/*
 * Sorts a request by its target and method into one kind, filling in what that kind needs. The
 * tests run in a fixed order and the first match wins, so a storage object named "x.json" is never
 * taken for a database node. Decoding comes before matching, except for the node suffix, which is
 * looked for in the path as sent. Malformed input does not throw: it leaves a fault or an unknown
 * kind in the result for the caller to act on.
 */
#include "cloudbridge/service/wire/ServiceRequest.h"

#include "cloudbridge/service/wire/JsonChecks.h"
#include "cloudbridge/service/wire/RecordKeys.h"

namespace cloudbridge::service {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

std::optional<std::string> ServiceRequest::decode(std::string_view text) {
    if (text.find('%') == std::string_view::npos) {  // most values: nothing to decode
        if (text.find('\0') != std::string_view::npos || !JsonChecks::validUtf8(text)) return std::nullopt;
        return std::string(text);
    }
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // An escape needs two more characters, so "%4" at the end is refused.
        if (i + 2 >= text.size()) return std::nullopt;
        int high = hexValue(text[i + 1]), low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        char c = static_cast<char>(high * 16 + low);
        if (c == '\0') return std::nullopt;
        out += c;
        i += 2;
    }
    // Checked only on the whole result, since one character may span several escapes: "%C3%A9" is
    // "é", while "%C3" alone is refused.
    if (!JsonChecks::validUtf8(out)) return std::nullopt;
    return out;
}

std::map<std::string, std::string> ServiceRequest::parameters(std::string_view rawQuery, bool* bad) {
    std::map<std::string, std::string> out;
    while (!rawQuery.empty()) {
        std::size_t amp = rawQuery.find('&');
        std::string_view pair = rawQuery.substr(0, amp);
        // Moves on before the pair is read, so that the loop ends even when the pair is bad.
        rawQuery = amp == std::string_view::npos ? std::string_view() : rawQuery.substr(amp + 1);
        std::size_t eq = pair.find('=');
        auto name = decode(pair.substr(0, eq));
        // A name without "=" gets an empty value: "a&b=1" gives a as empty and b as "1".
        auto value = decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        // An empty name, as in "=x", counts as bad; the empty pair in "a=1&&b=2" is merely
        // skipped.
        if (name && value && !name->empty()) out.insert_or_assign(std::move(*name), std::move(*value));
        else if (bad && !pair.empty()) *bad = true;
    }
    return out;
}

bool ServiceRequest::validNode(std::string_view node) { return RecordKeys::validPath(node); }

// The name is looked up exactly as given, so one with capitals finds nothing; an absent header and
// an empty one look the same to the caller.
std::string ServiceRequest::header(const std::string& lowerName) const {
    auto found = headers.find(lowerName);
    return found == headers.end() ? std::string() : found->second;
}

ServiceRequest ServiceRequest::parse(std::string_view method, std::string_view path, std::string_view rawQuery,
                                     const char* fragment) {
    if (fragment) {
        // The server took a raw "#" for the start of a fragment, which a request's target never
        // holds: refused, as a call of the kind its target names with or without what follows.
        ServiceRequest request = parse(method, path, rawQuery);
        // The "#" may have cut off the part that tells the kind. GET "/a" with the fragment
        // "b.json" is unknown at first, but put together again as "/a#b.json" it is a node call.
        if (request.kind == Kind::Unknown) {
            std::string target = std::string(path) + (rawQuery.empty() ? "" : "?") + std::string(rawQuery) + "#" + fragment;
            // A "?" after the "#" was swallowed by the fragment, so the rebuilt target is split
            // anew at its first one.
            const std::size_t question = target.find('?');
            request = parse(method, std::string_view(target).substr(0, question),
                            question == std::string::npos ? std::string_view() : std::string_view(target).substr(question + 1));
        }
        // Set last, replacing any fault the inner reading left, so the refusal names the "#".
        request.fault = request.kind == Kind::Node ? "Invalid path: a raw # is not part of a request's target"
                                                   : "a raw # is not part of a request's target";
        return request;
    }
    ServiceRequest request;
    request.method = std::string(method);
    request.rawPath = std::string(path);
    request.rawQuery = std::string(rawQuery);
    bool badQuery = false;
    request.query = parameters(rawQuery, &badQuery);
    // Reading goes on, so the caller still learns which kind of call was malformed. A later fault
    // of the path replaces this one.
    if (badQuery) request.fault = "a query parameter is not percent-encoded UTF-8";
    // The path is decoded here, once, as its clients encode each key ("%25" is "%"; "+" stays
    // "+"); one that does not decode is matched as sent, and names no node or object.
    const std::optional<std::string> decoded = decode(path);
    const std::string_view target = decoded ? std::string_view(*decoded) : path;
    if (target == "/" && method == "POST") {
        request.kind = Kind::IdentityPool;
        return request;
    }
    constexpr std::string_view storage = "/s3/";
    if (startsWith(target, storage)) {
        // A path that does not decode is still a storage call, but with an empty node.
        if (decoded) request.node = std::string(target.substr(storage.size()));
        request.kind = Kind::Storage;
        return request;
    }
    constexpr std::string_view identity = "/identitytoolkit.googleapis.com/v1/accounts:";
    constexpr std::string_view identityTwo = "/identitytoolkit.googleapis.com/v2/accounts:";
    constexpr std::string_view token = "/securetoken.googleapis.com/v1/token";
    const bool second = startsWith(target, identityTwo);
    if ((startsWith(target, identity) || second) && method == "POST") {
        // Both prefixes have the same length, so one offset serves either version.
        request.call = std::string(target.substr(identity.size()));
        bool plain = !request.call.empty();
        // Only ASCII letters make a call: "signUp" is taken, while "sign-up" or an empty name
        // keeps the kind unknown. The "v2:" mark is added after this check, as its digit and colon
        // would fail it.
        for (char c : request.call) plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
        if (second) request.call = "v2:" + request.call;
        if (plain) request.kind = Kind::Identity;
        return request;
    }
    if (target == token && method == "POST") {
        request.kind = Kind::TokenRefresh;
        return request;
    }
    constexpr std::string_view action = "/__/auth/action";
    if (target == action) {  // its page answers any method, refusing those it does not take
        request.kind = Kind::ActionPage;
        return request;
    }
    if (target == "/v1/events" && method == "POST") {
        request.kind = Kind::Event;
        return request;
    }
    // A node's path ends in ".json" as sent ("q%2Ejson" is no suffix), before it is decoded.
    constexpr std::string_view suffix = ".json";
    // The length test asks for at least one character between the slash and the suffix, so
    // "/.json" is no node, while "/a.json" is.
    if (path.size() > suffix.size() + 1 && path[0] == '/' && path.substr(path.size() - suffix.size()) == suffix &&
        (method == "GET" || method == "PUT" || method == "PATCH" || method == "DELETE")) {
        // "/users/u1.json" gives "users/u1". Decoding precedes the check of the segments, so "%2F"
        // acts as a separator and "%2E" is refused like a plain dot.
        const std::optional<std::string> node = decode(path.substr(1, path.size() - 1 - suffix.size()));
        request.kind = Kind::Node;
        if (node && validNode(*node)) request.node = *node;
        else request.fault = std::string("Invalid path: ") + RecordKeys::Rule;
    } else if (startsWith(target, action)) {  // a mailed link mangled on its way: the page says so
        request.kind = Kind::ActionPage;
        request.fault = "not a link of the page";
    }
    return request;
}

}  // namespace cloudbridge::service
