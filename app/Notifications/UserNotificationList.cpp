/*
 * Converts a notification list to XML property-list text and back through libplist's C interface.
 * Writing builds a node tree under one owned root and prints it; reading parses the text, checks
 * the kind of each node it uses, and stops at the first entry that does not fit. The two
 * directions must agree on key names and on the date epoch, so a change to one needs the same
 * change in the other.
 */
#include "Notifications/UserNotificationList.h"

#include <plist/plist.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace app {

namespace {

// The property-list library counts dates from 2001-01-01 UTC.
constexpr std::int64_t ReferenceEpoch = 978307200;

using Owned = std::unique_ptr<void, decltype(&plist_free)>;

// Drops any fraction of a second, then moves the epoch from 1970 to 2001: 978307260 seconds since
// 1970 is stored as 60.
plist_t dateNode(platform::Date date) {
    auto seconds = std::chrono::floor<std::chrono::seconds>(date).time_since_epoch().count();
    return plist_new_date(static_cast<int32_t>(seconds - ReferenceEpoch), 0);
}

// Accepts a null node, so the result of a failed dictionary lookup can be passed straight in.
std::optional<platform::Date> dateOf(plist_t node) {
    if (!node || plist_get_node_type(node) != PLIST_DATE) return std::nullopt;
    int32_t seconds = 0, microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    // Widened to 64 bits before adding: 1500000000 + 978307200 is 2478307200, more than an int32_t
    // holds.
    return platform::Date(std::chrono::seconds(std::int64_t(seconds) + ReferenceEpoch));
}

std::optional<common::String> textOf(plist_t dictionary, const char* key) {
    plist_t node = plist_dict_get_item(dictionary, key);
    if (!node || plist_get_node_type(node) != PLIST_STRING) return std::nullopt;
    char* value = nullptr;
    // The library hands out its own allocated copy, which has to be freed here once the text has
    // been built from it.
    plist_get_string_val(node, &value);
    common::String text = common::String::fromUtf8(value ? value : "");
    std::free(value);
    return text;
}

}  // namespace

std::string UserNotificationList::toPropertyList() const {
    Owned root(plist_new_dict(), &plist_free);
    plist_dict_set_item(root.get(), "lastEntryDate", dateNode(lastEntryDate));
    // Setting or appending a node gives it to its parent, so only the root has an owner; freeing
    // the array or an item separately would free it twice.
    plist_t array = plist_new_array();
    for (const auto& notification : notifications) {
        plist_t item = plist_new_dict();
        plist_dict_set_item(item, "identifier", plist_new_string(notification.identifier.toUtf8().c_str()));
        plist_dict_set_item(item, "reference", plist_new_string(notification.reference.toUtf8().c_str()));
        plist_dict_set_item(item, "title", plist_new_string(notification.title.toUtf8().c_str()));
        plist_dict_set_item(item, "text", plist_new_string(notification.text.toUtf8().c_str()));
        plist_dict_set_item(item, "displayDate", dateNode(notification.displayDate));
        plist_array_append_item(array, item);
    }
    plist_dict_set_item(root.get(), "notifications", array);
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &xml, &length);
    std::string out(xml ? xml : "", length);
    std::free(xml);
    return out;
}

std::optional<UserNotificationList> UserNotificationList::fromPropertyList(const std::string& bytes, std::string& error) {
    plist_t parsed = nullptr;
    // The parser takes a 32-bit length. Larger input is not parsed, leaves the pointer null and
    // ends in the error below.
    if (bytes.size() < UINT32_MAX) plist_from_xml(bytes.data(), static_cast<uint32_t>(bytes.size()), &parsed);
    Owned root(parsed, &plist_free);
    if (!parsed || plist_get_node_type(parsed) != PLIST_DICT) {
        error = "not a property list of a dictionary";
        return std::nullopt;
    }
    auto last = dateOf(plist_dict_get_item(parsed, "lastEntryDate"));
    // Borrowed from the root, like the items below, and valid only while the root lives.
    plist_t array = plist_dict_get_item(parsed, "notifications");
    if (!last || !array || plist_get_node_type(array) != PLIST_ARRAY) {
        error = "\"lastEntryDate\" or \"notifications\" missing or of another kind";
        return std::nullopt;
    }
    UserNotificationList list(*last, {});
    for (uint32_t i = 0; i < plist_array_get_size(array); ++i) {
        plist_t item = plist_array_get_item(array, i);
        if (plist_get_node_type(item) != PLIST_DICT) {
            error = "notification " + std::to_string(i) + " is not a dictionary";
            return std::nullopt;
        }
        auto identifier = textOf(item, "identifier"), reference = textOf(item, "reference");
        auto title = textOf(item, "title"), text = textOf(item, "text");
        auto date = dateOf(plist_dict_get_item(item, "displayDate"));
        // Tests presence, not content: an empty reference is accepted, a missing one is not. The
        // index in the message counts from 0.
        if (!identifier || !reference || !title || !text || !date) {
            error = "notification " + std::to_string(i) + " lacks a key or holds one of another kind";
            return std::nullopt;
        }
        list.notifications.emplace_back(*identifier, *reference, *title, *text, *date);
    }
    return list;
}

}  // namespace app
