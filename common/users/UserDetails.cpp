#include "common/users/UserDetails.h"

#include "common/text/StringUtils.h"

namespace common {

std::shared_ptr<UserDetail> UserDetails::add(String fieldCode, String value) {
    if (fieldCode.isNull()) fieldCode = String(u"");
    auto detail = std::make_shared<UserDetail>(std::move(fieldCode), std::move(value));
    add(detail);
    return detail;
}

std::shared_ptr<UserDetail> UserDetails::addOrModifyDetail(const String& fieldCode, const String& value) {
    auto detail = getDetail(fieldCode);
    if (!detail) return add(fieldCode, value);
    detail->setValue(value);
    return detail;
}

std::shared_ptr<UserDetail> UserDetails::getDetail(const String& fieldCode) const {
    for (const auto& detail : mItems) {
        if (detail->getFieldCode() == fieldCode) return detail;
    }
    return nullptr;
}

const String* UserDetails::findValue(const String& fieldCode) const noexcept {
    for (const auto& detail : mItems) {
        if (detail->getFieldCode() == fieldCode) return &detail->getValue();
    }
    return nullptr;
}

String UserDetails::getDetailValue(const String& fieldCode) const {
    auto detail = getDetail(fieldCode);
    return detail ? StringUtils::nullToEmpty(detail->getValue()) : String(u"");
}

bool UserDetails::hasNonEmptyDetail(const String& fieldCode) const {
    auto detail = getDetail(fieldCode);
    return detail && StringUtils::isNotBlank(detail->getValue());
}

} // namespace common
