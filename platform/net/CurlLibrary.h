#pragma once

#include "common/lang/RuntimeLibrary.h"

#include <curl/curl.h>

#include <string>

namespace platform {

/// The transfer library behind publication downloads and the HTTP client, loaded when the first
/// transfer starts instead of with the program: it and the TLS, Kerberos, LDAP and SSH libraries
/// it pulls in would otherwise all be loaded (and relocated) before the first page shows, for
/// features that only some publications use. Gives the callers the few entry points they call.
class CurlLibrary : public common::RuntimeLibrary {
public:
    /// The run-time name of the library the headers describe.
    static constexpr const char* DefaultName = "libcurl.so.4";

    /// The process's instance of DefaultName, loaded and initialised on first use (thread-safe)
    /// and kept for the rest of the process. A failure to load is logged once.
    static const CurlLibrary& shared();

    /// Loads the named library and its global state; available() says whether that worked.
    explicit CurlLibrary(const std::string& name);
    ~CurlLibrary();

    /// The library's own calls; only valid when available().
    CURL* easyInit() const { return mEasyInit(); }
    void easyCleanup(CURL* handle) const { mEasyCleanup(handle); }
    CURLcode easyPerform(CURL* handle) const { return mEasyPerform(handle); }
    CURLcode easyPause(CURL* handle, int bitmask) const { return mEasyPause(handle, bitmask); }
    const char* easyStrerror(CURLcode code) const { return mEasyStrerror(code); }
    template <typename Value>
    CURLcode setOption(CURL* handle, CURLoption option, Value value) const {
        return mEasySetopt(handle, option, value);
    }
    template <typename Value>
    CURLcode getInfo(CURL* handle, CURLINFO info, Value* value) const {
        return mEasyGetinfo(handle, info, value);
    }
    curl_slist* slistAppend(curl_slist* list, const char* text) const { return mSlistAppend(list, text); }
    void slistFreeAll(curl_slist* list) const { mSlistFreeAll(list); }

    CURLM* multiInit() const { return mMultiInit(); }
    CURLMcode multiCleanup(CURLM* multi) const { return mMultiCleanup(multi); }
    CURLMcode multiAddHandle(CURLM* multi, CURL* handle) const { return mMultiAddHandle(multi, handle); }
    CURLMcode multiRemoveHandle(CURLM* multi, CURL* handle) const { return mMultiRemoveHandle(multi, handle); }
    CURLMcode multiPerform(CURLM* multi, int* running) const { return mMultiPerform(multi, running); }
    CURLMcode multiPoll(CURLM* multi, int timeoutMs) const { return mMultiPoll(multi, nullptr, 0, timeoutMs, nullptr); }
    CURLMcode multiWakeup(CURLM* multi) const { return mMultiWakeup(multi); }
    CURLMsg* multiInfoRead(CURLM* multi, int* left) const { return mMultiInfoRead(multi, left); }

    /// The URL parser: a handle, a part set or read (a read part is freed with `free`).
    CURLU* urlInit() const { return mUrl(); }
    void urlCleanup(CURLU* url) const { mUrlCleanup(url); }
    CURLUcode urlSet(CURLU* url, CURLUPart part, const char* content, unsigned int flags) const {
        return mUrlSet(url, part, content, flags);
    }
    CURLUcode urlGet(const CURLU* url, CURLUPart part, char** content, unsigned int flags) const {
        return mUrlGet(url, part, content, flags);
    }
    void free(void* pointer) const { mFree(pointer); }

private:
    bool resolveAll();

    bool mInitialised = false;
    CURLcode (*mGlobalInit)(long) = nullptr;
    void (*mGlobalCleanup)() = nullptr;
    CURL* (*mEasyInit)() = nullptr;
    void (*mEasyCleanup)(CURL*) = nullptr;
    CURLcode (*mEasySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*mEasyPerform)(CURL*) = nullptr;
    CURLcode (*mEasyPause)(CURL*, int) = nullptr;
    const char* (*mEasyStrerror)(CURLcode) = nullptr;
    CURLcode (*mEasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    curl_slist* (*mSlistAppend)(curl_slist*, const char*) = nullptr;
    void (*mSlistFreeAll)(curl_slist*) = nullptr;
    CURLM* (*mMultiInit)() = nullptr;
    CURLMcode (*mMultiCleanup)(CURLM*) = nullptr;
    CURLMcode (*mMultiAddHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*mMultiRemoveHandle)(CURLM*, CURL*) = nullptr;
    CURLMcode (*mMultiPerform)(CURLM*, int*) = nullptr;
    CURLMcode (*mMultiPoll)(CURLM*, curl_waitfd*, unsigned int, int, int*) = nullptr;
    CURLMcode (*mMultiWakeup)(CURLM*) = nullptr;
    CURLMsg* (*mMultiInfoRead)(CURLM*, int*) = nullptr;
    CURLU* (*mUrl)() = nullptr;
    void (*mUrlCleanup)(CURLU*) = nullptr;
    CURLUcode (*mUrlSet)(CURLU*, CURLUPart, const char*, unsigned int) = nullptr;
    CURLUcode (*mUrlGet)(const CURLU*, CURLUPart, char**, unsigned int) = nullptr;
    void (*mFree)(void*) = nullptr;
};

}  // namespace platform
