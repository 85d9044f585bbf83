#include "common/config/InputButton.h"

#include "common/text/StringUtils.h"

namespace common {

InputButton::InputButton(const String& definition) {
    if (definition.contains(u'|') && !definition.startsWith(u"|")) {
        StringList pieces = StringUtils::split(definition, u'|');
        mStringValue = pieces.front().trim();
        if (pieces.size() > 1) mDisplayForm = pieces[1].trim();
    } else {
        mStringValue = definition;
        mDisplayForm = definition;
    }
}

} // namespace common
