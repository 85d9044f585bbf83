#include "common/users/UsersCsv.h"

namespace common {

bool UsersCsv::needsFormulaGuard(const String& value) {
    if (value.isEmpty()) return false;
    const char16_t first = value[0];
    return first == u'=' || first == u'+' || first == u'-' || first == u'@' || first == u'\t' || first == u'\r';
}

void UsersCsv::appendCell(String& line, const String& value) {
    if (value.isEmpty()) return;
    const bool guard = needsFormulaGuard(value);
    bool quote = false;
    for (char16_t c : value) {
        if (c == u',' || c == u'"' || c == u'\n' || c == u'\r') {
            quote = true;
            break;
        }
    }
    if (!quote) {
        if (guard) line.append(u'\'');
        line.append(value);
        return;
    }
    line.append(u'"');
    if (guard) line.append(u'\'');
    for (char16_t c : value) {
        if (c == u'"') line.append(u'"');
        line.append(c);
    }
    line.append(u'"');
}

String UsersCsv::cell(const String& value) {
    String line(u"");
    appendCell(line, value);
    return line;
}

} // namespace common
