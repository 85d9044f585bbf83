#pragma once

#include <webkit/webkit-web-process-extension.h>

namespace platform::pageextension {

/// Collects the script garbage of the process's pages a second after the last of a run of new
/// documents, the frame's among them. The engine collects what the pages a process has left hold
/// only late and in part: in the one process that shows every page of the app, documents of pages
/// turned away from piled up (from some 50 to over 500 MiB in 200 fast chapter turns, and kept
/// at rest). Uses the engine's own collection call where its library has one, else does nothing.
void collectGarbageSoon(WebKitFrame* frame);
/// Whether the engine's library has the collection call (the process tells the app at its start).
bool canCollectGarbage();

}  // namespace platform::pageextension
