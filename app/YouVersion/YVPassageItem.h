#pragma once

#include "common/text/String.h"

#include <nlohmann/json_fwd.hpp>

namespace app {

/// A passage of text of the platform; content is in the format asked for (HTML here).
struct YVPassageItem {
    common::String id;
    common::String content;
    common::String reference;
    common::String message;

    static YVPassageItem fromJson(const nlohmann::json& object);
};

}  // namespace app
