// A timing list written back as timing-file lines or as an EPUB media overlay.
#include "rizezivor/library/Timings.h"

#include "common/writer/epub/EpubSmil.h"

namespace rizezivor {

using common::String;

String Timings::formatAsSeconds(std::int32_t milliseconds) { return common::EpubSmil::formatAsSeconds(milliseconds); }

common::StringList Timings::getLinesForTimingFile() const {
    common::StringList lines;
    lines.reserve(static_cast<std::size_t>(size()));
    for (const auto& timing : *this) {
        lines.push_back(formatAsSeconds(timing->getStart()) + u"\t" + formatAsSeconds(timing->getEnd()) + u"\t" +
                        timing->getLabel());
    }
    return lines;
}

common::EpubSmil Timings::getEpubSmil(const String& textFilename, const String& audioFilename) const {
    common::EpubSmil smil;
    smil.setTextFilename(textFilename);
    for (const auto& timing : *this) {
        smil.addItem(textFilename + u"#" + timing->getLabel(), audioFilename, timing->getStart(), timing->getEnd());
    }
    return smil;
}

} // namespace rizezivor
