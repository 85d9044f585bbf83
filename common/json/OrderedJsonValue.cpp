/*
 * Holds one JSON value in a variant and writes it by testing which alternative is present. The
 * constructors here store a text, pointer or source only when it is not null, and otherwise leave
 * the variant at its first, absent alternative. That is why lengthHint() and appendTo() follow the
 * stored pointers without testing them. Both functions must know every alternative: one they do
 * not test for would be written as null.
 */
#include "common/json/OrderedJsonValue.h"

#include "common/json/JsonWriter.h"
#include "common/json/OrderedJsonArray.h"
#include "common/json/OrderedJsonObject.h"
#include "common/json/OrderedJsonSource.h"

namespace common {

OrderedJsonValue::OrderedJsonValue(String text) {
    if (!text.isNull()) mValue = std::move(text);
}

OrderedJsonValue::OrderedJsonValue(std::shared_ptr<OrderedJsonArray> array) {
    if (array) mValue = std::move(array);
}

OrderedJsonValue::OrderedJsonValue(std::shared_ptr<OrderedJsonObject> object) {
    if (object) mValue = std::move(object);
}

OrderedJsonValue::OrderedJsonValue(std::shared_ptr<const OrderedJsonSource> source) {
    if (source) mValue = std::move(source);
}

// The caller shares ownership of the stored array, so changes made through the result show up in
// this value's JSON. A value of another kind gives null.
std::shared_ptr<OrderedJsonArray> OrderedJsonValue::getArray() const {
    const auto* array = std::get_if<std::shared_ptr<OrderedJsonArray>>(&mValue);
    return array ? *array : nullptr;
}

std::shared_ptr<OrderedJsonObject> OrderedJsonValue::getObject() const {
    const auto* object = std::get_if<std::shared_ptr<OrderedJsonObject>>(&mValue);
    return object ? *object : nullptr;
}

std::size_t OrderedJsonValue::lengthHint() const {
    // The 2 is for the quotation marks; characters that need escaping make the written text longer
    // than this.
    if (const String* text = getString()) return text->size() + 2;
    // The longest 32-bit integer, -2147483648, has 11 characters, so a number never exceeds its
    // estimate.
    if (getInteger()) return 11;
    // The length of "false", the longer of the two words.
    if (getBoolean()) return 5;
    if (const auto* array = std::get_if<std::shared_ptr<OrderedJsonArray>>(&mValue)) return (*array)->lengthHint();
    if (const auto* object = std::get_if<std::shared_ptr<OrderedJsonObject>>(&mValue)) return (*object)->lengthHint();
    if (const auto* written = std::get_if<Written>(&mValue)) return written->json.size();
    if (const auto* source = std::get_if<std::shared_ptr<const OrderedJsonSource>>(&mValue)) return (*source)->jsonLength();
    return 4;
}

void OrderedJsonValue::appendTo(String& out) const {
    if (const String* text = getString()) {
        JsonWriter::appendQuoted(out, text->view());
    } else if (const std::int32_t* number = getInteger()) {
        out.appendNumber(*number);
    } else if (const bool* value = getBoolean()) {
        out.append(*value ? u"true" : u"false");
    } else if (const auto* array = std::get_if<std::shared_ptr<OrderedJsonArray>>(&mValue)) {
        (*array)->appendTo(out);
    } else if (const auto* object = std::get_if<std::shared_ptr<OrderedJsonObject>>(&mValue)) {
        (*object)->appendTo(out);
    } else if (const auto* written = std::get_if<Written>(&mValue)) {
        // Goes out without quoting or escaping, because the text is JSON already; quoting it would
        // turn it into a string.
        out.append(written->json.view());
    } else if (const auto* source = std::get_if<std::shared_ptr<const OrderedJsonSource>>(&mValue)) {
        (*source)->appendJson(out);
    } else {
        out.append(u"null");
    }
}

} // namespace common
