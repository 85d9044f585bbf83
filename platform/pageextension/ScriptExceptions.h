#pragma once

#include <jsc/jsc.h>

#include <memory>

namespace platform::pageextension {

/// The text of an exception taken off a script context; none when there was none.
using ExceptionText = std::unique_ptr<char, decltype(&g_free)>;

/// Takes the context's exception, if any, clearing it.
inline ExceptionText takeException(JSCContext* context) {
    JSCException* exception = jsc_context_get_exception(context);
    if (exception == nullptr) return {nullptr, &g_free};
    char* text = jsc_exception_to_string(exception);
    jsc_context_clear_exception(context);
    return {text ? text : g_strdup("the script threw"), &g_free};
}

}  // namespace platform::pageextension
