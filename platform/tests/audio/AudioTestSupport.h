#pragma once

// Audio files made by GStreamer itself for the player tests, and a main loop run until a
// condition holds (every wait bounded).

#include "platform/testing/MainContextLoop.h"

#include <glib.h>
#include <gst/gst.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace audiotest {

/// A folder of its own under the temporary folder, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-audio-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data())) path = buffer.data();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    std::filesystem::path path;
};

/// Writes `milliseconds` of a tone as a WAV file (10 ms buffers); false when GStreamer cannot.
inline bool writeTone(const std::filesystem::path& file, int milliseconds) {
    if (!gst_init_check(nullptr, nullptr, nullptr)) return false;
    const std::string description = "audiotestsrc wave=sine samplesperbuffer=441 num-buffers=" +
                                    std::to_string(milliseconds / 10) +
                                    " ! audio/x-raw,rate=44100,channels=1 ! wavenc ! filesink location=\"" +
                                    file.string() + "\"";
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    if (error) g_error_free(error);
    if (!pipeline) return false;
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message = gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND,
                                                     static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool done = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message) gst_message_unref(message);
    gst_object_unref(bus);
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    return done && std::filesystem::file_size(file) > 44;
}

using platform::testsupport::runLoopUntil;

/// Runs a program and gives its standard output, or nothing when it cannot be run.
inline std::string programOutput(const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    for (const auto& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    gchar* out = nullptr;
    gint status = 0;
    if (!g_spawn_sync(nullptr, arguments.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, nullptr,
                      &status, nullptr)) {
        return {};
    }
    std::string text = out ? out : "";
    g_free(out);
    return text;
}

}  // namespace audiotest
