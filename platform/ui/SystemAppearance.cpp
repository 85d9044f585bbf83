#include "platform/ui/SystemAppearance.h"

#include "platform/ui/FakeSystemAppearance.h"

#include <vector>

namespace platform {

namespace {

SystemAppearance*& installedSource() {
    static SystemAppearance* source = nullptr;
    return source;
}

}  // namespace

SystemAppearance& SystemAppearance::current() {
    static FakeSystemAppearance standIn;
    SystemAppearance* source = installedSource();
    return source ? *source : standIn;
}

void SystemAppearance::setCurrent(SystemAppearance* source) { installedSource() = source; }

SystemAppearance::Token SystemAppearance::addObserver(Observer observer) {
    mObservers.emplace(++mLastToken, std::move(observer));
    return mLastToken;
}

void SystemAppearance::removeObserver(Token token) { mObservers.erase(token); }

void SystemAppearance::notifyChanged(InterfaceStyle previous) {
    // Observers may remove themselves (or others) while they run: call from a snapshot of the
    // tokens and skip those gone meanwhile.
    std::vector<Token> tokens;
    for (const auto& [token, observer] : mObservers) tokens.push_back(token);
    for (Token token : tokens) {
        auto found = mObservers.find(token);
        if (found == mObservers.end()) continue;
        Observer observer = found->second;
        observer(previous);
    }
}

}  // namespace platform
