#include "common/json/JsonObject.h"

#include "common/json/JsonArray.h"
#include "common/json/JsonWriter.h"
#include "common/lang/Exceptions.h"
#include "common/text/StringUtils.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <limits>

namespace common {

namespace {

/// A signed 32-bit decimal number: an optional '+' or '-', then decimal digits of any script,
/// nothing else; the default for anything that is not one, an overflow included.
int32_t parseToInt(const String& text, int32_t defaultValue) {
    if (StringUtils::isBlank(text)) return defaultValue;
    std::u16string_view units = text.view();
    int32_t length = static_cast<int32_t>(units.size());
    int32_t index = 0;
    bool negative = false;
    if (units[0] == u'+' || units[0] == u'-') {
        negative = units[0] == u'-';
        index = 1;
    }
    if (index == length) return defaultValue;
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    while (index < length) {
        UChar32 c;
        U16_NEXT(units.data(), index, length, c);
        if (u_charType(c) != U_DECIMAL_DIGIT_NUMBER) return defaultValue;
        value = value * 10 + u_charDigitValue(c);
        if (value > limit) return defaultValue;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

bool isTrueText(const String& text) {
    static const String kYes(u"yes");
    static const String kTrue(u"true");
    return !text.isNull() && (text.equalsIgnoreCase(kYes) || text.equalsIgnoreCase(kTrue));
}

} // namespace

JsonObject::JsonObject() : mKeyValuePairs(std::make_shared<Map>()) {}

JsonObject::JsonObject(std::shared_ptr<Map> keyValuePairs) : mKeyValuePairs(std::move(keyValuePairs)) {
    if (!mKeyValuePairs) throw NullPointerException("JsonObject needs a member map");
}

void JsonObject::add(const String& key, JsonValue value) {
    mOuterOpenArrays.clear();
    mOpenArray = value.getArray();
    (*mKeyValuePairs)[key] = std::move(value);
}

std::shared_ptr<JsonArray> JsonObject::addArray(const String& key) {
    auto array = std::make_shared<JsonArray>();
    add(key, array);
    return array;
}

std::shared_ptr<JsonArray> JsonObject::addArrayToOpenArray() {
    if (!mOpenArray) return nullptr;
    auto array = std::make_shared<JsonArray>();
    mOpenArray->add(array);
    mOuterOpenArrays.push_back(std::move(mOpenArray));
    mOpenArray = array;
    return array;
}

int JsonObject::getOpenArrayDepth() const noexcept {
    return mOpenArray ? 1 + static_cast<int>(mOuterOpenArrays.size()) : 0;
}

void JsonObject::closeArray() {
    if (mOuterOpenArrays.empty()) {
        mOpenArray = nullptr;
        return;
    }
    mOpenArray = std::move(mOuterOpenArrays.back());
    mOuterOpenArrays.pop_back();
}

const JsonValue& JsonObject::getValue(const String& key) const {
    static const JsonValue kNull;
    auto found = mKeyValuePairs->find(key);
    return found == mKeyValuePairs->end() ? kNull : found->second;
}

bool JsonObject::getValueAsBoolean(const String& key) const {
    return isTrueText(getValue(key).getString());
}

int32_t JsonObject::getValueAsInteger(const String& key) const {
    return parseToInt(getValue(key).getString(), 0);
}

void JsonObject::remove(const String& key) {
    if (key.isNull()) return;
    mKeyValuePairs->erase(key);
}

String JsonObject::toJsonString() const {
    String out(u"");
    JsonWriter::appendObject(out, *this);
    return out;
}

} // namespace common
