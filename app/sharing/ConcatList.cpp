/*
 * Turns timed pictures into concat demuxer lines and reads such lines back, keeping no state
 * between calls. Writing clamps each duration, prints it as seconds and quotes the name; a single
 * unusable name refuses the whole list. Reading goes line by line, separates keyword from
 * argument, and carries the latest name forward until a duration line uses it. A line it cannot
 * use is set aside and the reading goes on.
 */
#include "sharing/ConcatList.h"

#include "sharing/MediaTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

constexpr std::string_view kFileKeyword = "file";
constexpr std::string_view kDurationKeyword = "duration";

bool concatSpace(char c) { return c == ' ' || c == '\t'; }

// Carriage returns go too, so lines ended by CR LF read like those ended by LF alone.
std::string_view concatTrimmed(std::string_view text) {
    while (!text.empty() && (concatSpace(text.front()) || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (concatSpace(text.back()) || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

/// The rest of the line after the keyword and at least one blank; none for another keyword.
std::optional<std::string_view> concatArgument(std::string_view line, std::string_view keyword) {
    // A line no longer than the keyword is refused first, which keeps the index on the next line
    // in range.
    if (line.size() <= keyword.size() || line.substr(0, keyword.size()) != keyword) return std::nullopt;
    // Without this blank, "files x" would pass as the keyword "file".
    if (!concatSpace(line[keyword.size()])) return std::nullopt;
    return concatTrimmed(line.substr(keyword.size()));
}

}  // namespace

std::string ConcatList::quoted(const std::string& name) {
    std::string text = "'";
    for (char c : name) {
        if (c == '\'') {
            // A quote cannot be escaped inside single quotes, so the text closes them, adds an
            // escaped quote and opens them again: it's becomes 'it'\''s'.
            text += "'\\''";
        } else {
            text += c;
        }
    }
    return text + "'";
}

std::optional<std::string> ConcatList::write(const std::vector<ListedPicture>& pictures) {
    std::string text;
    for (const auto& picture : pictures) {
        const std::string name = picture.picture.string();
        // The explicit length 3 keeps the NUL in the searched set; a plain literal would end
        // before it.
        if (name.empty() || name.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos) return std::nullopt;
        const std::int64_t ms = std::clamp<std::int64_t>(picture.durationMs, 0, MaxDurationMs);
        char seconds[32];
        // The padding to three digits carries the value: 2050 ms gives "2.050", while an unpadded
        // "2.50" would read as two and a half seconds.
        std::snprintf(seconds, sizeof seconds, "%lld.%03lld", static_cast<long long>(ms / 1000),
                      static_cast<long long>(ms % 1000));
        text += "file " + quoted(name) + "\nduration " + seconds + "\n";
    }
    // No duration follows this repeated name, so reading the text back adds no extra picture. An
    // empty list gives empty text, not a refusal.
    if (!pictures.empty()) text += "file " + quoted(pictures.back().picture.string()) + "\n";
    return text;
}

std::optional<std::string> ConcatList::unquoted(std::string_view token) {
    // As ffmpeg's token reader: quotes hold text as it is, a backslash outside them takes the
    // next character as it is, and the name ends at the first blank outside quotes.
    std::string name;
    std::size_t i = 0;
    while (i < token.size() && !concatSpace(token[i])) {
        const char c = token[i++];
        if (c == '\'') {
            const std::size_t close = token.find('\'', i);
            if (close == std::string_view::npos) return std::nullopt;
            // Pieces are joined until a blank outside quotes, so 'it'\''s' comes back as it, a
            // quote and s in one name.
            name.append(token.substr(i, close - i));
            i = close + 1;
        } else if (c == '\\') {
            if (i == token.size()) return std::nullopt;
            name += token[i++];
        } else {
            name += c;
        }
    }
    // Text after the name refuses the token: 'a b' is one name, but a b without quotes is none.
    if (!concatTrimmed(token.substr(i)).empty()) return std::nullopt;
    if (name.empty() || name.find('\0') != std::string::npos) return std::nullopt;
    return name;
}

std::int64_t ConcatList::durationMs(std::string_view text) {
    // Read as the media time of the seconds text, at its time scale, then in whole milliseconds.
    const MediaTime time = MediaTime::fromSecondsText(text);
    const std::int64_t ms = static_cast<std::int64_t>(std::llround(static_cast<double>(time.value) * 1000 / time.timescale));
    return std::clamp<std::int64_t>(ms, 0, MaxDurationMs);
}

ConcatList::Reading ConcatList::read(std::string_view text) {
    Reading reading;
    std::optional<std::string> current;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // The rest is advanced before any continue, so the loop always ends; a last line without a
        // line feed is still read.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::string_view line = concatTrimmed(raw);
        if (line.empty() || line.front() == '#' || line == "ffconcat version 1.0") continue;
        if (const auto name = concatArgument(line, kFileKeyword)) {
            if (auto value = unquoted(*name)) {
                current = std::move(value);
                continue;
            }
        } else if (const auto duration = concatArgument(line, kDurationKeyword)) {
            if (current) {
                // The name is copied and stays current, so two duration lines after one file line
                // give two entries of the same picture.
                reading.pictures.push_back({*current, durationMs(*duration)});
                continue;
            }
        }
        reading.skipped.emplace_back(raw);
    }
    return reading;
}

}  // namespace app
