#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace platform {

/// Builds the JSON array of arguments for WebView::callFunction. Texts go through the one
/// JSON string encoder of the pages (common::PageEscapes::jsonString), which also escapes
/// "</", U+2028 and U+2029, so a value can never end a script element or become code.
class ScriptArguments {
public:
    ScriptArguments& add(const common::String& text);
    ScriptArguments& add(const char16_t* text) { return add(common::String(text)); }
    ScriptArguments& add(std::int64_t number);
    ScriptArguments& add(int number) { return add(static_cast<std::int64_t>(number)); }
    /// Not-a-number and the infinities, which JSON cannot hold, go in as null.
    ScriptArguments& add(double number);
    ScriptArguments& add(bool flag);
    ScriptArguments& addNull();

    /// The array as JSON text, "[]" when empty.
    common::String json() const;

private:
    void separate();

    common::String mItems{u""};
};

}  // namespace platform
