/*
 * Checks how the service reads and judges what a client sends, with no database or network: the
 * request's method and target, the owner of a node, tokens, e-mail addresses and the address
 * events are counted under. Most tests run a table of inputs through a parser or predicate and
 * compare the result with the row. The token tests pass in the key and the time, issue a token,
 * and then verify it as it is or with one thing changed. Each test builds the objects it needs and
 * shares no state with the others, so they can run in any order.
 */
#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/records/CollectionRules.h"
#include "cloudbridge/service/base/Crypto.h"
#include "cloudbridge/service/events/EventService.h"
#include "cloudbridge/service/accounts/IdentityService.h"
#include "cloudbridge/service/wire/ServiceRequest.h"
#include "cloudbridge/service/accounts/TokenSigner.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace cloudbridge::service {
namespace {

using Kind = ServiceRequest::Kind;

TEST(ServiceRequestTest, RoutesByMethodAndPath) {
    struct Case {
        const char* method;
        const char* path;
        Kind kind;
        // The call's name for Identity and the decoded node for Node. A null pointer stands for a
        // request that is routed but must carry a fault; an empty string expects neither a name
        // nor a fault.
        const char* detail;
    } cases[] = {
        {"POST", "/identitytoolkit.googleapis.com/v1/accounts:signUp", Kind::Identity, "signUp"},
        {"GET", "/identitytoolkit.googleapis.com/v1/accounts:signUp", Kind::Unknown, ""},
        {"POST", "/identitytoolkit.googleapis.com/v1/accounts:sign%20Up", Kind::Unknown, ""},
        {"POST", "/securetoken.googleapis.com/v1/token", Kind::TokenRefresh, ""},
        {"POST", "/v1/events", Kind::Event, ""},
        {"GET", "/__/auth/action", Kind::ActionPage, ""},
        {"POST", "/__/auth/action", Kind::ActionPage, ""},
        {"PUT", "/__/auth/action", Kind::ActionPage, ""},  // its page refuses the method
        // A mailed link mangled on its way is the page's still, which says it is not a link.
        {"GET", "/__/auth/action/x", Kind::ActionPage, nullptr},
        {"GET", "/__/auth/action%3Fmode%3DresetPassword", Kind::ActionPage, nullptr},
        {"PUT", "/notes/u1/k1.json", Kind::Node, "notes/u1/k1"},
        {"PATCH", "/users/u1.json", Kind::Node, "users/u1"},
        {"GET", "/notes/u%201.json", Kind::Node, "notes/u 1"},
        // Malformed nodes: a database call refused with a reason.
        {"GET", "/notes/u%2E1.json", Kind::Node, nullptr},  // a decoded "." is no key
        {"GET", "/notes//k.json", Kind::Node, nullptr},
        {"GET", "/notes/%00.json", Kind::Node, nullptr},
        {"GET", "/notes/%4.json", Kind::Node, nullptr},
        {"GET", "/notes/%FF%FE.json", Kind::Node, nullptr},  // not UTF-8
        {"PUT", "/notes/\xC3.json", Kind::Node, nullptr},
        {"GET", "/notes/%C3%A9.json", Kind::Node, "notes/\xC3\xA9"},
        // Decoded once: an escaped "%" is a "%" of the key, "+" is itself.
        {"PUT", "/notes/x%2541.json", Kind::Node, "notes/x%41"},
        {"PUT", "/notes/%25/%2B+.json", Kind::Node, "notes/%/++"},
        {"PUT", "/notes/%25.json", Kind::Node, "notes/%"},
        {"GET", "/notes/%25zz.json", Kind::Node, "notes/%zz"},
        {"GET", "/notes/%23.json", Kind::Node, nullptr},  // a decoded "#" is no key
        {"PUT", "/notes/p/%2E%2E/x.json", Kind::Node, nullptr},  // dot segments are keys the rules refuse
        {"PUT", "/notes/p/./x.json", Kind::Node, nullptr},
        {"PUT", "/notes/p/..json", Kind::Node, nullptr},
        {"PUT", "/notes/q%2Ejson", Kind::Unknown, ""},  // no ".json" as sent
        {"GET", "/.json", Kind::Unknown, ""},
        {"POST", "/notes/u1.json", Kind::Unknown, ""},
    };
    for (const auto& c : cases) {
        auto request = ServiceRequest::parse(c.method, c.path, "");
        EXPECT_EQ(request.kind, c.kind) << c.method << " " << c.path;
        if (c.kind == Kind::Identity) { EXPECT_EQ(request.call, c.detail); }
        if (c.kind == Kind::Node && c.detail) { EXPECT_EQ(request.node, c.detail); }
        // A fault is expected just for a Node or ActionPage row without a detail. "/notes//k.json"
        // is such a row and must give a reason, while a row of kind Unknown has an empty fault: it
        // is told by its kind alone.
        EXPECT_EQ(request.fault.empty(), (c.kind != Kind::Node && c.kind != Kind::ActionPage) || c.detail != nullptr)
            << c.path;
    }
}

// The key is what storage is asked for and the raw path is what the client signed, so both are
// kept. A path decoded and escaped again need not be the same bytes, and the signature would then
// not match.
TEST(ServiceRequestTest, AStorageKeyIsDecodedOnceAndItsPathKeptAsSent) {
    const auto request = ServiceRequest::parse("PUT", "/s3/digests/f1/a%2541.json", "");
    EXPECT_EQ(request.kind, Kind::Storage);
    // "%25" becomes "%", and the "41" after it stays as it is. A second decoding would turn "%41"
    // into "A" and name another object.
    EXPECT_EQ(request.node, "digests/f1/a%41.json");
    EXPECT_EQ(request.rawPath, "/s3/digests/f1/a%2541.json") << "as signed";
    EXPECT_EQ(ServiceRequest::parse("PUT", "/s3/digests/f1/%FF.json", "").node, "") << "a key that does not decode names none";
}

TEST(ServiceRequestTest, ARawHashInTheTargetIsRefusedWhereverItStands) {
    // The server reads a raw "#" as the start of a fragment: the path and query before it, the
    // rest after it.
    const struct {
        const char* method;
        const char* path;
        const char* query;
        // Empty means that a bare "#" ended the target, and is refused like a longer fragment; a
        // null pointer means there was no "#" at all.
        const char* fragment;
        Kind kind;
    } cases[] = {
        {"PUT", "/notes/a", "", "b.json?auth=t", Kind::Node},  // the node's ".json" past it
        {"GET", "/notes/ab.json", "auth=t", "c", Kind::Node},  // after the query
        {"GET", "/notes", "", "/x.json?auth=t", Kind::Node},
        {"PATCH", "/users/u1.json", "", "", Kind::Node},  // a bare "#"
        {"POST", "/identitytoolkit.googleapis.com/v1/accounts:signUp", "key=k", "x", Kind::Identity},
    };
    // The kind is found with the fragment taken into account: "/notes/a" has no ".json" of its
    // own, but "b.json" after the "#" makes it a node's request. The client is so told what is
    // wrong with its target instead of getting the answer for an unknown path.
    for (const auto& c : cases) {
        const auto request = ServiceRequest::parse(c.method, c.path, c.query, c.fragment);
        EXPECT_EQ(request.kind, c.kind) << c.path << "#" << c.fragment;
        EXPECT_NE(request.fault.find("raw #"), std::string::npos) << c.path << "#" << c.fragment << ": " << request.fault;
    }
    // The same path and query as in the second row, so the fragment alone is what made the fault
    // there.
    EXPECT_TRUE(ServiceRequest::parse("GET", "/notes/ab.json", "auth=t", nullptr).fault.empty()) << "no fragment";
}

TEST(ServiceRequestTest, DecodesQueries) {
    // The query is split at "&" and "=" before the escapes are decoded, so "%22a%26b%22" stays one
    // value with an "&" in it. A value with a broken escape and a pair without a name are left
    // out, and of a repeated name the last value holds.
    auto query = ServiceRequest::parameters("orderBy=%22date%22&startAt=%22a%26b%22&bad=%zz&=x&auth=t1&auth=t2");
    EXPECT_EQ(query.at("orderBy"), "\"date\"");
    EXPECT_EQ(query.at("startAt"), "\"a&b\"");
    EXPECT_EQ(query.at("auth"), "t2");
    EXPECT_EQ(query.count("bad"), 0u);
    EXPECT_EQ(query.count(""), 0u);
    // The flag reports a value that does not decode, which the returned map cannot show since it
    // would simply lack the name. The first query has a valid two-byte character and leaves the
    // flag false; "%FF" does not occur in UTF-8 and sets it.
    bool bad = false;
    ServiceRequest::parameters("a=1&b=%C3%A9", &bad);
    EXPECT_FALSE(bad);
    ServiceRequest::parameters("a=1&b=%FF", &bad);
    EXPECT_TRUE(bad) << "a value that is not UTF-8";
    // parse() turns the same finding into a fault, so a request with an unreadable token is
    // refused rather than treated as one without a token.
    EXPECT_FALSE(ServiceRequest::parse("GET", "/users/u1.json", "auth=%FF").fault.empty());
}

TEST(CollectionRulesTest, OnlyTheAppsCollectionsAreOwnedEachByItsRule) {
    struct Case {
        const char* node;
        // Whether "u1" owns the node. Whole segments are compared, so "u12" is not taken for "u1",
        // and a collection without a uid after it belongs to nobody.
        bool owned;
    } cases[] = {
        // The synchronised annotations: the account's whole subtree.
        {"authenticated-users/u1", true}, {"authenticated-users/u1/apps/org-example/annotations", true},
        {"authenticated-users/u1/apps/org-example/annotations/k1", true}, {"authenticated-users/u12", false},
        {"authenticated-users", false}, {"authenticated-users/u2/apps/x/annotations/k", false},
        // Registration records: the uid is the key, and the levels of the record's value below it.
        {"users/u1", true}, {"users/u2", false}, {"users/u1/notes/n1", true}, {"users/u2/notes", false},
        {"users", false}, {"apps/org-example-app/users/u1", true}, {"apps/org-example-app/users/u2", false},
        {"apps/org-example-app/users/u1/more", true}, {"apps/org-example-app/users", false},
        {"apps/org-example-app/notes/u1", false}, {"shops/org-example-app/users/u1", false},
        // Ownership by shape alone is gone: any collection with the uid second.
        {"notes/u1", false}, {"roles/u1", false}, {"admins/u1", false}, {"u1/u1/x", false}, {"u1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(CollectionRules::owns("u1", c.node), c.owned) << c.node;
    // The node's uid segment is empty and would equal an empty uid, so a caller without an account
    // must be refused before the two are compared.
    EXPECT_FALSE(CollectionRules::owns("", "users/"));
    EXPECT_EQ(CollectionRules::owner("apps/a/users/u9"), "u9");
    // The root is the count of segments up to and including the uid: "users/u1" has 2 and
    // "apps/x/users/u1" has 4, however deep the node goes below. 0 says that no rule gives the
    // node an owner.
    for (const auto& [node, root] : {std::pair("authenticated-users/u1/a/b", 2u), std::pair("users/u1", 2u),
                                     std::pair("apps/x/users/u1/a", 4u), std::pair("apps/x/users", 0u),
                                     std::pair("notes/u1", 0u)})
        EXPECT_EQ(CollectionRules::root(node), root) << "the owned node's segments: " << node;
}

TEST(TokenSignerTest, IssuesSignedJwtsWithTheStandardClaims) {
    TokenSigner signer(std::string(32, 'k'), "demo-project");
    // A fixed time makes the claims exact numbers: issued at 1750000000, expiring 3600 seconds
    // later, and signed in 60 seconds before.
    auto now = std::chrono::system_clock::from_time_t(1'750'000'000);
    std::string token = signer.issue({"u1", 3, "a@example.org", now - std::chrono::seconds(60)}, now);
    ASSERT_EQ(std::count(token.begin(), token.end(), '.'), 2) << "three parts";
    auto header = JsonDocument::read(*Crypto::unbase64url(token.substr(0, token.find('.'))));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->dictionary()->at(u"alg").text()->toUtf8(), "HS256");
    // The payload lies between the first dot and the last; the 1 taken off the length leaves out
    // the dot that ends it.
    auto payloadText = token.substr(token.find('.') + 1, token.rfind('.') - token.find('.') - 1);
    auto payload = JsonDocument::read(*Crypto::unbase64url(payloadText));
    ASSERT_TRUE(payload);
    const auto& claims = *payload->dictionary();
    EXPECT_EQ(claims.at(u"iss").text()->toUtf8(), "https://securetoken.google.com/demo-project");
    EXPECT_EQ(claims.at(u"aud").text()->toUtf8(), "demo-project");
    EXPECT_EQ(claims.at(u"sub").text()->toUtf8(), "u1");
    EXPECT_EQ(claims.at(u"user_id").text()->toUtf8(), "u1");
    EXPECT_EQ(*claims.at(u"iat").integer(), 1'750'000'000);
    EXPECT_EQ(*claims.at(u"exp").integer(), 1'750'003'600);
    EXPECT_EQ(*claims.at(u"auth_time").integer(), 1'749'999'940);
    EXPECT_EQ(claims.at(u"email").text()->toUtf8(), "a@example.org");
    EXPECT_EQ(claims.at(u"firebase").dictionary()->at(u"sign_in_provider").text()->toUtf8(), "password");
    // The claims given and the time are the same in both calls, so the token must hold something
    // of its own for each issue.
    EXPECT_NE(signer.issue({"u1", 3, "a@example.org", now}, now), signer.issue({"u1", 3, "a@example.org", now}, now))
        << "two tokens of one second differ";
    // An account without an address gets a token as well, and an empty e-mail must not make it
    // fail verification.
    auto anonymous = signer.issue({"u2", 0, "", now}, now);
    EXPECT_TRUE(signer.verify(anonymous, now));

    auto session = signer.verify(token, now);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->uid, "u1");
    EXPECT_EQ(session->generation, 3) << "the session's generation travels with the token";
}

TEST(TokenSignerTest, RefusesChangedForeignExpiredAndUnsignedTokens) {
    TokenSigner signer(std::string(32, 'k'), "demo-project");
    auto now = std::chrono::system_clock::now();
    std::string token = signer.issue({"u1", 0, "a@example.org", now}, now);
    // The parts are cut so that they can be joined with other headers: `header` has no dot, `rest`
    // starts with the dot before the payload and runs to the end, and `body` is the token without
    // its signature.
    const std::string header = token.substr(0, token.find('.'));
    const std::string rest = token.substr(token.find('.'));
    const std::string body = token.substr(0, token.rfind('.'));
    const std::string none = Crypto::base64url(R"({"alg":"none","typ":"JWT"})");
    const std::string hs512 = Crypto::base64url(R"({"alg":"HS512","typ":"JWT"})");
    // Holds ".payload.signature", to be put after the HS512 header. The signature is a right one,
    // made with the signer's key over that header and payload, so verification can fail only by
    // looking at the algorithm named.
    const std::string resigned = body.substr(body.find('.')) + "." +
                                 Crypto::base64url(Crypto::hmacSha256(std::string(32, 'k'), hs512 + body.substr(body.find('.'))));
    struct Case {
        const char* what;
        // Empty when the token was refused. A token is refused at the very moment its lifetime is
        // up, not just after it, and one issued ten minutes ahead of the verifier's clock is
        // refused too.
        std::optional<SessionClaims> claims;
    } refused[] = {
        {"another key", TokenSigner(std::string(32, 'j'), "demo-project").verify(token, now)},
        {"another project", TokenSigner(std::string(32, 'k'), "other").verify(token, now)},
        {"expired", signer.verify(token, now + TokenSigner::Lifetime)},
        {"made in the future", signer.verify(token, now - std::chrono::minutes(10))},
        {"alg none without signature", signer.verify(none + body.substr(body.find('.')) + ".", now)},
        {"alg none with the old one", signer.verify(none + rest, now)},
        {"another alg signed alike", signer.verify(hs512 + resigned, now)},
        {"two parts", signer.verify(body, now)},
        {"four parts", signer.verify(token + ".x", now)},
        {"empty", signer.verify("", now)},
    };
    for (const auto& c : refused) EXPECT_FALSE(c.claims) << c.what;
    for (std::size_t i = 0; i < token.size(); ++i) {
        std::string changed = token;
        // The replacement differs from the character it replaces. The signature's last character
        // is the hard one: 32 bytes take 43 characters, which carry two bits more than needed, so
        // an "A" there changed to "B" could decode to the same bytes. It must be refused all the
        // same.
        changed[i] = changed[i] == 'A' ? 'B' : 'A';
        // The dots are left as they are; tokens with another number of parts are among the cases
        // above.
        if (changed[i] == '.' || token[i] == '.') continue;
        EXPECT_FALSE(signer.verify(changed, now)) << i;
    }
    // A key this short is refused when the signer is made, so no token is ever signed with it.
    EXPECT_THROW(TokenSigner("short"), std::invalid_argument);
}

// A refresh token is the session's name, a nonce and a MAC, joined by dots. The name can be read
// back without a lookup, but is given out only when the MAC fits the name and the nonce under this
// signer's key.
TEST(TokenSignerTest, ARefreshTokenNamesItsSessionOnlyUnderTheKeyThatMadeIt) {
    TokenSigner signer(std::string(32, 'k'));
    const std::string token = signer.refreshToken("session-1");
    EXPECT_EQ(signer.refreshSession(token), "session-1");
    EXPECT_NE(signer.refreshToken("session-1"), token) << "each token of a session its own";
    // Includes the dot before it, so that it can be appended to another token's front part. The
    // case that does so cuts a second token at the position of the first one's last dot, which
    // counts on nonces of one length.
    const std::string mac = token.substr(token.rfind('.'));
    const struct {
        const char* what;
        std::optional<std::string> session;
    } refused[] = {
        {"another key", TokenSigner(std::string(32, 'j')).refreshSession(token)},
        {"another session named", signer.refreshSession("session-2" + token.substr(token.find('.')))},
        {"a MAC moved to another nonce",
         signer.refreshSession(signer.refreshToken("session-1").substr(0, token.rfind('.')) + mac)},
        {"no MAC", signer.refreshSession(token.substr(0, token.rfind('.')))},
        {"a token made before they named their session", signer.refreshSession(TokenSigner::randomText(32))},
        {"empty", signer.refreshSession("")},
    };
    for (const auto& one : refused) {
        EXPECT_FALSE(one.session) << one.what;
    }
}

TEST(IdentityServiceTest, AcceptsOnlyPlausibleAddresses) {
    // The domain needs no dot, so "A.B+c@d" passes: the check asks for a form that could be an
    // address, not for one that exists.
    for (const char* good : {"a@b.c", "A.B+c@d"}) EXPECT_TRUE(IdentityService::plausibleEmail(good)) << good;
    // There must be exactly one "@" with text on both sides, no space or line end, and no "-" at
    // the start, even when the rest is a good address.
    for (const char* bad : {"", "a", "@b", "a@", "a@b@c", "a b@c", "a@b\n", "-x", "-x@example.org"})
        EXPECT_FALSE(IdentityService::plausibleEmail(bad)) << bad;
    // The form is good, so the length alone refuses it: 250 letters and the 5 of "@b.cd" make 255,
    // which puts the longest address accepted at 254 or less.
    EXPECT_FALSE(IdentityService::plausibleEmail(std::string(250, 'a') + "@b.cd"));
}

// Limits are counted under these strings, so one client must not get several by changing how its
// address is written. An IPv4 address in its IPv6 form counts as the plain one, and an IPv6
// address is cut to its first four groups, since a subscriber commonly has a whole /64 to choose
// from.
TEST(EventServiceTest, AnIpv6SenderCountsByItsSubscribersSlashSixtyFourAnIpv4OneInItsBlockToo) {
    const struct {
        const char* peer;
        const char* sender;
        // The /24 of an IPv4 sender. It is empty for IPv6, whose sender is a network already, and
        // for text that is no address, which is itself kept unchanged as the sender.
        const char* block;
    } cases[] = {
        {"192.0.2.7", "192.0.2.7", "192.0.2.0/24"},
        {"::ffff:192.0.2.7", "192.0.2.7", "192.0.2.0/24"},
        {"10.1.2.255", "10.1.2.255", "10.1.2.0/24"},
        {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64", ""},
        {"2001:db8:1:2::9", "2001:db8:1:2::/64", ""},
        {"::1", "::/64", ""},
        {"", "", ""},
        {"not an address", "not an address", ""},
    };
    for (const auto& one : cases) {
        EXPECT_EQ(EventService::senderAddress(one.peer), one.sender) << one.peer;
        EXPECT_EQ(EventService::senderBlock(one.peer), one.block) << one.peer;
    }
}

}  // namespace
}  // namespace cloudbridge::service
