/*
 * Keeps a JSON object's members in a vector and finds a key by scanning it from the front. Since
 * put() is the one place that adds members and first looks for the key, a key occurs at most once
 * and no stored value is absent. Writing hands each key to JsonWriter and each value to its own
 * appendTo().
 */
#include "common/json/OrderedJsonObject.h"

#include "common/json/JsonWriter.h"

#include <algorithm>

namespace common {

OrderedJsonObject& OrderedJsonObject::put(const String& key, OrderedJsonValue value) {
    if (value.isAbsent()) {
        remove(key);
        return *this;
    }
    auto it = std::find_if(mMembers.begin(), mMembers.end(), [&key](const Member& m) { return m.first == key; });
    if (it != mMembers.end()) {
        it->second = std::move(value);
    } else {
        mMembers.emplace_back(key, std::move(value));
    }
    return *this;
}

const OrderedJsonValue& OrderedJsonObject::get(const String& key) const {
    // Shared by all objects, so a miss can also return a reference. A reference to a found value
    // lasts only until put() or remove() changes the member list.
    static const OrderedJsonValue absent;
    auto it = std::find_if(mMembers.begin(), mMembers.end(), [&key](const Member& m) { return m.first == key; });
    return it == mMembers.end() ? absent : it->second;
}

void OrderedJsonObject::remove(const String& key) {
    std::erase_if(mMembers, [&key](const Member& m) { return m.first == key; });
}

void OrderedJsonObject::appendTo(String& out) const {
    out.append(u'{');
    for (std::size_t i = 0; i < mMembers.size(); ++i) {
        if (i > 0) out.append(u',');
        JsonWriter::appendQuoted(out, mMembers[i].first.view());
        out.append(u':');
        mMembers[i].second.appendTo(out);
    }
    out.append(u'}');
}

std::size_t OrderedJsonObject::lengthHint() const {
    std::size_t length = 2;
    // The 4 covers the key's two quotation marks, the colon and a comma: key "id" with the value 7
    // counts 2 + 4 + 11 = 17.
    for (const Member& member : mMembers) length += member.first.size() + 4 + member.second.lengthHint();
    return length;
}

String OrderedJsonObject::toJsonString() const {
    String out(u"");
    // One buffer for the whole document: a digest's is hundreds of kilobytes.
    out.reserve(lengthHint());
    appendTo(out);
    return out;
}

} // namespace common
