#pragma once

#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <initializer_list>
#include <memory>

namespace rizezivor::testing {

/// Lines of SFM text, one per literal.
inline common::StringList linesOf(std::initializer_list<const char16_t*> texts) {
    common::StringList lines;
    for (const char16_t* text : texts) lines.emplace_back(text);
    return lines;
}

/// A library whose marker table holds the default USFM markers.
inline std::shared_ptr<AppLibrary> makeLibraryWithMarkers() {
    auto library = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    Markers& markers = library->getConfig().getMarkers();
    if (markers.size() == 0) markers.addDefaultUsfmMarkers();
    return library;
}

} // namespace rizezivor::testing
