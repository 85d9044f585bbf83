#include "common/config/InputButtonRows.h"

#include "common/text/StringUtils.h"

namespace common {

namespace {

/// Separates the rows in the text form: a backslash and "n", not a line break.
constexpr std::u16string_view kRowSeparator = u"\\n";

} // namespace

std::shared_ptr<InputButtonRow> InputButtonRows::addRow() {
    auto row = std::make_shared<InputButtonRow>();
    add(row);
    return row;
}

String InputButtonRows::getAsString() const {
    String text(u"");
    for (const auto& row : mItems) {
        if (StringUtils::isNotBlank(text)) text += kRowSeparator;
        for (const auto& button : row->getButtons()) {
            if (StringUtils::isNotBlank(text) && !text.endsWith(kRowSeparator)) text += u' ';
            text += button->getStringValue();
            const String& display = button->getDisplayForm();
            if (StringUtils::isNotBlank(display) && display != button->getStringValue()) {
                text += u'|';
                text += display;
            }
        }
    }
    return text;
}

} // namespace common
