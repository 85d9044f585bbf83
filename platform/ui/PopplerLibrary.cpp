#include "platform/ui/PopplerLibrary.h"

#include "common/lang/Log.h"

#include <dlfcn.h>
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

PopplerLibrary::PopplerLibrary(const std::string& name) {
    // Local binding: the library's symbols stay out of the process's global namespace.
    mHandle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (mHandle == nullptr) {
        const char* reason = dlerror();
        mError = "cannot load the PDF library " + name + ": " + (reason ? reason : "unknown reason");
        return;
    }
    if (!resolveAll()) mError = "the PDF library " + name + " lacks " + mError;
}

// The library stays loaded: the object types it registered with GLib cannot be taken back.
PopplerLibrary::~PopplerLibrary() = default;

template <typename Function>
bool PopplerLibrary::resolve(Function& slot, const char* symbol) {
    slot = reinterpret_cast<Function>(dlsym(mHandle, symbol));
    if (slot == nullptr) mError = symbol;
    return slot != nullptr;
}

bool PopplerLibrary::resolveAll() {
    return resolve(mNewFromGfile, "poppler_document_new_from_gfile") &&
           resolve(mGetNPages, "poppler_document_get_n_pages") && resolve(mGetPage, "poppler_document_get_page") &&
           resolve(mGetTitle, "poppler_document_get_title") && resolve(mGetSize, "poppler_page_get_size") &&
           resolve(mRender, "poppler_page_render");
}

}  // namespace platform
