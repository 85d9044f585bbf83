/*
 * Writes a list of JSON values as one bracketed text. A value may itself be an array or object, so
 * appending and length estimates recurse through the nested values.
 */
#include "common/json/OrderedJsonArray.h"

namespace common {

OrderedJsonArray& OrderedJsonArray::add(OrderedJsonValue value) {
    mValues.push_back(std::move(value));
    return *this;
}

void OrderedJsonArray::appendTo(String& out) const {
    out.append(u'[');
    for (std::size_t i = 0; i < mValues.size(); ++i) {
        if (i > 0) out.append(u',');
        mValues[i].appendTo(out);
    }
    out.append(u']');
}

std::size_t OrderedJsonArray::lengthHint() const {
    std::size_t length = 2;
    // The extra 1 stands for a comma; a non-empty list is counted one too long, since n values
    // need n - 1 commas.
    for (const OrderedJsonValue& value : mValues) length += value.lengthHint() + 1;
    return length;
}

String OrderedJsonArray::toJsonString() const {
    String out(u"");
    out.reserve(lengthHint());
    appendTo(out);
    return out;
}

} // namespace common
