#pragma once

// The messages of GLib and the toolkit libraries over it that tell of their caller's fault, read
// from what a process printed: a test or benchmark that drives a program of ours fails on one
// printed by that program (ReaderProgram, PageProbeRun), as one in its own process does
// (platform/testing/GLibMessageWatch.h).
//
// Our code logs through common::Log and never calls g_warning or g_critical itself, so what GLib
// prints in our process is GLib's, GTK's or the engine's. A critical is an assertion about the
// arguments a function was given: in our process it tells of a caller's fault, ours or the
// engine's UI process's, and fails whatever its domain. A warning fails where its domain is one of
// the libraries our code calls and it tells of a misuse (a signal or property that does not exist,
// a widget drawn or finalized in a wrong state), not of the machine the test runs on (no session
// bus, no GL, an icon or theme missing): those few are listed by their words.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace testenv {

/// One message as GLib's default writer prints it: "(program:pid): Domain-LEVEL **: time: text",
/// or "** (program:pid): LEVEL **: time: text" without a domain.
struct GLibMessage {
    std::string program;
    std::string domain;
    std::string level;
    std::string text;
};

/// The message a printed line holds, or nothing for any other line.
inline std::optional<GLibMessage> parseGLibMessage(std::string_view line) {
    if (line.substr(0, 3) == "** ") line.remove_prefix(3);
    if (line.empty() || line.front() != '(') return std::nullopt;
    const auto colon = line.find(':');
    const auto closing = line.find("): ");
    if (colon == std::string_view::npos || closing == std::string_view::npos || colon > closing) return std::nullopt;
    GLibMessage message;
    message.program = std::string(line.substr(1, colon - 1));
    std::string_view rest = line.substr(closing + 3);
    const auto stars = rest.find(" **: ");
    if (stars == std::string_view::npos) return std::nullopt;
    const std::string_view label = rest.substr(0, stars);
    if (label.find(' ') != std::string_view::npos) return std::nullopt;
    const auto dash = label.rfind('-');
    message.level = std::string(dash == std::string_view::npos ? label : label.substr(dash + 1));
    message.domain = dash == std::string_view::npos ? std::string() : std::string(label.substr(0, dash));
    message.text = std::string(rest.substr(stars + 5));
    return message;
}

/// Whether the message tells of its caller's fault (see above).
inline bool isCallersFault(const GLibMessage& message) {
    if (message.level == "CRITICAL" || message.level == "ERROR") return true;
    if (message.level != "WARNING") return false;
    static constexpr std::array<std::string_view, 8> libraries = {"GLib", "GLib-GObject", "GLib-GIO", "Gtk",
                                                                   "Gdk", "Gsk", "Pango", "Adwaita"};
    bool ours = false;
    for (std::string_view library : libraries) ours = ours || message.domain == library;
    if (!ours) return false;
    // The machine's, not the caller's.
    static constexpr std::array<std::string_view, 3> machines = {
        "Unable to acquire session bus", "Could not load a pixbuf from icon theme", "Failed to load icon"};
    for (std::string_view machine : machines) {
        if (message.text.find(machine) != std::string::npos) return false;
    }
    return true;
}

/// The lines of `output` that `program` printed for a caller's fault, one a line.
inline std::vector<std::string> callersFaults(std::string_view output, std::string_view program) {
    std::vector<std::string> faults;
    while (!output.empty()) {
        const auto end = output.find('\n');
        const std::string_view line = output.substr(0, end);
        if (auto message = parseGLibMessage(line); message && message->program == program && isCallersFault(*message)) {
            faults.emplace_back(line);
        }
        if (end == std::string_view::npos) break;
        output.remove_prefix(end + 1);
    }
    return faults;
}

}  // namespace testenv
