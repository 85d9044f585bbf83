/*
 * Finds the clip that a link's file name refers to. The name is URL-decoded, looked up in the
 * cache and, on a miss, compared by base name with the clips in list order. A match is cached
 * under the full decoded name, so the same clip can have several keys, one for each path or
 * extension used in links.
 */
#include "common/media/AudioClips.h"

#include "common/text/AsciiChars.h"
#include "common/text/StringUtils.h"

#include <optional>
#include <string>

namespace common {

namespace {

// Decodes a run of "%xx" escapes starting at `index` into the bytes they stand for and moves
// `index` past the run; none when an escape is cut short or not hexadecimal.
std::optional<std::string> decodeEscapeRun(const String& text, int& index) {
    std::string bytes;
    while (index < text.length() && text[static_cast<std::size_t>(index)] == u'%') {
        // Both digits must lie inside the text: "%4" stops here, "%41" goes on.
        if (index + 2 >= text.length()) return std::nullopt;
        const int high = AsciiChars::hexDigitValue(text[static_cast<std::size_t>(index + 1)]);
        const int low = AsciiChars::hexDigitValue(text[static_cast<std::size_t>(index + 2)]);
        if (high < 0 || low < 0) return std::nullopt;
        // Bytes are gathered over the whole run because one character may need several: "%C3%A9"
        // is a single "é".
        bytes.push_back(static_cast<char>(high * 16 + low));
        index += 3;
    }
    return bytes;
}

bool baseNameMatches(const String& filename, const String& baseName) {
    const String candidate = StringUtils::filenameWithoutPathAndExt(filename);
    // The blank test keeps a clip without a name from matching an empty base name.
    return StringUtils::isNotBlank(candidate) && candidate.equalsIgnoreCase(baseName);
}

} // namespace

std::shared_ptr<AudioFileInfo> AudioClips::addAudioClip(const String& filename) {
    auto clip = std::make_shared<AudioFileInfo>();
    clip->setFilename(filename);
    add(clip);
    return clip;
}

std::shared_ptr<AudioFileInfo> AudioClips::getAudioClipForFilename(const String& name) {
    const String decoded = decodeUtf8Url(name);
    // A hit skips the list, so call clearCache after renaming or removing clips.
    if (auto hit = mAudioClipLookup.find(decoded); hit != mAudioClipLookup.end()) return hit->second;
    auto clip = findByBaseName(StringUtils::filenameWithoutPathAndExt(decoded));
    // Misses are not cached, so a clip added later can still be found.
    if (clip) mAudioClipLookup.emplace(decoded, clip);
    return clip;
}

std::shared_ptr<AudioFileInfo> AudioClips::findByBaseName(const String& baseName) const {
    for (const auto& clip : mItems) {
        if (baseNameMatches(clip->getFilename(), baseName) || baseNameMatches(clip->getObfuscatedFilename(), baseName)) {
            return clip;
        }
    }
    return nullptr;
}

String AudioClips::decodeUtf8Url(const String& text) {
    if (StringUtils::isBlank(text)) return String(u"");
    String decoded;
    decoded.reserve(text.size());
    int index = 0;
    while (index < text.length()) {
        const char16_t c = text[static_cast<std::size_t>(index)];
        if (c == u'%') {
            auto bytes = decodeEscapeRun(text, index);
            // One broken escape discards everything decoded so far, changed plus signs included.
            if (!bytes) return text;
            decoded += String::fromUtf8(*bytes);
            // The index already stands past the run.
            continue;
        }
        decoded += c == u'+' ? u' ' : c;
        ++index;
    }
    return decoded;
}

} // namespace common
