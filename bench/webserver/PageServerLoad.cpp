// Runs the page server on a folder for a load test (load-test.sh): prints "port N" once it
// listens, then serves until its standard input closes or its time is up.
//   kav_page_server_load FOLDER LOG_FOLDER [SECONDS [SERVING_THREADS]]
#include "WebServer/SimpleLocalWebServer.h"
#include "platform/core/NotificationObservation.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kav_page_server_load FOLDER LOG_FOLDER [SECONDS [SERVING_THREADS]]\n");
        return 2;
    }
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 600;
    std::mutex mutex;
    std::condition_variable ready;
    int port = 0;
    bool failed = false;
    auto& center = platform::NotificationCenter::defaultCenter();
    platform::NotificationObservation onStart(center, app::SimpleLocalWebServer::didStartNotification,
                                              [&](const platform::Notification& n) {
                                                  std::lock_guard lock(mutex);
                                                  port = static_cast<int>(*n.userInfo.at(u"port").integer());
                                                  ready.notify_all();
                                              });
    platform::NotificationObservation onFail(center, app::SimpleLocalWebServer::didFailNotification,
                                             [&](const platform::Notification&) {
                                                 std::lock_guard lock(mutex);
                                                 failed = true;
                                                 ready.notify_all();
                                             });
    app::SimpleLocalWebServer::Services services;
    services.logFolder = std::string(argv[2]);
    if (argc > 4) services.clientThreads = std::atoi(argv[4]);
    app::SimpleLocalWebServer server(common::String::fromUtf8(argv[1]), 1229, std::move(services));
    server.start();
    {
        std::unique_lock lock(mutex);
        ready.wait_for(lock, std::chrono::seconds(10), [&] { return port != 0 || failed; });
        if (port == 0) return 1;
    }
    std::printf("port %d\n", port);
    std::fflush(stdout);
    pollfd input{STDIN_FILENO, POLLIN, 0};
    poll(&input, 1, seconds * 1000);
    server.stop();
    return 0;
}
