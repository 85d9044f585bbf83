/*
 * Writes values as JSON text, and reads JSON into a value tree that is then walked one member at a
 * time. The member lookups accept a null object and answer null or none, so calls can be nested
 * and only the last result needs a check. The object pointers lead into the tree that was read, so
 * the Parsed holding it must outlive them.
 */
#include "assistant/ProviderJson.h"

#include "common/writer/PageEscapes.h"
#include "platform/web/JsonValueReader.h"

#include <cstdio>

namespace app {

std::string ProviderJson::quoted(const common::String& text) { return common::PageEscapes::jsonString(text).toUtf8(); }

// Keeps three significant digits: 0.123456 becomes 0.123, and 1234 becomes 1.23e+03, which is
// still a JSON number.
std::string ProviderJson::number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g", value);
    return buffer;
}

ProviderJson::Parsed ProviderJson::read(const common::String& text) {
    const auto result = platform::JsonValueReader::read(text);
    return {result.ok, result.value, result.error};
}

ProviderJson::Parsed ProviderJson::read(const std::string& utf8) {
    if (utf8.empty()) return {false, std::nullopt, "empty text"};
    return read(common::String::fromUtf8(utf8));
}

const platform::ValueDictionary* ProviderJson::object(const std::optional<platform::Value>& value) {
    return value ? value->dictionary() : nullptr;
}

const platform::ValueDictionary* ProviderJson::objectMember(const platform::ValueDictionary* object,
                                                            const char16_t* name) {
    if (object == nullptr) return nullptr;
    const auto found = object->find(common::String(name));
    return found == object->end() ? nullptr : found->second.dictionary();
}

// A missing member and one of another type both give none, so the caller cannot tell them apart.
std::optional<common::String> ProviderJson::textMember(const platform::ValueDictionary* object, const char16_t* name) {
    if (object == nullptr) return std::nullopt;
    const auto found = object->find(common::String(name));
    return found == object->end() ? std::nullopt : found->second.text();
}

// Later elements are not searched: [1, {"a": 2}] gives null.
const platform::ValueDictionary* ProviderJson::firstObjectOf(const platform::ValueDictionary* object,
                                                             const char16_t* name) {
    if (object == nullptr) return nullptr;
    const auto found = object->find(common::String(name));
    const platform::ValueList* list = found == object->end() ? nullptr : found->second.list();
    return list == nullptr || list->empty() ? nullptr : list->front().dictionary();
}

} // namespace app
