/*
 * Loads a shared library and keeps the first failure as text, so that later ones, such as look-ups
 * after a failed load, do not hide the cause.
 */
#include "common/lang/RuntimeLibrary.h"

#include <dlfcn.h>

namespace common {

RuntimeLibrary::RuntimeLibrary(const std::string& name, const std::string& kind) : mName(name), mKind(kind) {
    // RTLD_NOW binds all functions at once, so an unresolved one fails the load here instead of a
    // later call.
    mHandle = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (mHandle == nullptr) {
        const char* reason = dlerror();
        mError = "cannot load the " + kind + " library " + name + ": " + (reason ? reason : "unknown reason");
    }
}

void* RuntimeLibrary::lookUp(const char* symbol) {
    void* found = mHandle ? dlsym(mHandle, symbol) : nullptr;
    if (found == nullptr && mError.empty()) fail(std::string("lacks ") + symbol);
    return found;
}

void RuntimeLibrary::fail(const std::string& what) {
    if (mError.empty()) mError = "the " + mKind + " library " + mName + " " + what;
}

void RuntimeLibrary::unload() {
    if (mHandle != nullptr) dlclose(mHandle);
    // Makes a second unload do nothing and later look-ups return null.
    mHandle = nullptr;
}

}  // namespace common
