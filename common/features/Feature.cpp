/*
 * Converts between a feature's stored text and yes/no, integer or float values. The text is the
 * only state: getters parse it afresh on every call, and setters overwrite it.
 */
#include "common/features/Feature.h"

#include "common/text/FloatText.h"
#include "common/text/StringUtils.h"

namespace common {

bool Feature::getBooleanValue() const {
    // A feature that never got a value reads as false.
    if (mValue.isNull()) return false;
    return mValue.equalsIgnoreCase(String(u"true")) || mValue == u"1" || mValue == u"on" || mValue == u"yes";
}

void Feature::setBooleanValue(bool value) {
    mValue = StringUtils::booleanToString(value);
}

std::int32_t Feature::getIntegerValue() const {
    return StringUtils::parseToInt(mValue, 0);
}

void Feature::setIntegerValue(std::int32_t value) {
    mValue = String::number(value);
}

float Feature::getFloatValue() const {
    return StringUtils::parseToFloat(mValue, 0.0f);
}

void Feature::setFloatValue(float value) {
    mValue = FloatText::toText(value);
}

} // namespace common
