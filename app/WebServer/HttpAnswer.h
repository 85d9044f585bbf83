#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <utility>

namespace app {

/// One response of the page server: the head (status line and header lines with the blank
/// line; an error's text follows in it), then, for a file, a range of the open file, and the
/// line the request leaves in the server's log. It owns the file and closes it.
struct HttpAnswer {
    int status = 0;
    std::string head;
    /// An open regular file whose bytes [offset, offset + length) follow the head; -1: none.
    int file = -1;
    off_t offset = 0;
    std::uint64_t length = 0;
    /// Empty when the request leaves no line.
    std::string logLine;

    HttpAnswer() = default;
    HttpAnswer(HttpAnswer&& other) noexcept { *this = std::move(other); }
    HttpAnswer& operator=(HttpAnswer&& other) noexcept {
        if (this != &other) {
            closeFile();
            status = other.status;
            head = std::move(other.head);
            file = std::exchange(other.file, -1);
            offset = other.offset;
            length = other.length;
            logLine = std::move(other.logLine);
        }
        return *this;
    }
    HttpAnswer(const HttpAnswer&) = delete;
    HttpAnswer& operator=(const HttpAnswer&) = delete;
    ~HttpAnswer() { closeFile(); }

private:
    void closeFile() {
        if (file >= 0) ::close(file);
        file = -1;
    }
};

}  // namespace app
