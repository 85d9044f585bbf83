/*
 * Collects pictures with their durations and writes them as the text lines that ffmpeg's concat
 * demuxer reads.
 */
#include "common/media/MediaImages.h"

#include "common/media/MediaNumberFormat.h"
#include "common/text/Exceptions.h"

#include <memory>

namespace common {

void MediaImages::add(const String& filename, std::int32_t durationMs) {
    ObjectList<MediaImage>::add(std::make_shared<MediaImage>(filename, durationMs));
}

String MediaImages::quoteForConcatList(const String& filename) {
    if (filename.isNull()) throw InvalidArgumentException("a concat list needs a file name for every picture");
    String quoted(u"'");
    for (char16_t c : filename) {
        if (c < 0x20 || c == 0x7F) {
            throw InvalidArgumentException("a picture's file name holds a control character: " + filename.toUtf8());
        }
        if (c == u'\'') {
            // Nothing can be escaped inside single quotes, so this closes the quote, adds an
            // escaped one and opens the quote again.
            quoted += u"'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += u'\'';
    return quoted;
}

StringList MediaImages::getImageListForConcatMuxer() const {
    StringList lines;
    for (const auto& image : mItems) {
        lines.push_back(u"file " + quoteForConcatList(image->getImageFilename()));
        // 2500 ms becomes "duration 2.5"; 125 ms is an exact tie at two decimals and becomes
        // "duration .12".
        const float seconds = static_cast<float>(image->getDuration()) / 1000.0f;
        lines.push_back(u"duration " + MediaNumberFormat::optionalDecimals(static_cast<double>(seconds), 2));
    }
    // The demuxer needs the last file named once more for the duration before it to take effect.
    if (!mItems.empty()) lines.push_back(u"file " + quoteForConcatList(mItems.back()->getImageFilename()));
    return lines;
}

} // namespace common
