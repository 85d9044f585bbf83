/*
 * Loads the libcurl library at run time, looks up the calls the download needs and starts the
 * library's global state. Each of these three steps needs the one before, and the first failure
 * fills the error text that available() tests.
 */
#include "container/CurlLibrary.h"

#include "common/lang/Log.h"

#include <dlfcn.h>

namespace app {

const CurlLibrary& CurlLibrary::shared() {
    // Never destroyed: a download thread may still be running while the process exits.
    static const CurlLibrary* library = [] {
        auto* made = new CurlLibrary(DefaultName);
        if (!made->available()) KAV_LOG_ERROR("Downloads are not possible: " + made->error());
        return made;
    }();
    return *library;
}

// Does not throw for a library that cannot be used: each early return leaves mError set.
CurlLibrary::CurlLibrary(const std::string& name) {
    // Local binding: the library's symbols stay out of the process's global namespace.
    mHandle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (mHandle == nullptr) {
        const char* reason = dlerror();
        mError = "cannot load the download library " + name + ": " + (reason ? reason : "unknown reason");
        return;
    }
    if (!resolveAll()) {
        // At this point mError holds just the symbol name, so the message ends like "lacks
        // curl_easy_init".
        mError = "the download library " + name + " lacks " + mError;
        return;
    }
    const CURLcode code = mGlobalInit(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        mError = "the download library " + name + " cannot start: " + mEasyStrerror(code);
        return;
    }
    mInitialised = true;
}

CurlLibrary::~CurlLibrary() {
    // Must come before dlclose, which may unmap the code this call runs.
    if (mInitialised) mGlobalCleanup();
    if (mHandle != nullptr) dlclose(mHandle);
}

template <typename Function>
bool CurlLibrary::resolve(Function& slot, const char* symbol) {
    slot = reinterpret_cast<Function>(dlsym(mHandle, symbol));
    if (slot == nullptr) mError = symbol;
    return slot != nullptr;
}

bool CurlLibrary::resolveAll() {
    // The chain stops at the first missing symbol, so that is the one mError names.
    return resolve(mGlobalInit, "curl_global_init") && resolve(mGlobalCleanup, "curl_global_cleanup") &&
           resolve(mEasyInit, "curl_easy_init") && resolve(mEasyCleanup, "curl_easy_cleanup") &&
           resolve(mEasySetopt, "curl_easy_setopt") && resolve(mEasyPerform, "curl_easy_perform") &&
           resolve(mEasyStrerror, "curl_easy_strerror") &&
           resolve(mEasyGetinfo, "curl_easy_getinfo") && resolve(mSlistAppend, "curl_slist_append") &&
           resolve(mSlistFreeAll, "curl_slist_free_all");
}

}  // namespace app
