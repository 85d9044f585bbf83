// The page server's answer to one request head: parsing, the path rules, byte ranges and the
// response heads. Nothing here touches a socket.
#include "WebServer/SimpleLocalWebServer.h"

#include "common/io/ContainedPath.h"
#include "common/text/PercentEncoding.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace app {

namespace fs = std::filesystem;

namespace {

/// What the server reads of a request head.
struct PageRequestHead {
    std::string_view method;
    std::string_view target;
    std::optional<std::string_view> host;
    std::optional<std::string_view> range;
    bool duplicateHost = false;
    /// What a browser says of the page that asks (Sec-Fetch-*): any site other than the server's
    /// own origin, its site or the reader's own doing makes the request foreign.
    bool foreignSite = false;
    /// The modes and destinations said: a top-level navigation only says "navigate" and "document".
    bool navigateMode = false;
    bool otherMode = false;
    bool documentDestination = false;
    bool otherDestination = false;
};

/// A single byte range of a file, as the Range header asks for it.
struct PageByteRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
};

bool pageIsTokenChar(char c) {
    // The characters of an HTTP token.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

bool pageIsTargetChar(char c) {
    // Visible ASCII only: raw bytes above 0x7f, blanks and control characters are refused.
    return c > 0x20 && c < 0x7f;
}

std::string_view pageTrim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool pageEqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

/// The request line "METHOD SP TARGET SP HTTP/1.x"; false when it is not of that form.
bool parsePageRequestLine(std::string_view line, PageRequestHead& head) {
    const auto firstSpace = line.find(' ');
    if (firstSpace == std::string_view::npos || firstSpace == 0) return false;
    const auto secondSpace = line.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos || secondSpace == firstSpace + 1) return false;
    head.method = line.substr(0, firstSpace);
    head.target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::string_view version = line.substr(secondSpace + 1);
    for (char c : head.method) {
        if (!pageIsTokenChar(c)) return false;
    }
    for (char c : head.target) {
        if (!pageIsTargetChar(c)) return false;
    }
    return version == "HTTP/1.1" || version == "HTTP/1.0";
}

/// One header line "Name: value"; false for a line of another form (folded lines included).
bool parsePageHeaderLine(std::string_view line, PageRequestHead& head) {
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string_view name = line.substr(0, colon);
    for (char c : name) {
        if (!pageIsTokenChar(c)) return false;
    }
    const std::string_view value = pageTrim(line.substr(colon + 1));
    for (char c : value) {
        if ((c >= 0 && c < 0x20 && c != '\t') || c == 0x7f) return false;
    }
    if (pageEqualsIgnoringCase(name, "host")) {
        head.duplicateHost = head.duplicateHost || head.host.has_value();
        head.host = value;
    } else if (pageEqualsIgnoringCase(name, "range")) {
        head.range = value;
    } else if (pageEqualsIgnoringCase(name, "sec-fetch-site")) {
        head.foreignSite = head.foreignSite || !(pageEqualsIgnoringCase(value, "same-origin") ||
                                                 pageEqualsIgnoringCase(value, "same-site") ||
                                                 pageEqualsIgnoringCase(value, "none"));
    } else if (pageEqualsIgnoringCase(name, "sec-fetch-mode")) {
        (pageEqualsIgnoringCase(value, "navigate") ? head.navigateMode : head.otherMode) = true;
    } else if (pageEqualsIgnoringCase(name, "sec-fetch-dest")) {
        (pageEqualsIgnoringCase(value, "document") ? head.documentDestination : head.otherDestination) = true;
    }
    return true;
}

/// The head up to its blank line, lines ended by CR LF; none when it is malformed.
std::optional<PageRequestHead> parsePageRequestHead(std::string_view request) {
    const auto end = request.find("\r\n\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view rest = request.substr(0, end + 2);
    PageRequestHead head;
    bool first = true;
    while (!rest.empty()) {
        const auto lineEnd = rest.find("\r\n");
        const std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(lineEnd + 2);
        // A bare CR or LF inside a line could be read as a line end by another reader.
        if (line.find_first_of("\r\n") != std::string_view::npos) return std::nullopt;
        if (!(first ? parsePageRequestLine(line, head) : parsePageHeaderLine(line, head))) return std::nullopt;
        first = false;
    }
    return head;
}

/// A request from a page of another site that is not the reader following a link to the server
/// (a picture, script, video, fetch or frame such a page embeds): its page could probe the names
/// of the files, run their scripts or play their media. A top-level navigation is let through:
/// the page that started it cannot read what it opens.
bool pageFromOtherSite(const PageRequestHead& head) {
    const bool topLevelNavigation =
        head.navigateMode && !head.otherMode && head.documentDestination && !head.otherDestination;
    return head.foreignSite && !topLevelNavigation;
}

bool pageHostAllowed(std::string_view host, std::uint16_t port) {
    const std::string suffix = std::string(":").append(std::to_string(port));
    if (host.size() <= suffix.size() || host.substr(host.size() - suffix.size()) != suffix) return false;
    const std::string_view name = host.substr(0, host.size() - suffix.size());
    return name == "127.0.0.1" || pageEqualsIgnoringCase(name, "localhost");
}

std::optional<std::uint64_t> pageDecimal(std::string_view text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

enum class PageRangeKind { Whole, Part, Unsatisfiable };

/// Reads "bytes=first-last", "bytes=first-" or "bytes=-suffix" against the file's size. Other
/// forms (several ranges among them) are ignored and the whole file is sent.
PageRangeKind pageRangeOf(std::string_view value, std::uint64_t size, PageByteRange& range) {
    if (value.substr(0, 6) != "bytes=") return PageRangeKind::Whole;
    value.remove_prefix(6);
    const auto dash = value.find('-');
    if (dash == std::string_view::npos || value.find(',') != std::string_view::npos) return PageRangeKind::Whole;
    const std::string_view firstText = pageTrim(value.substr(0, dash));
    const std::string_view lastText = pageTrim(value.substr(dash + 1));
    if (firstText.empty()) {
        const auto suffix = pageDecimal(lastText);
        if (!suffix) return PageRangeKind::Whole;
        if (*suffix == 0 || size == 0) return PageRangeKind::Unsatisfiable;
        range.first = *suffix >= size ? 0 : size - *suffix;
        range.last = size - 1;
        return PageRangeKind::Part;
    }
    const auto first = pageDecimal(firstText);
    const auto last = lastText.empty() ? std::optional<std::uint64_t>(UINT64_MAX) : pageDecimal(lastText);
    if (!first || !last || *last < *first) return PageRangeKind::Whole;
    if (*first >= size) return PageRangeKind::Unsatisfiable;
    range.first = *first;
    range.last = std::min(*last, size - 1);
    return PageRangeKind::Part;
}

HttpAnswer pageError(int status, std::string_view statusText, std::optional<std::string_view> body = std::nullopt,
                     std::string_view extraHeaders = {}) {
    HttpAnswer answer;
    answer.status = status;
    answer.head = SimpleLocalWebServer::errorResponseData(statusText, body, extraHeaders);
    return answer;
}

/// The target's path: the query cut off, escapes decoded (kept as they are when malformed),
/// "/" read as "/index.html" and the leading slashes dropped.
std::string pagePathOf(std::string_view target) {
    const std::string_view path = target.substr(0, target.find('?'));
    const common::String decoded = common::PercentEncoding::decodeStrict(common::String::fromUtf8(path));
    std::string result = decoded.isNull() ? std::string(path) : decoded.toUtf8();
    if (result == "/") result = "/index.html";
    const auto firstKept = result.find_first_not_of('/');
    return firstKept == std::string::npos ? std::string() : result.substr(firstKept);
}

bool pageHasControlCharacter(std::string_view path) {
    for (char c : path) {
        if ((c >= 0 && c < 0x20) || c == 0x7f || c == '\\') return true;
    }
    return false;
}

std::string pageHead(int status, std::string_view statusText, const std::string& type, std::uint64_t length,
                     std::string_view extra) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + std::string(statusText) + "\r\n";
    head += "Content-Type: " + type + "\r\n";
    head += "Content-Length: " + std::to_string(length) + "\r\n";
    head += "Accept-Ranges: bytes\r\n";
    head += extra;
    head += "Cache-Control: no-cache\r\nConnection: close\r\n\r\n";
    return head;
}

/// The answer for a file that exists at the canonical path inside the folder.
HttpAnswer pageFileAnswer(const std::string& file, const PageRequestHead& head) {
    // Not blocking on a named pipe; links were resolved already.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = fd < 0 ? errno : (S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
        if (fd >= 0) ::close(fd);
        HttpAnswer answer = pageError(500, "500 Internal Server Error");
        answer.logLine = "Error reading " + file + ": " + std::strerror(error);
        return answer;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    PageByteRange range{0, size == 0 ? 0 : size - 1};
    const PageRangeKind kind = head.range ? pageRangeOf(*head.range, size, range) : PageRangeKind::Whole;
    if (kind == PageRangeKind::Unsatisfiable) {
        ::close(fd);
        return pageError(416, "416 Range Not Satisfiable", std::nullopt,
                         "Content-Range: bytes */" + std::to_string(size) + "\r\n");
    }
    HttpAnswer answer;
    answer.file = fd;
    const std::string type = SimpleLocalWebServer::mimeType(common::String::fromUtf8(file)).toUtf8();
    if (kind == PageRangeKind::Part) {
        answer.status = 206;
        answer.offset = static_cast<off_t>(range.first);
        answer.length = range.last - range.first + 1;
        answer.head = pageHead(206, "Partial Content", type, answer.length,
                               "Content-Range: bytes " + std::to_string(range.first) + "-" +
                                   std::to_string(range.last) + "/" + std::to_string(size) + "\r\n");
    } else {
        answer.status = 200;
        answer.length = size;
        answer.head = pageHead(200, "OK", type, size, {});
    }
    return answer;
}

/// The canonical path of the name inside the folder; none, with the answer, otherwise.
std::optional<std::string> pageCanonicalFile(const fs::path& assetsPath, const std::string& name, HttpAnswer& refusal) {
    char rootBuffer[PATH_MAX];
    char fileBuffer[PATH_MAX];
    const std::string joined = assetsPath.string() + "/" + name;
    if (!realpath(assetsPath.c_str(), rootBuffer) || !realpath(joined.c_str(), fileBuffer)) {
        refusal = pageError(404, "404 Not Found", "File not found: " + name);
        refusal.logLine = "404: " + name;
        return std::nullopt;
    }
    const std::string root(rootBuffer);
    std::string file(fileBuffer);
    // Links are followed: what they lead to must lie inside the folder as well.
    if (file.size() <= root.size() || file.compare(0, root.size(), root) != 0 ||
        (root != "/" && file[root.size()] != '/')) {
        refusal = pageError(403, "403 Forbidden");
        refusal.logLine = "403: " + name + " leads outside the assets folder";
        return std::nullopt;
    }
    return file;
}

}  // namespace

std::string SimpleLocalWebServer::errorResponseData(std::string_view status, std::optional<std::string_view> body,
                                                    std::string_view extraHeaders) {
    const std::string_view text = body.value_or(status);
    std::string response = "HTTP/1.1 " + std::string(status) + "\r\n";
    response += "Content-Type: text/plain\r\n";
    response += "Content-Length: " + std::to_string(text.size()) + "\r\n";
    response += extraHeaders;
    response += "Connection: close\r\n\r\n";
    response += text;
    return response;
}

namespace {

/// The answer to a well-formed GET or HEAD of the folder's files, the body included.
HttpAnswer pageAnswerFor(const PageRequestHead& head, const fs::path& assetsPath, std::uint16_t port) {
    if (!head.host || head.duplicateHost) return pageError(400, "400 Bad Request");
    // Pages of other sites that reach the port through a name of their own (DNS rebinding)
    // send their own host name.
    if (!pageHostAllowed(*head.host, port)) return pageError(403, "403 Forbidden");
    if (head.target.empty() || head.target.front() != '/') return pageError(400, "400 Bad Request");
    const std::string name = pagePathOf(head.target);
    // Before the file is looked for: a missing file answers as a present one does.
    if (pageFromOtherSite(head)) {
        HttpAnswer refusal = pageError(403, "403 Forbidden");
        refusal.logLine = "403: " + name + " asked by a page of another site";
        return refusal;
    }
    if (name.find("..") != std::string::npos) return pageError(403, "403 Forbidden");
    if (name.empty() || pageHasControlCharacter(name) || !common::ContainedPath::isInside(common::String::fromUtf8(name))) {
        return pageError(400, "400 Bad Request");
    }
    HttpAnswer refusal;
    const std::optional<std::string> file = pageCanonicalFile(assetsPath, name, refusal);
    if (!file) return refusal;
    return pageFileAnswer(*file, head);
}

}  // namespace

HttpAnswer SimpleLocalWebServer::handleHTTPRequest(std::string_view request, const fs::path& assetsPath,
                                                   std::uint16_t port) {
    const std::optional<PageRequestHead> head = parsePageRequestHead(request);
    if (!head) return pageError(400, "400 Bad Request");
    if (head->method != "GET" && head->method != "HEAD") {
        return pageError(405, "405 Method Not Allowed", std::nullopt, "Allow: GET, HEAD\r\n");
    }
    HttpAnswer answer = pageAnswerFor(*head, assetsPath, port);
    if (head->method == "HEAD") {
        // The GET's head, its length included, and nothing after it.
        if (answer.file >= 0) ::close(answer.file);
        answer.file = -1;
        answer.length = 0;
        answer.head.resize(answer.head.find("\r\n\r\n") + 4);
    }
    return answer;
}

common::String SimpleLocalWebServer::mimeType(const common::String& path) {
    const int slash = path.lastIndexOf(u'/');
    const common::String name = slash >= 0 ? path.substring(slash + 1) : path;
    const int dot = name.lastIndexOf(u'.');
    const common::String extension = dot >= 0 ? name.substring(dot + 1).toLowerCase() : common::String(u"");
    static const std::pair<std::u16string_view, std::u16string_view> types[] = {
        {u"html", u"text/html; charset=utf-8"}, {u"htm", u"text/html; charset=utf-8"},
        {u"css", u"text/css"}, {u"js", u"application/javascript"}, {u"json", u"application/json"},
        {u"png", u"image/png"}, {u"jpg", u"image/jpeg"}, {u"jpeg", u"image/jpeg"}, {u"gif", u"image/gif"},
        {u"svg", u"image/svg+xml"}, {u"mp4", u"video/mp4"}, {u"mp3", u"audio/mpeg"}, {u"wav", u"audio/wav"},
        {u"webp", u"image/webp"}, {u"ico", u"image/x-icon"}, {u"xml", u"application/xml"},
        {u"txt", u"text/plain"}, {u"ttf", u"font/ttf"}, {u"otf", u"font/otf"}, {u"woff", u"font/woff"},
        {u"woff2", u"font/woff2"}, {u"eot", u"application/vnd.ms-fontobject"},
    };
    for (const auto& [ext, type] : types) {
        if (extension == ext) return common::String(std::u16string(type));
    }
    return u"application/octet-stream";
}

}  // namespace app
