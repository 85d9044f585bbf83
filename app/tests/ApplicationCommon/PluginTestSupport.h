#pragma once

#include "platform/core/ClassRegistry.h"

#include "common/lang/Log.h"

#include <memory>
#include <string>
#include <utility>

namespace plugintest {

/// Registers a class under a name for one test and removes it again.
class ScopedClass {
public:
    ScopedClass(common::String name, platform::ClassRegistry::Factory factory) : mName(std::move(name)) {
        platform::ClassRegistry::shared().registerClass(mName, std::move(factory));
    }
    ~ScopedClass() { platform::ClassRegistry::shared().unregisterClass(mName); }
    ScopedClass(const ScopedClass&) = delete;
    ScopedClass& operator=(const ScopedClass&) = delete;

private:
    common::String mName;
};

template <typename T>
platform::ClassRegistry::Factory factoryOf() {
    return [] { return std::make_shared<T>(); };
}

/// An object that answers no message at all.
class SilentObject : public platform::RegisteredObject {};

/// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        common::Log::setSink([this](common::LogLevel, const std::string& line) { mText += line + "\n"; });
    }
    ~LogCapture() { common::Log::setSink({}); }
    const std::string& text() const { return mText; }
    bool contains(const std::string& part) const { return mText.find(part) != std::string::npos; }

private:
    std::string mText;
};

}  // namespace plugintest
