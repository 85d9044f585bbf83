// Independent readings of the shared videos and pictures: ffprobe's counts, frames decoded by
// ffmpeg, tesseract's reading and jpeginfo's check. Each runs the tool and reads its answer.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace videoprobe {

inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

inline std::string output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

inline bool have(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

/// ffprobe's count of the decoded frames and its reading of the stream, "key=value" lines.
inline std::string videoStream(const std::filesystem::path& file) {
    return output("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                  "stream=codec_name,r_frame_rate,width,height,nb_read_frames -of default=nw=1 " +
                  shellQuoted(file.string()) + " 2>&1");
}

inline std::string field(const std::string& probe, const std::string& key) {
    std::smatch match;
    return std::regex_search(probe, match, std::regex("(^|\n)" + key + "=([^\n]*)")) ? match[2].str() : std::string();
}

/// The length of the stream of that kind ("a" or "v") in seconds; -1 when there is none.
inline double streamSeconds(const std::filesystem::path& file, const char* kind) {
    const std::string text = output("ffprobe -v error -select_streams " + std::string(kind) +
                                    ":0 -show_entries stream=duration -of default=nw=1:nk=1 " +
                                    shellQuoted(file.string()) + " 2>/dev/null");
    return text.empty() || text[0] < '0' || text[0] > '9' ? -1 : std::stod(text);
}

/// Each frame decoded and shrunk to width x height grey pixels, one string per frame.
inline std::vector<std::string> greyFrames(const std::filesystem::path& file, int width, int height) {
    const std::string bytes = output("ffmpeg -v error -nostdin -i " + shellQuoted(file.string()) + " -vf scale=" +
                                     std::to_string(width) + ":" + std::to_string(height) +
                                     ",format=gray -f rawvideo - 2>/dev/null");
    std::vector<std::string> frames;
    const std::size_t size = static_cast<std::size_t>(width) * height;
    for (std::size_t at = 0; at + size <= bytes.size(); at += size) frames.push_back(bytes.substr(at, size));
    return frames;
}

/// The frames at which the picture changes (the first frame counts as a change).
inline std::vector<std::size_t> changeFrames(const std::vector<std::string>& frames, int threshold = 12) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        bool changed = i == 0;
        for (std::size_t p = 0; !changed && p < frames[i].size(); ++p) {
            changed = std::abs(static_cast<unsigned char>(frames[i][p]) - static_cast<unsigned char>(frames[i - 1][p])) > threshold;
        }
        if (changed) starts.push_back(i);
    }
    return starts;
}

/// Frame n of the video written as a PNG picture.
inline bool frameAsPng(const std::filesystem::path& video, std::size_t n, const std::filesystem::path& png) {
    const std::string command = "ffmpeg -v error -nostdin -y -i " + shellQuoted(video.string()) +
                                " -vf " + shellQuoted("select=eq(n\\," + std::to_string(n) + ")") +
                                " -frames:v 1 " + shellQuoted(png.string()) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(png);
}

/// The red, green and blue of a 4 x 4 corner of a picture file (PNG or JPEG), averaged.
inline std::optional<std::array<int, 3>> cornerColour(const std::filesystem::path& picture) {
    const std::string bytes = output("ffmpeg -v error -nostdin -i " + shellQuoted(picture.string()) +
                                     " -vf crop=4:4:2:2,scale=1:1 -pix_fmt rgb24 -f rawvideo - 2>/dev/null");
    if (bytes.size() != 3) return std::nullopt;
    return std::array<int, 3>{static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1]),
                              static_cast<unsigned char>(bytes[2])};
}

/// tesseract's reading of the picture, lower case, every run of non-letters one blank.
inline std::string ocr(const std::filesystem::path& picture) {
    const std::string text = output("tesseract " + shellQuoted(picture.string()) + " stdout --psm 6 2>/dev/null");
    std::string words;
    for (char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (letter) {
            words += static_cast<char>(c | 0x20);
        } else if (!words.empty() && words.back() != ' ') {
            words += ' ';
        }
    }
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

/// jpeginfo's check of the file: true when it finds it a whole, readable JPEG.
inline bool jpegIsWhole(const std::filesystem::path& file) {
    const std::string answer = output("jpeginfo -c " + shellQuoted(file.string()) + " 2>&1");
    return answer.find(" OK") != std::string::npos && answer.find("ERROR") == std::string::npos &&
           answer.find("WARNING") == std::string::npos;
}

/// A tone of that length made by ffmpeg as an AAC clip in an MPEG-4 file.
inline bool makeClip(const std::filesystem::path& file, double seconds) {
    const std::string command = "ffmpeg -v error -nostdin -y -f lavfi -i sine=frequency=440:duration=" +
                                std::to_string(seconds) + " -c:a aac " + shellQuoted(file.string()) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

/// A picture of one colour made by ffmpeg as a JPEG.
inline bool makeColourPicture(const std::filesystem::path& file, const char* colour, int width, int height) {
    const std::string command = "ffmpeg -v error -nostdin -y -f lavfi -i color=" + std::string(colour) + ":s=" +
                                std::to_string(width) + "x" + std::to_string(height) + " -frames:v 1 -f image2 " +
                                shellQuoted(file.string()) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace videoprobe
