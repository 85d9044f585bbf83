#pragma once

namespace app {

/// The pager as a chapter page sees it.
class RizezivorPageControllerDelegate {
public:
    virtual ~RizezivorPageControllerDelegate() = default;

    /// True while the pager moves from one page to another.
    virtual bool isInTransition() const = 0;
};

}  // namespace app
