#pragma once

#include "platform/ui/View.h"

#include <array>
#include <optional>

namespace app {

/// Where the parts of a chapter page's scene go: the eight border pictures around the page,
/// the top illustration area under the top border, and the two panes with the divider line
/// and its grip between them, one above the other or side by side. The page's constraint
/// constants go in (points); rectangles in the page's coordinates come out. No length comes
/// out negative or beyond the page, whatever goes in: a pane 2 longer than the room there is
/// leaves pane 1 empty, never overlapped. Platform-free; the GTK part applies the rectangles.
class PaneLayout {
public:
    struct Size {
        double width = 0;
        double height = 0;
    };

    /// The scene as the page's constraints describe it.
    struct Scene {
        Size page;
        /// Thickness of the four border edges.
        double borderTop = 0;
        double borderBottom = 0;
        double borderLeft = 0;
        double borderRight = 0;
        /// The four corner pictures.
        Size topLeft;
        Size topRight;
        Size bottomLeft;
        Size bottomRight;
        /// Height of the top illustration area (0: closed).
        double imageHeight = 0;
        /// Pane 2 beside pane 1 (its width constraint active) rather than below it.
        bool sideBySide = false;
        /// Pane 2's height (below) or width (beside); 0 closes it.
        double pane2Length = 0;
        /// Thickness of the divider line; 0 hides it.
        double dividerThickness = 0;
        Size grip;
        /// The interface runs right to left: side by side, pane 1 stands at the right.
        bool rightToLeft = false;
    };

    /// The border pictures in the order of their views.
    enum BorderPiece { TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight, BorderPieces };

    struct Frames {
        platform::Rect pane1;
        platform::Rect pane2;
        platform::Rect dividerLine;
        platform::Rect dividerGrip;
        platform::Rect image;
        std::array<platform::Rect, BorderPieces> borders{};
    };

    static Frames frames(const Scene& scene);

    /// A collection button of its natural size at the top trailing corner of its pane, inset by
    /// ButtonInset (trailing is the right edge, or the left one right to left), and never
    /// larger than the pane.
    static platform::Rect configButton(const platform::Rect& pane, Size button, bool rightToLeft);
    /// The part of the pane its page takes: the whole pane, or with a collection button shown over
    /// it, what lies below the button and ButtonInset under it, so that no text is ever drawn
    /// beneath the button, whatever the pane's width, text size or scroll position.
    static platform::Rect belowButton(const platform::Rect& pane, const std::optional<platform::Rect>& button);
    static constexpr double ButtonInset = 6;
};

}  // namespace app
