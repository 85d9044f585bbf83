#include "common/users/UsersXmlWriter.h"

#include "common/users/UserDate.h"
#include "common/users/Users.h"

namespace common {

namespace {

/// A character that XML 1.0 allows.
bool isXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

String UsersXmlWriter::encodeAttribute(const String& text) {
    String out(u"");
    out.reserve(text.size());
    const std::u16string_view view = text.view();
    for (std::size_t i = 0; i < view.size(); ++i) {
        const char16_t c = view[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < view.size() && view[i + 1] >= 0xDC00 && view[i + 1] <= 0xDFFF) {
            out.append(view.substr(i, 2));
            ++i;
            continue;
        }
        if (!isXmlCharacter(c) || (c >= 0xD800 && c <= 0xDFFF)) continue; // lone surrogates too
        switch (c) {
        case u'&': out.append(u"&amp;"); break;
        case u'"': out.append(u"&quot;"); break;
        case u'\'': out.append(u"&apos;"); break;
        case u'<': out.append(u"&lt;"); break;
        case u'>': out.append(u"&gt;"); break;
        case u'\t': out.append(u"&#9;"); break;
        case u'\n': out.append(u"&#10;"); break;
        case u'\r': out.append(u"&#13;"); break;
        default: out.append(c);
        }
    }
    return out;
}

String UsersXmlWriter::getXml(const Users& list, Date day) {
    const UserDate dates;
    const std::int64_t dayNumber = dates.localDayNumber(day);
    // No zone is a whole day away from UTC, so a point outside the day's UTC span widened by
    // a day on each side is on another day without asking the zone.
    constexpr std::int64_t kDay = 86'400'000;
    const std::int64_t earliest = (dayNumber - 1) * kDay;
    const std::int64_t latest = (dayNumber + 2) * kDay;
    clear();
    addXmlDeclaration();
    addLine(u"<users>");
    String line;
    for (const auto& user : list) {
        const auto& added = user->getDateAdded();
        if (!added) continue;
        const std::int64_t millis = added->time_since_epoch().count();
        if (millis < earliest || millis >= latest || dates.localDayNumber(*added) != dayNumber) continue;
        line = u"<user date=\"" + dates.formatDateTime(*added) + u"\">";
        addLine(1, line);
        if (const UserDetails* details = user->getDetails()) {
            for (const auto& detail : *details) {
                addLine(2, u"<detail code=\"" + encodeAttribute(detail->getFieldCode()) + u"\" value=\"" +
                               encodeAttribute(detail->getValue()) + u"\"/>");
            }
        }
        addLine(1, u"</user>");
    }
    addLine(u"</users>");
    return getXmlAsString();
}

String UsersXmlWriter::getFilename(Date day) { return u"u-" + UserDate::day(day) + u".xml"; }

} // namespace common
