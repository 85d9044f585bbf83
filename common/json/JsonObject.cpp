/*
 * Stores members in a map that may be shared with the caller and tracks a chain of open arrays,
 * the innermost apart from those around it. addArray starts a chain, addArrayToOpenArray goes one
 * level deeper and closeArray goes back one, while add under a key drops the old chain. The tree
 * shares ownership of the arrays, so closing one only ends its role here.
 */
#include "common/json/JsonObject.h"

#include "common/json/JsonArray.h"
#include "common/json/JsonWriter.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

namespace common {

JsonObject::JsonObject() : mKeyValuePairs(std::make_shared<Map>()) {}

JsonObject::JsonObject(std::shared_ptr<Map> keyValuePairs) : mKeyValuePairs(std::move(keyValuePairs)) {
    if (!mKeyValuePairs) throw NullPointerException("JsonObject needs a member map");
}

void JsonObject::add(const String& key, JsonValue value) {
    mOuterOpenArrays.clear();
    // Read before the next statement moves the value away; null for anything but an array.
    mOpenArray = value.getArray();
    (*mKeyValuePairs)[key] = std::move(value);
}

std::shared_ptr<JsonArray> JsonObject::addArray(const String& key) {
    auto array = std::make_shared<JsonArray>();
    // add also makes this array the open one.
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
    // With two arrays around the open one the depth is 3.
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

// The reference leads into the map or to one static null value, so it must not be kept across
// changes to the map.
const JsonValue& JsonObject::getValue(const String& key) const {
    static const JsonValue kNull;
    auto found = mKeyValuePairs->find(key);
    return found == mKeyValuePairs->end() ? kNull : found->second;
}

bool JsonObject::getValueAsBoolean(const String& key) const {
    return StringUtils::getBooleanFromString(getValue(key).getString(), false);
}

int32_t JsonObject::getValueAsInteger(const String& key) const {
    return StringUtils::parseToInt(getValue(key).getString(), 0);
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
