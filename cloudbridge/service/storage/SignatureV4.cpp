/*
 * Checks a signed request in two steps: read takes the Authorization header apart, and check,
 * given the secret for the access key named there, signs the request again and compares. Client
 * and service must build the same bytes, so the canonical text, the string to sign and the key
 * chain each have a fixed order, down to the line breaks. A refusal comes back from read as no
 * value, but from check as a value, the reason.
 */
#include "cloudbridge/service/storage/SignatureV4.h"

#include "cloudbridge/service/base/Crypto.h"

#include <algorithm>
#include <ctime>
#include <string_view>

namespace cloudbridge::service {

namespace {

constexpr std::string_view Algorithm = "AWS4-HMAC-SHA256";
constexpr auto Skew = std::chrono::minutes(15);

/// The value after "name=" up to the next "," (blanks around it dropped).
std::optional<std::string> member(std::string_view text, std::string_view name) {
    std::size_t at = 0;
    while ((at = text.find(name, at)) != std::string_view::npos) {
        // A hit counts only at the start of a member and right before "=", so the name inside a
        // longer word is passed over and the search goes on behind it.
        const bool starts = at == 0 || text[at - 1] == ' ' || text[at - 1] == ',';
        if (starts && text.substr(at + name.size(), 1) == "=") {
            std::string_view rest = text.substr(at + name.size() + 1);
            return std::string(rest.substr(0, rest.find(',')));
        }
        at += name.size();
    }
    return std::nullopt;
}

/// A header value as signed: ends trimmed, inner runs of blanks made one.
std::string trimmed(std::string_view value) {
    std::string out;
    bool blank = false;
    for (char c : value) {
        if (c == ' ' || c == '\t') {
            // A blank is only noted here and written once another character follows, which drops
            // those at the ends: "  a   b " becomes "a b".
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

bool lowerSorted(const std::string& signedHeaders) {
    std::string_view rest(signedHeaders), previous;
    while (!rest.empty()) {
        std::string_view name = rest.substr(0, rest.find(';'));
        // The order must rise strictly, so "host;host" fails as well as "b;a"; the empty name in
        // "a;;b" fails too.
        if (name.empty() || name <= previous) return false;
        if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return false;
        previous = name;
        rest = name.size() == rest.size() ? std::string_view() : rest.substr(name.size() + 1);
    }
    return true;
}

/// "YYYYMMDDTHHMMSSZ" as a time; none when it is not that form.
std::optional<std::chrono::system_clock::time_point> amzDate(const std::string& text) {
    // The length and the two letters are tested first because strptime also takes numbers with
    // fewer digits than this form has.
    if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z') return std::nullopt;
    std::tm parts{};
    if (!strptime(text.c_str(), "%Y%m%dT%H%M%SZ", &parts)) return std::nullopt;
    // timegm reads the parts as UTC, which the Z stands for; mktime would shift them by the
    // machine's time zone.
    return std::chrono::system_clock::from_time_t(timegm(&parts));
}

}  // namespace

std::optional<SignatureV4::Credential> SignatureV4::read(const std::string& authorization) {
    if (authorization.rfind(std::string(Algorithm) + " ", 0) != 0 || authorization.size() > 2048) return std::nullopt;
    const std::string_view rest = std::string_view(authorization).substr(Algorithm.size() + 1);
    auto credential = member(rest, "Credential"), headers = member(rest, "SignedHeaders"),
         signature = member(rest, "Signature");
    if (!credential || !headers || !signature || !lowerSorted(*headers)) return std::nullopt;
    Credential out;
    std::string_view scope(*credential);
    std::string* targets[] = {&out.accessKeyId, &out.date, &out.region, &out.service};
    // Each round takes one part off the front: "AK/20250102/eu-west-1/s3/aws4_request" leaves
    // "aws4_request" after four. With a part too many, the remainder differs and is refused below.
    for (std::string* target : targets) {
        std::size_t slash = scope.find('/');
        if (slash == std::string_view::npos || slash == 0) return std::nullopt;
        *target = std::string(scope.substr(0, slash));
        scope.remove_prefix(slash + 1);
    }
    if (scope != "aws4_request" || out.date.size() != 8) return std::nullopt;
    out.signedHeaders = *headers;
    out.signature = *signature;
    return out;
}

std::optional<std::string> SignatureV4::canonicalRequest(const Request& request, const Credential& credential) {
    std::string headers;
    std::string_view rest(credential.signedHeaders);
    while (!rest.empty()) {
        std::string name(rest.substr(0, rest.find(';')));
        auto found = request.headers.find(name);
        if (found == request.headers.end()) return std::nullopt;
        headers += name + ":" + trimmed(found->second) + "\n";
        rest = name.size() == rest.size() ? std::string_view() : rest.substr(name.size() + 1);
    }
    // Each header line brings its own line break, so the one added after them makes the empty line
    // that the form requires. Path and query go in as they stand, so decoding them beforehand
    // would change the signature.
    return request.method + "\n" + request.path + "\n" + request.rawQuery + "\n" + headers + "\n" +
           credential.signedHeaders + "\n" + request.payloadHash;
}

std::string SignatureV4::sign(const Request& request, const Credential& credential, const std::string& secret) {
    auto canonical = canonicalRequest(request, credential);
    if (!canonical) return {};
    auto date = request.headers.find("x-amz-date");
    const std::string scope = credential.date + "/" + credential.region + "/" + credential.service + "/aws4_request";
    const std::string toSign = std::string(Algorithm) + "\n" + (date == request.headers.end() ? "" : date->second) +
                               "\n" + scope + "\n" + Crypto::hex(Crypto::sha256(*canonical));
    // Each result is the key of the next HMAC, from date to region to service to the closing word,
    // so the last key fits one day, region and service only.
    std::string key = Crypto::hmacSha256("AWS4" + secret, credential.date);
    for (const std::string* part : {&credential.region, &credential.service}) key = Crypto::hmacSha256(key, *part);
    key = Crypto::hmacSha256(key, "aws4_request");
    return Crypto::hex(Crypto::hmacSha256(key, toSign));
}

std::optional<std::string> SignatureV4::check(const Request& request, const Credential& credential,
                                              const std::string& secret, std::chrono::system_clock::time_point now) {
    for (const char* name : {"host", "x-amz-date", "x-amz-content-sha256", "x-amz-security-token"}) {
        // Semicolons at both ends let a whole name be sought: ";host;" is not found in ";x-host;".
        const std::string wanted = std::string(";") + credential.signedHeaders + ";";
        if (wanted.find(std::string(";") + name + ";") == std::string::npos) return std::string(name) + " is not signed";
    }
    auto date = request.headers.find("x-amz-date");
    auto when = date == request.headers.end() ? std::nullopt : amzDate(date->second);
    // `when` is tested first: it is also empty when the header is missing, and `date` must not be
    // dereferenced then.
    if (!when || date->second.substr(0, 8) != credential.date) return "x-amz-date is missing or not the credential's day";
    // Both ends are allowed: at exactly 12:00:00, 11:45:00 and 12:15:00 pass and 11:44:59 does
    // not.
    if (*when < now - Skew || *when > now + Skew) return "the request's time is too far from the service's";
    auto hash = request.headers.find("x-amz-content-sha256");
    if (hash == request.headers.end() || hash->second != request.payloadHash) return "the payload hash does not match the body";
    const std::string expected = sign(request, credential, secret);
    // Tested before the comparison, because the signature read from the header may itself be empty
    // and would then equal this empty result.
    if (expected.empty()) return "a signed header is missing";
    if (!Crypto::sameBytes(expected, credential.signature)) return "the signature does not match";
    return std::nullopt;
}

}  // namespace cloudbridge::service
