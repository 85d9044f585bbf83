#include "platform/ui/PopplerLibrary.h"

#include "common/lang/Log.h"

#include <poppler.h>

namespace platform {

const PopplerLibrary& PopplerLibrary::shared() {
    // Never destroyed: documents opened with it may outlive the static objects at exit.
    static const PopplerLibrary* library = [] {
        auto* made = new PopplerLibrary(DefaultName);
        if (!made->available()) KAV_LOG_ERROR("PDF documents cannot be shown: " + made->error());
        return made;
    }();
    return *library;
}

PopplerLibrary::PopplerLibrary(const std::string& name) : RuntimeLibrary(name, "PDF") {
    if (loaded()) resolveAll();
}

// The library stays loaded: the object types it registered with GLib cannot be taken back.
PopplerLibrary::~PopplerLibrary() = default;

bool PopplerLibrary::resolveAll() {
    return resolve(mNewFromGfile, "poppler_document_new_from_gfile") &&
           resolve(mGetNPages, "poppler_document_get_n_pages") && resolve(mGetPage, "poppler_document_get_page") &&
           resolve(mGetTitle, "poppler_document_get_title") && resolve(mGetSize, "poppler_page_get_size") &&
           resolve(mRender, "poppler_page_render");
}

}  // namespace platform
