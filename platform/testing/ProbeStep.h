#pragma once

#include <string>
#include <vector>

namespace platform::testing {

/// One step of a probe run, read from the command line.
struct ProbeStep {
    enum class Kind {
        LOAD,        ///< text: HTML file, extra: base URL; waits until the page has loaded
        OPEN,        ///< text: an address the engine loads itself (a page of a loopback server); waits as LOAD
        FOLLOW,      ///< text: a CSS selector; the element's click() runs and the page its navigation asks for loads
        EVAL,        ///< text: a script; its result is written
        CLICK,       ///< text: a CSS selector; the element's click() runs
        TAP,         ///< text: a CSS selector; pointer, mouse and click events at its centre
        HOVER,       ///< text: a CSS selector; the pointer enters the element
        LEAVE,       ///< text: a CSS selector; the pointer leaves the element
        WAIT,        ///< text: a script condition, polled until it holds
        NAVIGATIONS, ///< text: a count; waits until the page made that many navigations
        IDLE,        ///< text: milliseconds during which events are processed
        SNAPSHOT,    ///< text: a PNG file; the visible part of the page is saved there
    };

    Kind kind;
    std::string text;
    std::string extra;
};

/// The settings and steps of one probe run.
struct ProbeOptions {
    int width = 400;
    int height = 700;
    int waitTimeoutMs = 10000;  ///< bound of every waiting step
    int deadlineMs = 90000;     ///< bound of the whole run
    std::vector<std::string> handlers;  ///< script-message handlers to register
    /// The script world the steps' scripts run in ("" for the page's own): an isolated world
    /// sees the page's elements, not its script's names, and is free of the page's policy on
    /// scripts, so that a page that forbids all script can be driven.
    std::string world;
    std::vector<ProbeStep> steps;

    /// Reads the command line; on a mistake, returns false and sets the message.
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
};

} // namespace platform::testing
