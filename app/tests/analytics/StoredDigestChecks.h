#pragma once

#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

/// What every store, the loopback receiver or a real one, must hold of a stored "f1" digest: a
/// key "f1/<UUID>.json", the JSON content type and the digest's first members in their order.
inline void expectStoredDigest(const common::JsonObject& object) {
    using common::String;
    EXPECT_TRUE(std::regex_match(object.getValueAsString(u"key").toUtf8(),
                                 std::regex("f1/[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.json")))
        << object.getValueAsString(u"key").toUtf8();
    EXPECT_EQ(object.getValueAsString(u"contentType"), u"application/json");
    auto members = object.getValueAsArray(u"members");
    ASSERT_TRUE(members && members->size() >= 6);
    const std::vector<String> first = {u"startTime", u"period", u"id", u"package", u"versionName", u"appName"};
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(members->get(static_cast<int>(i)).getString(), first[i]);
}
