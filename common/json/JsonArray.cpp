/*
 * Reads elements by index and renders the whole array as text; a bad index throws in get but gives
 * a null pointer in getAsJsonObject.
 */
#include "common/json/JsonArray.h"

#include "common/json/JsonWriter.h"
#include "common/text/Exceptions.h"

#include <string>

namespace common {

const JsonValue& JsonArray::get(int index) const {
    // Tested before the cast to std::size_t, which would turn -1 into a huge index.
    if (index < 0 || index >= size()) {
        throw IndexOutOfBoundsException("index " + std::to_string(index) + " outside array of size " +
                                        std::to_string(size()));
    }
    return mValues[static_cast<std::size_t>(index)];
}

std::shared_ptr<JsonObject> JsonArray::getAsJsonObject(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return mValues[static_cast<std::size_t>(index)].getObject();
}

String JsonArray::toJsonString() const {
    String out(u"");
    JsonWriter::appendArray(out, *this);
    return out;
}

} // namespace common
