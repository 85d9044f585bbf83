/*
 * Turns the lengths of one Scene into rectangles by plain arithmetic and keeps no state between
 * calls. The scene's lengths first pass through paneLength, which drops unusable values and caps
 * the rest. frames places the border pieces, then cuts borders, illustration, divider and panes in
 * turn from the room still free. configButton and belowButton work on a finished pane rectangle.
 */
#include "pages/PaneLayout.h"

#include <algorithm>
#include <cmath>

namespace app {

using platform::Rect;

namespace {

/// A length as the layout takes it: not finite or negative is 0, and at most `limit`.
double paneLength(double length, double limit) {
    // NaN compares false with everything, so without the isfinite test it would pass this check
    // and std::min and reach the rectangles.
    if (!std::isfinite(length) || length <= 0) return 0;
    return std::min(length, std::max(0.0, limit));
}

PaneLayout::Size paneSize(PaneLayout::Size size, const PaneLayout::Size& limit) {
    return {paneLength(size.width, limit.width), paneLength(size.height, limit.height)};
}

/// A rectangle of the grip's size centred on the divider line.
Rect gripCentredOn(const Rect& line, PaneLayout::Size grip) {
    // A hidden divider gets an empty grip. Otherwise the grip sticks out past the thin line: a
    // line at x 0, y 200, 300 wide and 2 thick puts a 40 by 20 grip at x 130, y 191.
    if (line.width <= 0 || line.height <= 0) return {line.x, line.y, 0, 0};
    const double centreX = line.x + line.width / 2;
    const double centreY = line.y + line.height / 2;
    return {centreX - grip.width / 2, centreY - grip.height / 2, grip.width, grip.height};
}

void placeBorderPieces(const PaneLayout::Scene& scene, const PaneLayout::Size& page, PaneLayout::Frames& frames) {
    const auto tl = paneSize(scene.topLeft, page);
    const auto tr = paneSize(scene.topRight, page);
    const auto bl = paneSize(scene.bottomLeft, page);
    const auto br = paneSize(scene.bottomRight, page);
    const double top = paneLength(scene.borderTop, page.height);
    const double bottom = paneLength(scene.borderBottom, page.height);
    const double left = paneLength(scene.borderLeft, page.width);
    const double right = paneLength(scene.borderRight, page.width);
    const double w = page.width;
    const double h = page.height;
    auto& b = frames.borders;
    b[PaneLayout::TopLeft] = {0, 0, tl.width, tl.height};
    b[PaneLayout::TopRight] = {w - tr.width, 0, tr.width, tr.height};
    b[PaneLayout::BottomLeft] = {0, h - bl.height, bl.width, bl.height};
    b[PaneLayout::BottomRight] = {w - br.width, h - br.height, br.width, br.height};
    // An edge fills the gap between its corners: on a page 400 wide, corners of 50 and 70 leave an
    // edge 280 long from x 50. Corners that together exceed the page leave it 0.
    b[PaneLayout::Top] = {tl.width, 0, std::max(0.0, w - tl.width - tr.width), top};
    b[PaneLayout::Bottom] = {bl.width, h - bottom, std::max(0.0, w - bl.width - br.width), bottom};
    b[PaneLayout::Left] = {0, tl.height, left, std::max(0.0, h - tl.height - bl.height)};
    b[PaneLayout::Right] = {w - right, tr.height, right, std::max(0.0, h - tr.height - br.height)};
}

}  // namespace

PaneLayout::Frames PaneLayout::frames(const Scene& scene) {
    Frames frames;
    const Size page{paneLength(scene.page.width, scene.page.width), paneLength(scene.page.height, scene.page.height)};
    placeBorderPieces(scene, page, frames);

    // The content lies inside the border edges; the illustration area heads it.
    const double left = paneLength(scene.borderLeft, page.width);
    // The right border is capped at what the left one leaves: on a page 100 wide, 70 and 50 become
    // 70 and 30, and the content is 0 wide, not negative.
    const double right = paneLength(scene.borderRight, page.width - left);
    const double top = paneLength(scene.borderTop, page.height);
    const double bottom = paneLength(scene.borderBottom, page.height - top);
    const double x0 = left;
    const double contentWidth = page.width - left - right;
    const double image = paneLength(scene.imageHeight, page.height - top - bottom);
    frames.image = {x0, top, contentWidth, image};
    const double y0 = top + image;
    const double contentHeight = page.height - top - bottom - image;

    // Pane 2 and the divider take their lengths first; pane 1 gets what is left.
    const double room = scene.sideBySide ? contentWidth : contentHeight;
    const double divider = paneLength(scene.dividerThickness, room);
    // With room 300 and a divider of 2, a pane 2 of 120 leaves pane 1 178; a pane 2 of 500 is cut
    // to 298 and pane 1 gets 0.
    const double pane2 = paneLength(scene.pane2Length, room - divider);
    const double pane1 = room - divider - pane2;
    const Size grip = paneSize(scene.grip, page);
    if (!scene.sideBySide) {
        frames.pane1 = {x0, y0, contentWidth, pane1};
        frames.dividerLine = {x0, y0 + pane1, contentWidth, divider};
        frames.pane2 = {x0, y0 + pane1 + divider, contentWidth, pane2};
    } else if (!scene.rightToLeft) {
        frames.pane1 = {x0, y0, pane1, contentHeight};
        frames.dividerLine = {x0 + pane1, y0, divider, contentHeight};
        frames.pane2 = {x0 + pane1 + divider, y0, pane2, contentHeight};
    } else {
        frames.pane2 = {x0, y0, pane2, contentHeight};
        frames.dividerLine = {x0 + pane2, y0, divider, contentHeight};
        frames.pane1 = {x0 + pane2 + divider, y0, pane1, contentHeight};
    }
    frames.dividerGrip = gripCentredOn(frames.dividerLine, grip);
    return frames;
}

Rect PaneLayout::configButton(const Rect& pane, Size button, bool rightToLeft) {
    // Capping the inset at half the pane keeps the subtractions below from going negative: a pane
    // 8 wide has an inset of 4 and a button 0 wide.
    const double inset = std::min({ButtonInset, pane.width / 2, pane.height / 2});
    const double width = paneLength(button.width, pane.width - 2 * inset);
    const double height = paneLength(button.height, pane.height - 2 * inset);
    const double x = rightToLeft ? pane.x + inset : pane.x + pane.width - inset - width;
    return {x, pane.y + inset, width, height};
}

Rect PaneLayout::belowButton(const Rect& pane, const std::optional<Rect>& button) {
    if (!button || button->height <= 0) return pane;
    const double bottom = pane.y + pane.height;
    // std::clamp needs its lower bound at or below the upper one, so the pane's height must not be
    // negative. A pane 400 high at y 0 with a button 30 high at y 6 gives top 42 and height 358.
    const double top = std::clamp(button->y + button->height + ButtonInset, pane.y, bottom);
    return {pane.x, top, pane.width, bottom - top};
}

}  // namespace app
