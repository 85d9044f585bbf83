#pragma once

#include <curl/curl.h>

#include <string>

namespace app {

/// The transfer library behind publication downloads, loaded when the first download starts
/// instead of with the program: it and the TLS, Kerberos, LDAP and SSH libraries it pulls in
/// would otherwise all be loaded (and relocated) before the first page shows, for a feature only
/// a container app uses. Gives the download the few entry points it calls.
class CurlLibrary {
public:
    /// The run-time name of the library the headers describe.
    static constexpr const char* DefaultName = "libcurl.so.4";

    /// The process's instance of DefaultName, loaded and initialised on first use (thread-safe)
    /// and kept for the rest of the process. A failure to load is logged once.
    static const CurlLibrary& shared();

    /// Loads the named library and its global state; available() says whether that worked.
    explicit CurlLibrary(const std::string& name);
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    bool available() const { return mError.empty(); }
    /// Why the library cannot be used (its name and the loader's reason); empty when it can.
    const std::string& error() const { return mError; }

    /// The library's own calls; only valid when available().
    CURL* easyInit() const { return mEasyInit(); }
    void easyCleanup(CURL* handle) const { mEasyCleanup(handle); }
    CURLcode easyPerform(CURL* handle) const { return mEasyPerform(handle); }
    const char* easyStrerror(CURLcode code) const { return mEasyStrerror(code); }
    template <typename Value>
    CURLcode getInfo(CURL* handle, CURLINFO info, Value* value) const {
        return mEasyGetinfo(handle, info, value);
    }
    curl_slist* slistAppend(curl_slist* list, const char* text) const { return mSlistAppend(list, text); }
    void slistFreeAll(curl_slist* list) const { mSlistFreeAll(list); }
    template <typename Value>
    CURLcode setOption(CURL* handle, CURLoption option, Value value) const {
        return mEasySetopt(handle, option, value);
    }

private:
    bool resolveAll();
    template <typename Function>
    bool resolve(Function& slot, const char* symbol);

    void* mHandle = nullptr;
    std::string mError;
    bool mInitialised = false;
    CURLcode (*mGlobalInit)(long) = nullptr;
    void (*mGlobalCleanup)() = nullptr;
    CURL* (*mEasyInit)() = nullptr;
    void (*mEasyCleanup)(CURL*) = nullptr;
    CURLcode (*mEasySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*mEasyPerform)(CURL*) = nullptr;
    const char* (*mEasyStrerror)(CURLcode) = nullptr;
    CURLcode (*mEasyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    curl_slist* (*mSlistAppend)(curl_slist*, const char*) = nullptr;
    void (*mSlistFreeAll)(curl_slist*) = nullptr;
};

}  // namespace app
