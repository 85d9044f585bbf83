#pragma once

namespace app {

/// The registration screen's delegate: the reader chose to skip registering.
class AuthorizationDelegate {
public:
    virtual ~AuthorizationDelegate() = default;
    virtual void skipAuthorization() = 0;
};

}  // namespace app
