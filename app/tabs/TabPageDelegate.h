#pragma once

namespace app {

/// The reading screen's tab container as other parts of the app reach it through the book
/// manager. The manager only keeps it.
class TabPageDelegate {
public:
    virtual ~TabPageDelegate() = default;
};

}  // namespace app
