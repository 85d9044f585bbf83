#include "platform/testing/ProbeStep.h"

#include <charconv>
#include <map>

namespace platform::testing {

namespace {

bool readNumber(const std::string& text, int& out) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        return false;
    }
    out = value;
    return true;
}

bool readSize(const std::string& text, int& width, int& height) {
    auto x = text.find('x');
    return x != std::string::npos && readNumber(text.substr(0, x), width) &&
           readNumber(text.substr(x + 1), height) && width > 0 && height > 0;
}

const std::map<std::string, ProbeStep::Kind>& stepOptions() {
    static const std::map<std::string, ProbeStep::Kind> options = {
        {"--eval", ProbeStep::Kind::EVAL},   {"--click", ProbeStep::Kind::CLICK},
        {"--tap", ProbeStep::Kind::TAP},     {"--hover", ProbeStep::Kind::HOVER},
        {"--leave", ProbeStep::Kind::LEAVE}, {"--wait", ProbeStep::Kind::WAIT},
        {"--navigations", ProbeStep::Kind::NAVIGATIONS}, {"--idle", ProbeStep::Kind::IDLE},
        {"--snapshot", ProbeStep::Kind::SNAPSHOT}, {"--open", ProbeStep::Kind::OPEN},
        {"--follow", ProbeStep::Kind::FOLLOW},
    };
    return options;
}

} // namespace

bool ProbeOptions::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        int needed = option == "--load" ? 2 : 1;
        if (i + needed >= argc) {
            error = "missing value after " + option;
            return false;
        }
        std::string value = argv[i + 1];
        bool ok = true;
        if (option == "--load") {
            steps.push_back({ProbeStep::Kind::LOAD, value, argv[i + 2]});
        } else if (option == "--size") {
            ok = readSize(value, width, height);
        } else if (option == "--timeout") {
            ok = readNumber(value, waitTimeoutMs) && waitTimeoutMs > 0;
        } else if (option == "--deadline") {
            ok = readNumber(value, deadlineMs) && deadlineMs > 0;
        } else if (option == "--world") {
            world = value;
        } else if (option == "--handler") {
            handlers.push_back(value);
        } else if (auto found = stepOptions().find(option); found != stepOptions().end()) {
            int number = 0;
            bool numeric = found->second == ProbeStep::Kind::NAVIGATIONS || found->second == ProbeStep::Kind::IDLE;
            ok = !numeric || readNumber(value, number);
            steps.push_back({found->second, value, ""});
        } else {
            error = "unknown option " + option;
            return false;
        }
        if (!ok) {
            error = "bad value for " + option + ": " + value;
            return false;
        }
        i += needed;
    }
    if (steps.empty() || (steps.front().kind != ProbeStep::Kind::LOAD && steps.front().kind != ProbeStep::Kind::OPEN)) {
        error = "the first step must be --load or --open";
        return false;
    }
    return true;
}

const char* ProbeOptions::usage() {
    return "usage: kav_page_probe [--size WxH] [--timeout MS] [--deadline MS] [--world NAME] [--handler NAME]...\n"
           "         --load FILE BASE_URL [step]... [--load FILE BASE_URL [step]...]...\n"
           "steps: --eval JS | --click SELECTOR | --tap SELECTOR | --hover SELECTOR | --leave SELECTOR\n"
           "       --wait JS_CONDITION | --navigations COUNT | --idle MS | --snapshot PNG_FILE\n"
           "       --open URL | --follow SELECTOR (the engine loads the address, or the page the click asks for)\n"
           "Writes one JSON object per line: load, navigation, console, message, result, snapshot, error, done.\n"
           "Exit status: 0 done, 1 usage, 2 timeout or failed step, 3 web process ended.\n";
}

} // namespace platform::testing
