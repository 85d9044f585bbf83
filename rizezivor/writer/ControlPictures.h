#pragma once

#include "common/text/String.h"

#include <filesystem>

namespace rizezivor {

/// The small control pictures the pages name: check boxes, radio buttons, the quiz's next arrow
/// and keypad keys, the edit, open and close marks. A publication may ship its own pictures of
/// these names; for one it does not ship, the page gets the built-in drawing of that name as a
/// data address, so no page shows a broken picture. Thread-safe.
class ControlPictures {
public:
    /// The folder of the publication's pictures; empty (the start): not known, every address is
    /// the shipped one.
    static void setPublicationFolder(const std::filesystem::path& folder);
    /// The address a page uses for the picture `name`: `shipped` (the address the writer writes for
    /// the publication's file) when the folder is not known, the publication has that file or no
    /// drawing of that name is built in, else the built-in drawing as a "data:image/svg+xml" address.
    static common::String address(const common::String& name, const common::String& shipped);
    /// The same with the name itself as the shipped address.
    static common::String address(const common::String& name) { return address(name, name); }
    /// The built-in drawing (SVG text) of the picture; empty when there is none.
    static std::string_view builtIn(const common::String& name);
};

}  // namespace rizezivor
