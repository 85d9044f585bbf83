#pragma once

namespace platform {

/// Where a web view's pages come from, which decides the page process it runs in.
enum class PageSource {
    /// The app's own pages on a file: base address (or none): the shared page process.
    AppFiles,
    /// The app's own pages on the address of its page server on this computer
    /// (http://127.0.0.1:PORT/): the shared page process too.
    LoopbackServer,
    /// Pages of the web: a page process of their own, shared with none of the app's pages.
    Outside,
};

}  // namespace platform
