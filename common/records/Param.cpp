#include "common/records/Param.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

namespace common {

Param::Param(const String& option) {
    setOption(option);
}

Param::Param(const String& option, const String& value) : mValue(value) {
    setOption(option);
}

void Param::setOption(const String& option) {
    if (option.isNull()) throw NullPointerException("Param needs an option");
    bool hasMarker = option.startsWith(u"-") || option.startsWith(u"/");
    mOption = hasMarker ? option.substring(1) : option;
}

bool Param::hasValue() const noexcept {
    return StringUtils::isNotBlank(mValue);
}

} // namespace common
