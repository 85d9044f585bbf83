#pragma once

namespace app {

/// The remote user database and account operations the app uses; the accounts screens call
/// them through the application context's getDatabaseManager().
class RemoteDBDelegate {
public:
    virtual ~RemoteDBDelegate() = default;
};

}  // namespace app
