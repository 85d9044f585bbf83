// Feeds arbitrary bytes to the page server's answer to one request head: as the whole head, as
// a request target, or as a target with a Range header. Beside the assets folder lie decoy
// files (one in a folder whose name starts like the assets folder's, reached through links
// inside it): no answer may ever send them. Every answer is framed: one status line of a known
// status, a head ended by one blank line, a length that matches what follows, and a range that
// lies inside its file.
#include "WebServer/SimpleLocalWebServer.h"

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

namespace {

namespace fs = std::filesystem;

void requirePage(bool condition) {
    if (!condition) std::abort();
}

struct PageFuzzFolder {
    fs::path assets;
    std::set<std::pair<dev_t, ino_t>> decoys;
};

const PageFuzzFolder& pageFuzzFolder() {
    static const PageFuzzFolder folder = [] {
        const fs::path root = fs::temp_directory_path() / "kav-fuzz-pages";
        PageFuzzFolder made{root / "assets", {}};
        fs::create_directories(made.assets / "css");
        fs::create_directories(root / "assets2");
        std::ofstream(made.assets / "index.html") << "<p>home</p>";
        std::ofstream(made.assets / "css" / "app.css") << "body{}";
        std::ofstream(made.assets / "a b.mp3") << std::string(5000, 'm');
        std::ofstream(root / "decoy.txt") << "decoy";
        std::ofstream(root / "assets2" / "decoy.txt") << "decoy";
        std::error_code ignored;
        fs::create_symlink(root / "decoy.txt", made.assets / "out.txt", ignored);
        fs::create_symlink(root / "assets2", made.assets / "sibling", ignored);
        fs::create_symlink("css/app.css", made.assets / "in.css", ignored);
        for (const fs::path& decoy : {root / "decoy.txt", root / "assets2" / "decoy.txt"}) {
            struct stat info {};
            stat(decoy.c_str(), &info);
            made.decoys.insert({info.st_dev, info.st_ino});
        }
        return made;
    }();
    return folder;
}

std::uint64_t pageHeaderNumber(const std::string& head, const std::string& name) {
    const auto at = head.find("\r\n" + name + ": ");
    requirePage(at != std::string::npos);
    return std::strtoull(head.c_str() + at + name.size() + 4, nullptr, 10);
}

void checkPageAnswer(const app::HttpAnswer& answer, bool isHead) {
    const std::string& head = answer.head;
    requirePage(head.rfind("HTTP/1.1 ", 0) == 0);
    const int status = std::atoi(head.c_str() + 9);
    static const std::set<int> known = {200, 206, 400, 403, 404, 405, 416, 500};
    requirePage(known.count(status) == 1);
    const auto end = head.find("\r\n\r\n");
    requirePage(end != std::string::npos);
    const std::uint64_t length = pageHeaderNumber(head, "Content-Length");
    if (answer.file < 0) {
        // Error texts travel in the head; a HEAD answer has nothing after its blank line (a
        // head too malformed to be read as HEAD gets its text).
        requirePage(head.size() == end + 4 + length || (isHead && head.size() == end + 4));
        requirePage((status != 200 && status != 206) || isHead);
        return;
    }
    requirePage(status == 200 || status == 206);
    requirePage(head.size() == end + 4 && answer.length == length);
    struct stat info {};
    requirePage(fstat(answer.file, &info) == 0 && S_ISREG(info.st_mode));
    requirePage(pageFuzzFolder().decoys.count({info.st_dev, info.st_ino}) == 0);
    requirePage(static_cast<std::uint64_t>(answer.offset) + answer.length <= static_cast<std::uint64_t>(info.st_size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string request;
    switch (data[0] % 3) {
    case 0: request = bytes; break;
    case 1: request = "GET " + bytes + " HTTP/1.1\r\nHost: 127.0.0.1:1229\r\n\r\n"; break;
    default: {
        const auto split = bytes.find(' ');
        request = "GET " + bytes.substr(0, split) + " HTTP/1.1\r\nHost: localhost:1229\r\nRange: " +
                  (split == std::string::npos ? std::string() : bytes.substr(split + 1)) + "\r\n\r\n";
    }
    }
    const app::HttpAnswer answer = app::SimpleLocalWebServer::handleHTTPRequest(request, pageFuzzFolder().assets, 1229);
    checkPageAnswer(answer, request.rfind("HEAD ", 0) == 0);
    return 0;
}
