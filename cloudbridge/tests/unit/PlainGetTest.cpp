/*
 * Checks PlainGet::of, which is handed the raw bytes read from a connection and gives back either
 * a parsed request with the size of its head, or nothing. One test looks at the fields of a
 * request that is taken, two run tables of heads and Host values that must be taken or left, and
 * the last holds the size against HeadReading, fed the same bytes.
 */
#include "cloudbridge/service/front/HeadReading.h"
#include "cloudbridge/service/front/PlainGet.h"

#include <gtest/gtest.h>

#include <string>

namespace cloudbridge::service {
namespace {

// Ends after the request line's CRLF, so a case adds its headers and the closing blank line
// itself. The first test shows that this line is taken, so a refused head built on it is refused
// for what was added.
const std::string Read = "GET /notes/u1/k%201.json?auth=t.o.k&orderBy=%22%24key%22 HTTP/1.1\r\n";

TEST(PlainGetTest, TakesAPlainReadWithItsNodeQueryAndTheHeadersItsCallReads) {
    const std::string head = Read + "Host: x\r\nAuthorization:  Bearer b \r\nAccept: */*\r\nConnection: Keep-Alive\r\n\r\n";
    // The start of a second request follows in the same bytes; the size must stop before it.
    const auto plain = PlainGet::of(head + "GET /next");
    // ASSERT, as the lines below dereference the optional.
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->size, head.size());  // what follows is the next request's
    EXPECT_EQ(plain->request.kind, ServiceRequest::Kind::Node);
    EXPECT_EQ(plain->request.method, "GET");
    // "/notes/u1/k%201.json" loses its leading slash and ".json", and %20 becomes a blank.
    EXPECT_EQ(plain->request.node, "notes/u1/k 1");
    EXPECT_EQ(plain->request.query.at("auth"), "t.o.k");
    EXPECT_EQ(plain->request.query.at("orderBy"), "\"$key\"");
    // The raw query keeps its escapes, while the map above holds them decoded.
    EXPECT_EQ(plain->request.rawQuery, "auth=t.o.k&orderBy=%22%24key%22");
    EXPECT_EQ(plain->request.header("authorization"), "Bearer b");
    // Of the four headers sent only Authorization is kept, found by its lower-case name and
    // without the blanks around its value.
    EXPECT_EQ(plain->request.headers.size(), 1u);
    EXPECT_TRUE(plain->request.fault.empty());
}

TEST(PlainGetTest, LeavesToTheServerEveryHeadItWouldActOnOrReadOtherwise) {
    struct Case {
        const char* what;
        // The control byte's row splits its literal before the "b": a hex escape takes in every
        // hex digit that follows, so "\x01b" would be one byte, 0x1b.
        std::string read;
    } cases[] = {
        {"a head not yet whole", Read + "Host: x\r\n"},
        {"no Host", Read + "\r\n"},
        {"two Hosts", Read + "Host: x\r\nHost: y\r\n\r\n"},
        {"a body's length", Read + "Host: x\r\nContent-Length: 0\r\n\r\n"},
        {"a chunked body", Read + "Host: x\r\nTransfer-Encoding: chunked\r\n\r\n"},
        {"an expectation", Read + "Host: x\r\nExpect: 100-continue\r\n\r\n"},
        {"a range", Read + "Host: x\r\nRange: bytes=0-2\r\n\r\n"},
        {"a range's condition", Read + "Host: x\r\nIf-Range: x\r\n\r\n"},
        {"an upgrade", Read + "Host: x\r\nUpgrade: websocket\r\n\r\n"},
        {"a close", Read + "Host: x\r\nConnection: close\r\n\r\n"},
        {"two tokens in headers", Read + "Host: x\r\nAuthorization: a\r\nAuthorization: b\r\n\r\n"},
        {"a folded line", Read + "Host: x\r\n Folded: y\r\n\r\n"},
        {"a name with a blank", Read + "Host: x\r\nBad Name: y\r\n\r\n"},
        {"a line without a name", Read + "Host: x\r\n: y\r\n\r\n"},
        {"a bare line feed", Read + "Host: x\nAccept: y\r\n\r\n"},
        {"a control byte in a value", Read + "Host: x\r\nAccept: a\x01" "b\r\n\r\n"},
        {"HTTP/1.0", "GET /notes/u1.json HTTP/1.0\r\nHost: x\r\n\r\n"},
        {"a HEAD", "HEAD /notes/u1.json HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"a write", "PUT /notes/u1.json HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"an absolute form", "GET http://x/notes/u1.json HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"a fragment", "GET /notes/u1.json#f HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"a broken escape", "GET /notes/u%1.json HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"a byte outside URIs", "GET /notes/u{1}.json HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"two blanks", "GET  /notes/u1.json HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"a call that is no node's", "GET /__/auth/action?mode=x HTTP/1.1\r\nHost: x\r\n\r\n"},
        {"a malformed node", "GET /notes/u%2E1.json HTTP/1.1\r\nHost: x\r\n\r\n"},
    };
    for (const Case& c : cases) EXPECT_FALSE(PlainGet::of(c.read)) << c.what;
}

// The server reads "http://", the Host and the target as one address: a Host that ends its
// authority early, or that the server refuses, is the server's, so that the bytes get the
// server's answer (its 400, or the query it reads after a "?").
TEST(PlainGetTest, TakesOnlyAHostTheServerReadsAsItCame) {
    // The rows sit on both sides of each limit: port 65535 is taken and 65536 is not, and a colon
    // needs digits after it.
    struct Case {
        const char* host;
        bool taken;
    } cases[] = {
        {"x", true},
        {"cloud.example-1.org", true},
        {"a_b~c", true},
        {"127.0.0.1:8080", true},
        {"x:65535", true},
        {"[::1]", true},
        {"[2001:db8::7]:443", true},
        {"x/y", false},
        {"x?", false},
        {"x#", false},
        {"u@x", false},
        {"%41", false},
        {"\xc3\xa9", false},
        {"", false},
        {"a b", false},
        {"x:", false},
        {"x:y", false},
        {"x:65536", false},
        {"x:80:80", false},
        {"[x", false},
        {"[zz]", false},
        {"[::1]x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlainGet::of(Read + "Host: " + c.host + "\r\n\r\n").has_value(), c.taken) << c.host;
}

TEST(PlainGetTest, TheHeadTakenEndsWhereTheServersReadingEndsIt) {
    for (const std::string& read : {Read + "Host: x\r\n\r\n", Read + "Host: x\r\n\r\n\r\n", Read + "Host: x\r\n\r\nGET / HTTP/1.1\r\n\r\n"}) {
        const auto plain = PlainGet::of(read);
        ASSERT_TRUE(plain) << read;
        HeadReading whole, short_;
        whole.note(read.data(), plain->size);
        // One byte less must leave the head open. The whole reading alone would also pass for a
        // size that runs past the first blank line; the two together pin the exact end.
        short_.note(read.data(), plain->size - 1);
        EXPECT_TRUE(whole.ended());
        EXPECT_FALSE(short_.ended());
    }
}

}  // namespace
}  // namespace cloudbridge::service
