#pragma once

#include <webkit/webkit-web-process-extension.h>

namespace platform::pageextension {

/// Routes the frame's message handlers (window.webkit.messageHandlers) through the page's
/// messages to its view: called for each new window object of the page's own script world.
void installMessageRelay(WebKitWebProcessExtension* extension, WebKitWebPage* page, WebKitFrame* frame,
                         WebKitScriptWorld* world);

}  // namespace platform::pageextension
