/*
 * Runs the external programs and turns their answers into values: plain output, a length in
 * seconds, or the letter that selects the joining method. Each result passes through checkCmdError
 * before its output is read, so callers never see the text of a failed run. parseVersion tries the
 * version number first and asks for the filter list only when findVersion gets nothing out of the
 * text.
 */
#include "reelwright/src/ffmpeg/Tool.h"

#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/Numbers.h"
#include "reelwright/src/helper/RunStop.h"
#include "reelwright/src/os/ProcessRunner.h"

#include <cstdlib>
#include <string>

namespace reelwright::ffmpeg {

using common::String;

namespace {

// Accepts ASCII digits only, which is what strtol in compareVersion can read.
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

/// Digits from `at`; returns the index after them.
int skipDigits(const String& text, int at) {
    // An unchanged index means there was no digit; findVersion relies on that to reject a
    // candidate.
    while (at < text.length() && isDigit(text[at])) {
        ++at;
    }
    return at;
}

} // namespace

void Tool::checkCmdError(const osutil::ProcessResult& result) {
    if (!result.succeeded()) {
        helper::stop(result.error + u": " + result.output);
    }
}

String Tool::ffmpeg(const Arguments& arguments) {
    osutil::ProcessResult result = mRunner.run(u"ffmpeg", arguments);
    checkCmdError(result);
    return result.output;
}

double Tool::videoLength(const String& path) {
    mConsole.line(u"File: " + path);
    // Counted before the run, so a failed probe counts too.
    ++mProbes;
    osutil::ProcessResult result = mRunner.run(u"ffprobe", Commands::probeLength(path));
    checkCmdError(result);
    return helper::parseSeconds(result.output);
}

// Tries each "version " in turn until digits, a point and digits follow. "version 4.2.7-1" gives
// "4.2.7", "version 5.1." gives "5.1", and "version n4.4" is passed over because a letter comes
// first.
String Tool::findVersion(const String& output) {
    for (int at = output.indexOf(u"version "); at >= 0; at = output.indexOf(u"version ", at + 1)) {
        // 8 is the length of "version " with its space.
        int start = at + 8;
        int major = skipDigits(output, start);
        if (major == start || major >= output.length() || output[major] != u'.') {
            continue;
        }
        int minor = skipDigits(output, major + 1);
        if (minor == major + 1) {
            continue;
        }
        int end = minor;
        if (minor < output.length() && output[minor] == u'.') {
            int patch = skipDigits(output, minor + 1);
            if (patch > minor + 1) {
                end = patch;
            }
        }
        return output.substring(start, end);
    }
    return String();
}

// Compares numbers, not text, so "4.10" counts as later than 4.3. For "4.2.7" strtol stops at the
// second point and reads minor 2, giving "F". Without a point the minor is 0.
String Tool::compareVersion(const String& version) {
    std::string text = version.toUtf8();
    std::size_t point = text.find('.');
    long major = std::strtol(text.substr(0, point).c_str(), nullptr, 10);
    long minor = point == std::string::npos ? 0 : std::strtol(text.c_str() + point + 1, nullptr, 10);
    return major > 4 || (major == 4 && minor >= 3) ? String(u"X") : String(u"F");
}

// The spaces on both sides keep longer names such as xfade_opencl from matching.
bool Tool::listsXfade(const String& output) {
    // Each filter line: flags, the name, the pads and the description, separated by spaces.
    return output.contains(u" xfade ");
}

String Tool::parseVersion() {
    osutil::ProcessResult result = mRunner.run(u"ffmpeg", Commands::version(), true);
    checkCmdError(result);
    String version = findVersion(result.output);
    if (!version.isNull()) {
        mConsole.line(u"Version is " + version);
        return compareVersion(version);
    }
    osutil::ProcessResult filters = mRunner.run(u"ffmpeg", Commands::filters(), true);
    checkCmdError(filters);
    bool xfade = listsXfade(filters.output);
    mConsole.line(xfade ? u"Version has no number; its filters include xfade"
                        : u"Version has no number; its filters do not include xfade");
    return xfade ? String(u"X") : String(u"F");
}

} // namespace reelwright::ffmpeg
