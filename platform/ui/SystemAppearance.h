#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace platform {

/// The light or dark appearance of the desktop, with the phone platform's raw values: only
/// Dark (2) counts as dark.
enum class InterfaceStyle { Unspecified = 0, Light = 1, Dark = 2 };

/// The system's light or dark appearance and its changes. Main thread only; observers are
/// called on the main thread, once per change, with the appearance before the change.
class SystemAppearance {
public:
    using Observer = std::function<void(InterfaceStyle previous)>;
    using Token = std::uint64_t;

    virtual ~SystemAppearance() = default;

    /// The process's source; a FakeSystemAppearance (light) stands in until one is installed.
    static SystemAppearance& current();
    /// Installs the source (the caller keeps it alive); nullptr puts the stand-in back.
    static void setCurrent(SystemAppearance* source);

    virtual InterfaceStyle interfaceStyle() const = 0;
    bool isDark() const { return interfaceStyle() == InterfaceStyle::Dark; }

    /// Adds an observer of appearance changes; the token removes it again.
    Token addObserver(Observer observer);
    void removeObserver(Token token);

protected:
    /// Tells every observer that the appearance changed from `previous`.
    void notifyChanged(InterfaceStyle previous);

private:
    Token mLastToken = 0;
    std::map<Token, Observer> mObservers;
};

}  // namespace platform
