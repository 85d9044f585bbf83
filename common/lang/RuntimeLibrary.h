#pragma once

#include <string>

namespace common {

/// A shared library loaded at run time with local binding (its symbols stay out of the
/// process's global namespace), with its calls looked up by name and the first failure kept as
/// the reason it cannot be used. The library stays loaded unless the owner closes it.
class RuntimeLibrary {
public:
    RuntimeLibrary(const RuntimeLibrary&) = delete;
    RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

    bool available() const { return mError.empty(); }
    /// Why the library cannot be used (its name and the loader's reason); empty when it can.
    const std::string& error() const { return mError; }

protected:
    /// Loads `name`; `kind` names it in the reasons ("the PDF library …").
    RuntimeLibrary(const std::string& name, const std::string& kind);
    ~RuntimeLibrary() = default;

    bool loaded() const { return mHandle != nullptr; }
    /// Fills `slot` with the call `symbol`; a missing one becomes the reason, once.
    template <typename Function>
    bool resolve(Function& slot, const char* symbol) {
        slot = reinterpret_cast<Function>(lookUp(symbol));
        return slot != nullptr;
    }
    /// A reason found after loading, e.g. that the library cannot start: "the … library NAME " + what.
    void fail(const std::string& what);
    /// Unloads the library; its calls must not be used afterwards.
    void unload();

private:
    void* lookUp(const char* symbol);

    void* mHandle = nullptr;
    std::string mName;
    std::string mKind;
    std::string mError;
};

}  // namespace common
