#pragma once

#include "common/text/String.h"
#include "platform/ui/Button.h"

#include <memory>
#include <optional>

namespace app {

/// One book button of the book selector as the selector fills it: the button's title,
/// colours and font, where it sits in its section and the id of the book it stands for.
struct BookCollectionViewCell {
    enum class ContentAlignment { Natural, Left, Right };

    std::shared_ptr<platform::Button> button = std::make_shared<platform::Button>(platform::Button::Type::Custom);
    int section = 0;
    int book = 0;
    common::String bookId{u""};
    /// The button's font; none keeps the layout's.
    std::optional<platform::Font> font;
    ContentAlignment contentAlignment = ContentAlignment::Natural;
    /// Its width in the grid (the list fills the row).
    double width = 0;
    /// Drawn mirrored, so that it reads normally inside a mirrored grid.
    bool mirrored = false;
};

/// One section heading of the book selector.
struct BookSectionCollectionReusableView {
    common::String text{u""};
    std::optional<platform::Color> textColor;
    std::optional<platform::Font> font;
    bool alignRight = false;
    bool mirrored = false;
};

}  // namespace app
