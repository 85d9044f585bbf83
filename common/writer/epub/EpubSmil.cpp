/*
 * Collects the clips of an overlay and writes them as SMIL lines in list order, one par element
 * per clip inside a single seq. File names pass through escaped and millisecond times through
 * formatAsSeconds on their way into the attributes.
 */
#include "common/writer/epub/EpubSmil.h"

#include "common/text/StringUtils.h"

#include <charconv>

namespace common {

namespace {

// Values are escaped so that a file name holding "&" or a quote keeps the overlay well-formed.
String escaped(const String& text) { return StringUtils::encodeForXml(StringUtils::nullToEmpty(text)); }

} // namespace

// The list and the caller share the item, so a change made through the returned pointer shows in
// lines generated later.
std::shared_ptr<EpubSmilItem> EpubSmil::addItem(const String& textSource, const String& audioSource,
                                                int32_t clipBegin, int32_t clipEnd) {
    auto item = std::make_shared<EpubSmilItem>();
    item->setTextSource(textSource);
    item->setAudioSource(audioSource);
    item->setClipBegin(clipBegin);
    item->setClipEnd(clipEnd);
    mSmilItems.add(item);
    return item;
}

StringList EpubSmil::getSmilFileLines() const {
    StringList lines;
    lines.emplace_back(u"<smil xmlns=\"http://www.w3.org/ns/SMIL\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
                       u"version=\"3.0\">");
    lines.emplace_back(u" <body>");
    lines.push_back(u"  <seq epub:textref=\"" + escaped(mTextFilename) + u"\" epub:type=\"bodymatter chapter\">");
    // Six lines frame the clips: two clips give eight lines, none gives just the frame.
    for (const auto& item : mSmilItems) {
        lines.push_back(u"    <par><text src=\"" + escaped(item->getTextSource()) + u"\"/><audio clipBegin=\"" +
                        formatAsSeconds(item->getClipBegin()) + u"\" clipEnd=\"" +
                        formatAsSeconds(item->getClipEnd()) + u"\" src=\"" + escaped(item->getAudioSource()) +
                        u"\"/></par>");
    }
    lines.emplace_back(u"  </seq>");
    lines.emplace_back(u" </body>");
    lines.emplace_back(u"</smil>");
    return lines;
}

String EpubSmil::formatAsSeconds(int32_t milliseconds) {
    // Whole seconds stay in integers: 12000 gives 12, while 12345 goes on to give 12.345.
    if (milliseconds % 1000 == 0) return String::number(milliseconds / 1000);
    // Shortest text that reads back as the same double, as the clip times are written.
    double seconds = milliseconds / 1000.0;
    // The longest result, -2147483.648, has 12 characters, so the buffer always suffices.
    char buffer[32];
    // to_chars ignores the locale, so the decimal sign is always a point. It writes no terminating
    // zero, hence the length taken from end.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, seconds);
    return String::fromAscii(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

} // namespace common
