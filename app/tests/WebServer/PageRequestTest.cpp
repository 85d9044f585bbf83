// The page server's answer to one request head, without sockets: statuses, the path rules,
// byte ranges, the exact error responses, the content types and the log lines.
#include "WebServer/SimpleLocalWebServer.h"

#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <algorithm>
#include <string>

namespace {

namespace fs = std::filesystem;
using app::HttpAnswer;
using app::SimpleLocalWebServer;

// Given to the handler as the server's own port. The Host headers below spell 1229 out as text, so
// a change here has to be made there too, or the requests meant to pass would be refused with 403
// for naming the wrong port.
constexpr std::uint16_t kPort = 1229;

// Builds a complete request head. extra holds whole header lines, each with its own "\r\n",
// because the final "\r\n" added here is the blank line that ends the head; without its line end,
// the last extra header would swallow it.
std::string pageGet(const std::string& target, const std::string& method = "GET", const std::string& extra = "") {
    return method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1:1229\r\n" + extra + "\r\n";
}

/// The bytes an answer sends: its head, then its file range.
std::string sentBytes(const HttpAnswer& answer) {
    // Error answers carry their body text inside head, as the 404 below shows, while served files
    // come through file, offset and length. Joining both gives the tests one byte string whichever
    // way the answer was made.
    std::string bytes = answer.head;
    if (answer.file >= 0) {
        std::string range(answer.length, '\0');
        // pread takes the offset directly and leaves the descriptor's position alone. For
        // "bytes=7-" on the ten-byte file it reads 3 bytes from offset 7. A file shorter than the
        // promised length fails here.
        EXPECT_EQ(pread(answer.file, range.data(), range.size(), answer.offset), static_cast<ssize_t>(range.size()));
        bytes += range;
    }
    return bytes;
}

// The first line without its line end, such as "HTTP/1.1 200 OK". A head with no line end comes
// back whole, since substr takes npos as "to the end".
std::string statusOf(const HttpAnswer& answer) { return answer.head.substr(0, answer.head.find("\r\n")); }

class PageRequestTest : public ::testing::Test {
protected:
    // Builds a folder to serve with one entry for each path rule: a subfolder, a name with a
    // space, a name with a malformed escape, an empty folder, a link and a pipe.
    void SetUp() override {
        fs::create_directories(root / "css");
        fs::create_directories(root / "fonts");
        folder.write("assets/index.html", "<p>home</p>");
        folder.write("assets/css/app.css", "body{}");
        folder.write("assets/map one.png", "PNGDATA");
        folder.write("assets/%zz.txt", "literal");
        folder.write("assets/digits.txt", "0123456789");
        // Lies beside the served folder, not in it. Its text is the marker the status test looks
        // for in each answer, so any path that climbs out shows up whatever its status.
        folder.write("decoy.txt", "decoy");
        fs::create_symlink(folder.path / "decoy.txt", root / "link.txt");
        // A named pipe that nobody writes to. Opening one for reading in blocking mode waits for a
        // writer, so a handler that opened it that way would hang the test instead of answering
        // 500.
        mkfifo((root / "pipe.mp3").c_str(), 0600);
    }
    HttpAnswer answer(const std::string& request) const {
        return SimpleLocalWebServer::handleHTTPRequest(request, root, kPort);
    }

    // Has to be declared before root, which is initialised from its path; members are initialised
    // in the order of declaration.
    testsupport::TempFolder folder{"kav-page-request"};
    fs::path root = folder.path / "assets";
};

TEST_F(PageRequestTest, StatusesFollowTheRequest) {
    struct Case {
        std::string request;
        int status;
        std::string body;  // "" when not checked
    };
    // For the raw requests in the table, whose request line or headers are malformed in ways
    // pageGet cannot produce.
    const std::string host = "Host: 127.0.0.1:1229\r\n";
    // The path is judged after its escapes are decoded: "/css/..%2f..%2fdecoy.txt" becomes
    // "/css/../../decoy.txt" and gets 403. Two dots are refused even inside a name, as in
    // "/a..b.png". They also outrank the backslash rule: "/..%5cdecoy.txt" is 403 but
    // "/sub%5cfile" is 400. The Host port must match as a whole, so 12290 is refused although it
    // begins with 1229.
    const Case cases[] = {
        {pageGet("/"), 200, "<p>home</p>"},
        {pageGet("/css/app.css?v=3"), 200, "body{}"},
        {pageGet("/map%20one.png"), 200, "PNGDATA"},
        {pageGet("/%zz.txt"), 200, "literal"},  // a malformed escape is looked up as it is
        {pageGet("//css/app.css"), 200, "body{}"},  // never an absolute path
        {pageGet("/etc/passwd"), 404, "File not found: etc/passwd"},
        {pageGet("/missing.png"), 404, "File not found: missing.png"},
        {pageGet("/%2e%2e/decoy.txt"), 403, ""},
        {pageGet("/css/..%2f..%2fdecoy.txt"), 403, ""},
        {pageGet("/a..b.png"), 403, ""},
        {pageGet("/link.txt"), 403, ""},  // a link that leads outside the folder
        {pageGet("/a%00b"), 400, ""},
        {pageGet("/a%0d%0aX:%20y"), 400, ""},
        {pageGet("/..%5cdecoy.txt"), 403, ""},
        {pageGet("/sub%5cfile"), 400, ""},
        {pageGet("/fonts/"), 500, "500 Internal Server Error"},  // only the bare "/" is index.html
        {pageGet("/pipe.mp3"), 500, ""},  // not a regular file
        {pageGet("/index.html", "HEAD"), 200, ""},
        {pageGet("/index.html", "POST"), 405, "405 Method Not Allowed"},
        {pageGet("/index.html", "get"), 405, ""},
        {pageGet("/index.html", "DELETE"), 405, ""},
        {"GET\r\n" + host + "\r\n", 400, ""},  // no target
        {"/index.html HTTP/1.1\r\n" + host + "\r\n", 400, ""},  // no method
        {" /index.html HTTP/1.1\r\n" + host + "\r\n", 400, ""},
        {"GET  /index.html HTTP/1.1\r\n" + host + "\r\n", 400, ""},
        {"GET /index.html\r\n" + host + "\r\n", 400, ""},
        {"GET /index.html HTTP/2.0\r\n" + host + "\r\n", 400, ""},
        {"GET http://127.0.0.1:1229/index.html HTTP/1.1\r\n" + host + "\r\n", 400, ""},
        {"GET /caf\xe9.png HTTP/1.1\r\n" + host + "\r\n", 400, ""},  // a Latin-1 byte
        {"GET /index.html HTTP/1.1\r\n\r\n", 400, ""},  // no Host
        {"GET /index.html HTTP/1.1\r\n" + host + host + "\r\n", 400, ""},
        {"GET /index.html HTTP/1.1\r\n" + host + " folded\r\n\r\n", 400, ""},
        {"GET /index.html HTTP/1.1\nHost: 127.0.0.1:1229\r\n\r\n", 400, ""},  // a bare line feed
        {"GET /index.html HTTP/1.1\r\nHost: evil.example:1229\r\n\r\n", 403, ""},
        {"GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:1\r\n\r\n", 403, ""},
        {"GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:12290\r\n\r\n", 403, ""},
        {"GET /index.html HTTP/1.1\r\nhost: LOCALHOST:1229\r\n\r\n", 200, ""},
        {"GET /index.html HTTP/1.1\r\nHost: 127.0.0.1:1229\r\n", 400, ""},  // the head never ends
        {"", 400, ""},
    };
    for (const Case& test : cases) {
        const HttpAnswer result = answer(test.request);
        // "HTTP/1.1 " is nine characters long, so the three digits of the status begin at index 9.
        EXPECT_EQ(std::stoi(statusOf(result).substr(9, 3)), test.status) << test.request;
        const std::string bytes = sentBytes(result);
        // The body begins after the four bytes of the blank line. The check works alike for text
        // held in the head and for bytes read from the file.
        if (!test.body.empty()) { EXPECT_EQ(bytes.substr(bytes.find("\r\n\r\n") + 4), test.body) << test.request; }
        // This also catches an error text that repeats the requested path, because the refused
        // targets have "decoy" in their names.
        EXPECT_EQ(bytes.find("decoy"), std::string::npos) << test.request;
    }
}

TEST_F(PageRequestTest, ResponsesHaveTheirExactHeads) {
    // Kept for the HEAD comparison further down. Its Content-Length of 11 is the size of
    // "<p>home</p>".
    HttpAnswer ok = answer(pageGet("/index.html"));
    EXPECT_EQ(ok.head,
              "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 11\r\n"
              "Accept-Ranges: bytes\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n");
    EXPECT_EQ(ok.head.find("Access-Control"), std::string::npos) << "other sites' pages may not read the assets";
    EXPECT_EQ(answer(pageGet("/missing.png")).head,
              "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: 27\r\nConnection: close\r\n\r\n"
              "File not found: missing.png");
    const HttpAnswer folderAnswer = answer(pageGet("/fonts/"));
    // 25 is the length of "500 Internal Server Error", the body expected for a folder.
    EXPECT_NE(folderAnswer.head.find("Content-Length: 25\r\n"), std::string::npos);
    // rfind with position 0 can match only at the start, so this tests a prefix. The reason after
    // the colon is left open. The path is made canonical because the log names the resolved path,
    // which differs from root when the temporary folder is reached through a link.
    EXPECT_EQ(folderAnswer.logLine.rfind("Error reading " + fs::canonical(root / "fonts").string() + ": ", 0), 0u)
        << folderAnswer.logLine;
    EXPECT_EQ(answer(pageGet("/missing.png")).logLine, "404: missing.png");
    EXPECT_NE(answer(pageGet("/", "POST")).head.find("Allow: GET, HEAD\r\n"), std::string::npos);

    // HEAD: the GET's head, with its length, and nothing after it.
    const HttpAnswer head = answer(pageGet("/index.html", "HEAD"));
    EXPECT_EQ(head.head, ok.head);
    // Equal only if the answer has no file or a length of zero, since sentBytes would otherwise
    // append the file's bytes.
    EXPECT_EQ(sentBytes(head), ok.head);
    const HttpAnswer missingHead = answer(pageGet("/missing.png", "HEAD"));
    // An error's text normally sits in head behind the blank line, so for HEAD it has to be left
    // out there: the bytes must end exactly where the blank line does.
    EXPECT_EQ(sentBytes(missingHead).size(), missingHead.head.find("\r\n\r\n") + 4);
}

// The web engine and browsers say in Sec-Fetch-* who asks: a page of another site (any web page,
// a file the reader opened) may embed no asset, run no script and probe no name; the server's
// own pages, those of its site and the reader's own navigations may.
TEST_F(PageRequestTest, PagesOfOtherSitesAreRefused) {
    struct Case {
        std::string headers;
        int status;
    };
    // A cross-site request passes only with both Mode navigate and Dest document; the rows with
    // iframe, embed or no Dest at all are refused. Names and values are compared without regard to
    // case. Of two Sec-Fetch-Site headers, neither order lets the friendlier one win.
    const Case cases[] = {
        {"", 200},  // no browser: told nothing
        {"Sec-Fetch-Site: same-origin\r\nSec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: image\r\n", 200},
        {"Sec-Fetch-Site: same-site\r\nSec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: audio\r\n", 200},
        {"Sec-Fetch-Site: none\r\nSec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\n", 200},
        {"sec-fetch-site: SAME-ORIGIN\r\n", 200},
        // A link followed from another site: the other site cannot read the page it opens.
        {"Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: document\r\n", 200},
        {"Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: image\r\n", 403},
        {"Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: script\r\n", 403},
        {"Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: no-cors\r\nSec-Fetch-Dest: video\r\n", 403},
        {"Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: cors\r\nSec-Fetch-Dest: empty\r\n", 403},
        {"Sec-Fetch-Site: cross-site\r\n", 403},
        {"SEC-FETCH-SITE: Cross-Site\r\n", 403},
        // Framed or embedded by another site is no navigation of the reader's.
        {"Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: iframe\r\n", 403},
        {"Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: navigate\r\nSec-Fetch-Dest: embed\r\n", 403},
        {"Sec-Fetch-Site: cross-site\r\nSec-Fetch-Mode: navigate\r\n", 403},
        // A value no browser sends, or two that disagree, is not taken for the server's own.
        {"Sec-Fetch-Site: elsewhere\r\n", 403},
        {"Sec-Fetch-Site: same-origin\r\nSec-Fetch-Site: cross-site\r\n", 403},
        {"Sec-Fetch-Site: cross-site\r\nSec-Fetch-Site: same-origin\r\n", 403},
    };
    for (const Case& test : cases) {
        // HEAD has to be refused like GET, or its status and length would tell another site which
        // files exist.
        for (const char* method : {"GET", "HEAD"}) {
            const HttpAnswer result = answer(pageGet("/index.html", method, test.headers));
            EXPECT_EQ(result.status, test.status) << method << " " << test.headers;
            if (test.status == 403) {
                // -1 means that no file is attached, so nothing of the asset can follow the
                // refusal.
                EXPECT_EQ(result.file, -1) << test.headers;
                EXPECT_EQ(statusOf(result), "HTTP/1.1 403 Forbidden") << test.headers;
                EXPECT_EQ(result.logLine, "403: index.html asked by a page of another site") << test.headers;
            }
        }
    }
    // A missing file is not told apart from a present one to another site's page.
    EXPECT_EQ(answer(pageGet("/missing.png", "GET", "Sec-Fetch-Site: cross-site\r\n")).status, 403);
}

TEST_F(PageRequestTest, ByteRangesOfAFile) {
    struct Case {
        std::string range;
        int status;
        std::string body;
        std::string contentRange;  // "" when there is none
    };
    // The file has ten bytes, 0 to 9. "bytes=-4" means the last four, 10 - 4 = 6 to 9; "-40" is
    // cut to the whole file and "8-400" to 8-9, both still 206. A range that selects no byte gives
    // 416. One that is reversed, in another unit or not a number is ignored and gives 200; so is
    // 99999999999999999999, which does not fit in 64 bits.
    const Case cases[] = {
        {"bytes=0-3", 206, "0123", "bytes 0-3/10"},
        {"bytes=7-", 206, "789", "bytes 7-9/10"},
        {"bytes=-4", 206, "6789", "bytes 6-9/10"},
        {"bytes=-40", 206, "0123456789", "bytes 0-9/10"},
        {"bytes=8-400", 206, "89", "bytes 8-9/10"},
        {"bytes=10-", 416, "416 Range Not Satisfiable", "bytes */10"},
        {"bytes=-0", 416, "416 Range Not Satisfiable", "bytes */10"},
        {"bytes=0-1,4-5", 200, "0123456789", ""},  // several ranges: the whole file
        {"bytes=5-2", 200, "0123456789", ""},
        {"items=0-3", 200, "0123456789", ""},
        {"bytes=x-3", 200, "0123456789", ""},
        {"bytes=99999999999999999999-", 200, "0123456789", ""},
    };
    for (const Case& test : cases) {
        const HttpAnswer result = answer(pageGet("/digits.txt", "GET", "Range: " + test.range + "\r\n"));
        EXPECT_EQ(result.status, test.status) << test.range;
        const std::string bytes = sentBytes(result);
        EXPECT_EQ(bytes.substr(bytes.find("\r\n\r\n") + 4), test.body) << test.range;
        const auto at = result.head.find("Content-Range: ");
        // "Content-Range: " is 15 characters long; the second find starts at the header, so the
        // value ends at its own line end.
        EXPECT_EQ(at == std::string::npos ? "" : result.head.substr(at + 15, result.head.find("\r\n", at) - at - 15),
                  test.contentRange)
            << test.range;
        // The length is that of the part sent, not of the file: 3 for "bytes=7-", and for a 416
        // the 25 characters of its text.
        EXPECT_NE(result.head.find("Content-Length: " + std::to_string(test.body.size()) + "\r\n"), std::string::npos)
            << test.range;
    }
    const HttpAnswer headRange = answer(pageGet("/digits.txt", "HEAD", "Range: bytes=2-3\r\n"));
    EXPECT_EQ(headRange.status, 206);
    // A range on HEAD still gives 206, but no bytes of the file follow.
    EXPECT_EQ(sentBytes(headRange), headRange.head);
}

TEST(PageContentTypeTest, FollowsTheLastExtensionOfTheName) {
    // Only the part after the last dot of the last path component counts, in either case.
    // "archive.tar.gz" is looked up as gz, the dot in "/a.b/noext" belongs to a folder, and "dot."
    // has an empty extension; these three fall back to application/octet-stream.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"/a/index.HTML", u"text/html; charset=utf-8"}, {u"b.htm", u"text/html; charset=utf-8"},
        {u"/a/b.CSS", u"text/css"}, {u"x.js", u"application/javascript"}, {u"d.json", u"application/json"},
        {u"x.PNG", u"image/png"}, {u"p.jpg", u"image/jpeg"}, {u"p.jpeg", u"image/jpeg"}, {u"g.gif", u"image/gif"},
        {u"s.svg", u"image/svg+xml"}, {u"v.mp4", u"video/mp4"}, {u"a.mp3", u"audio/mpeg"}, {u"a.wav", u"audio/wav"},
        {u"w.webp", u"image/webp"}, {u"i.ico", u"image/x-icon"}, {u"d.xml", u"application/xml"},
        {u"t.txt", u"text/plain"}, {u"f.ttf", u"font/ttf"}, {u"f.otf", u"font/otf"}, {u"f.woff", u"font/woff"},
        {u"f.woff2", u"font/woff2"}, {u"f.eot", u"application/vnd.ms-fontobject"},
        {u"data.bin", u"application/octet-stream"}, {u"/a.b/noext", u"application/octet-stream"},
        {u"archive.tar.gz", u"application/octet-stream"}, {u"dot.", u"application/octet-stream"},
    };
    for (const auto& [path, type] : cases) {
        EXPECT_EQ(SimpleLocalWebServer::mimeType(path), type) << common::String(path).toUtf8();
    }
}

TEST(PageServerLogLineTest, OneBoundedLineWithItsTime) {
    const auto time = std::chrono::system_clock::time_point(std::chrono::seconds(1714555800));  // 2024-05-01 09:30 UTC
    EXPECT_EQ(SimpleLocalWebServer::logLine(time, "Server ready on port 1229 via POSIX"),
              "[2024-05-01T09:30:00Z] Server ready on port 1229 via POSIX\n");
    // A request's path cannot forge a line of its own.
    EXPECT_EQ(SimpleLocalWebServer::logLine(time, "404: a\n[2024-01-01T00:00:00Z] forged\r\t\x01\x7f"),
              "[2024-05-01T09:30:00Z] 404: a\\n[2024-01-01T00:00:00Z] forged\\r\\t\\x01\\x7f\n");
    // Valid UTF-8 is kept, as in the first word. A lone \xe9 is escaped, and so is \xed\xa0\x80
    // byte by byte, because it would encode a surrogate, which UTF-8 does not allow.
    EXPECT_EQ(SimpleLocalWebServer::logLine(time, "caf\xc3\xa9 \xe9 \xed\xa0\x80"),
              "[2024-05-01T09:30:00Z] caf\xc3\xa9 \\xe9 \\xed\\xa0\\x80\n");
    const std::string longLine = SimpleLocalWebServer::logLine(time, "404: " + std::string(70000, 'x'));
    EXPECT_LT(longLine.size(), 600u);
    // The ellipsis takes three bytes in UTF-8 and the line end one, hence the last four bytes: a
    // cut line is marked and still ends properly.
    EXPECT_EQ(longLine.substr(longLine.size() - 4), "…\n");
    EXPECT_EQ(std::count(longLine.begin(), longLine.end(), '\n'), 1);
}

}  // namespace
