#include "rizezivor/history/HistoryWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/annotations/ReaderDateFormat.h"
#include "rizezivor/annotations/ReaderXmlText.h"
#include "rizezivor/history/History.h"
#include "rizezivor/history/HistoryDateText.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

String HistoryWriter::getHistoryXml(const History& history) {
    clear();
    addXmlDeclaration();
    addLine(String(u"<history>"));
    // Made only for a date the plain writer leaves.
    std::unique_ptr<icu::SimpleDateFormat> dateFormat;
    for (const auto& item : history) {
        String line(u"<history-item");
        // An item without a date (read with a date that did not parse) is kept with a date text
        // that reads back as none: a blank one would make the reader skip it, and lose it.
        std::optional<String> date = item->hasDate() ? HistoryDateText::write(*item->getDate()) : String(UndatedText);
        if (!date) {
            if (!dateFormat) dateFormat = History::getDateFormat();
            date = ReaderDateFormat::format(*dateFormat, *item->getDate());
        }
        line += u" date=\"" + ReaderXmlText::encodeAttribute(*date) + u"\"";
        const String ref = item->hasReference() ? item->getReference()->getUsfmReferenceString() : String(u"");
        line += u" ref=\"" + ReaderXmlText::encodeAttribute(ref) + u"\"/>";
        addLine(1, line);
    }
    addLine(String(u"</history>"));
    return getXmlAsString();
}

} // namespace rizezivor
