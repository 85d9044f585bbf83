#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace app {

/// The loopback page server from which web panes load the assets that generated pages refer
/// to. It listens on 127.0.0.1 only, on the preferred port or, when that is taken, the next
/// free one of the following 98; it answers GET and HEAD, only for requests whose Host is the
/// loopback address (or "localhost") with its port, and only with regular files whose
/// canonical path lies inside the assets folder. It runs on a thread of its own.
///
/// Notifications on the default centre: didStartNotification (user info "port", an integer)
/// and didFailNotification from the server's thread, didStopNotification from the thread that
/// called stop. Observers that touch screens move to the main queue themselves.
///
/// start, stop and the destructor are called from one thread (the main thread); the address
/// and port may be read from any thread.
class SimpleLocalWebServer {
public:
    static const common::String didStartNotification;
    static const common::String didStopNotification;
    static const common::String didFailNotification;
    /// Ports tried above the preferred one when it is taken.
    static constexpr int ExtraPorts = 98;

    /// Opens nothing yet.
    SimpleLocalWebServer(common::String assetsPath, std::uint16_t port = 8080);
    /// Stops the server (its thread is joined) when it still runs.
    ~SimpleLocalWebServer();
    SimpleLocalWebServer(const SimpleLocalWebServer&) = delete;
    SimpleLocalWebServer& operator=(const SimpleLocalWebServer&) = delete;

    /// The address when the server already listens; otherwise starts it on its own thread
    /// (unless a start is under way) and answers none at once.
    std::optional<common::String> start();
    /// "http://127.0.0.1:" and the port in use, no path, while listening; else none.
    std::optional<common::String> getServerURL() const;
    std::optional<std::uint16_t> getActualPort() const;
    /// Stops listening and joins the server's thread, then posts didStopNotification (also
    /// when the server was not running).
    void stop();

    /// The content type of a file path by its extension.
    static common::String mimeType(const common::String& path);

private:
    struct Impl;
    std::shared_ptr<Impl> mImpl;
};

}  // namespace app
