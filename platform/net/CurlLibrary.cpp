/*
 * Opens libcurl at run time and binds the entry points that the header's inline wrappers call
 * through. The constructor works in a fixed order: load, resolve every name, then start curl's
 * global state; the destructor undoes it in reverse.
 */
#include "platform/net/CurlLibrary.h"

#include "common/lang/Log.h"

namespace platform {

const CurlLibrary& CurlLibrary::shared() {
    // Never destroyed: a download thread may still be running while the process exits.
    static const CurlLibrary* library = [] {
        auto* made = new CurlLibrary(DefaultName);
        // A failed load still yields an object, so callers have to check available() before using
        // a wrapper.
        if (!made->available()) KAV_LOG_ERROR("Downloads are not possible: " + made->error());
        return made;
    }();
    return *library;
}

CurlLibrary::CurlLibrary(const std::string& name) : RuntimeLibrary(name, "download") {
    // Returning here leaves mInitialised false, so the destructor skips a cleanup pointer that may
    // still be null.
    if (!loaded() || !resolveAll()) return;
    const CURLcode code = mGlobalInit(CURL_GLOBAL_DEFAULT);
    if (code != CURLE_OK) {
        fail(std::string("cannot start: ") + mEasyStrerror(code));
        return;
    }
    mInitialised = true;
}

CurlLibrary::~CurlLibrary() {
    // Must run before unload(), since the function pointed to lives in the library's own code.
    if (mInitialised) mGlobalCleanup();
    unload();
}

bool CurlLibrary::resolveAll() {
    // The chain stops at the first name that fails, leaving the later pointers null; a single
    // missing name therefore prevents global initialisation.
    return resolve(mGlobalInit, "curl_global_init") && resolve(mGlobalCleanup, "curl_global_cleanup") &&
           resolve(mEasyInit, "curl_easy_init") && resolve(mEasyCleanup, "curl_easy_cleanup") &&
           resolve(mEasySetopt, "curl_easy_setopt") && resolve(mEasyPerform, "curl_easy_perform") &&
           resolve(mEasyPause, "curl_easy_pause") &&
           resolve(mEasyStrerror, "curl_easy_strerror") && resolve(mEasyGetinfo, "curl_easy_getinfo") &&
           resolve(mSlistAppend, "curl_slist_append") && resolve(mSlistFreeAll, "curl_slist_free_all") &&
           resolve(mMultiInit, "curl_multi_init") && resolve(mMultiCleanup, "curl_multi_cleanup") &&
           resolve(mMultiAddHandle, "curl_multi_add_handle") && resolve(mMultiRemoveHandle, "curl_multi_remove_handle") &&
           resolve(mMultiPerform, "curl_multi_perform") && resolve(mMultiPoll, "curl_multi_poll") &&
           resolve(mMultiWakeup, "curl_multi_wakeup") && resolve(mMultiInfoRead, "curl_multi_info_read") &&
           resolve(mUrl, "curl_url") && resolve(mUrlCleanup, "curl_url_cleanup") && resolve(mUrlSet, "curl_url_set") &&
           resolve(mUrlGet, "curl_url_get") && resolve(mFree, "curl_free");
}

}  // namespace platform
