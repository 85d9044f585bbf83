#pragma once

#include "common/build/TomewrightProgram.h"
#include "common/xml/XmlParser.h"

#include <memory>
#include <optional>

namespace common {

class AppDefinition;
class ConfigHandler;

/// Parser of an app definition file: holds the model to fill and the reader's settings; each
/// parse gets a fresh handler from the subclass's createHandler.
class BaseConfigParser : public XmlParser {
public:
    BaseConfigParser();
    ~BaseConfigParser() override;

    const std::shared_ptr<AppDefinition>& getAppDefinition() const noexcept { return mApp; }
    void setAppDefinition(const std::shared_ptr<AppDefinition>& app) { mApp = app; }
    /// The platform version against which style declarations are filtered; "" when made.
    const String& getAndroidVersion() const noexcept { return mAndroidVersion; }
    void setAndroidVersion(const String& version) { mAndroidVersion = version; }
    /// The edition of the builder program reading the file; none in the app.
    const std::optional<TomewrightProgram>& getBuilderProgram() const noexcept { return mBuilderProgram; }
    void setBuilderProgram(const std::optional<TomewrightProgram>& program) { mBuilderProgram = program; }

    /// Problems of the last parse that did not stop it (bad numbers, unsafe file names), each
    /// "Line N Column M: message"; empty before any parse.
    StringList getProblems() const;

protected:
    /// Keeps the handler of the current parse, so that its problems outlive it.
    void setCurrentHandler(const std::shared_ptr<ConfigHandler>& handler) { mHandler = handler; }

private:
    std::shared_ptr<AppDefinition> mApp;
    String mAndroidVersion{u""};
    std::optional<TomewrightProgram> mBuilderProgram;
    std::shared_ptr<ConfigHandler> mHandler;
};

} // namespace common
