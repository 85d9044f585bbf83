/*
 * Separates the code that chooses a border's pictures and sizes from the object that holds the
 * views: the caller fetches an image view through a getter and gives its measures through the
 * matching setter.
 */
#pragma once

#include <memory>

namespace platform {
class ImageView;
}

namespace app {

/// How Borders reaches a page's eight border image views and sets their sizes (points).
class BorderDelegate {
public:
    // Lets an implementer be destroyed correctly through a pointer to this interface.
    virtual ~BorderDelegate() = default;

    virtual void setBottomHeightConstraint(double size) = 0;
    virtual void setTopHeightConstraint(double size) = 0;
    virtual void setLeftWidthConstraint(double size) = 0;
    virtual void setRightWidthConstraint(double size) = 0;
    // Height comes first in the corner setters. Both arguments are doubles, so swapping them
    // compiles without a word and turns a 20 by 30 corner into 30 by 20.
    virtual void setBottomLeftConstraints(double height, double width) = 0;
    virtual void setBottomRightConstraints(double height, double width) = 0;
    virtual void setTopLeftConstraints(double height, double width) = 0;
    virtual void setTopRightConstraints(double height, double width) = 0;
    virtual std::shared_ptr<platform::ImageView> getTopLeft() = 0;
    virtual std::shared_ptr<platform::ImageView> getTopRight() = 0;
    virtual std::shared_ptr<platform::ImageView> getBottomLeft() = 0;
    virtual std::shared_ptr<platform::ImageView> getBottomRight() = 0;
    virtual std::shared_ptr<platform::ImageView> getTop() = 0;
    virtual std::shared_ptr<platform::ImageView> getBottom() = 0;
    virtual std::shared_ptr<platform::ImageView> getLeft() = 0;
    virtual std::shared_ptr<platform::ImageView> getRight() = 0;
};

}  // namespace app
