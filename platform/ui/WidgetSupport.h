#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace platform::widgets {

// Small helpers for the app's GTK parts (widgets travel as GtkWidget* in void*).

/// The text with the characters that could end a CSS string or rule left out (texts such as
/// font names come from the publication).
std::string cssSafe(const std::string& text);
/// " font-family: "NAME"; font-size: Npt;" for a font; "" for none.
std::string cssFont(const std::optional<Font>& font);
/// " color: rgba(...);" (or the property named) for a colour; "" for none.
std::string cssColor(const char* property, const std::optional<Color>& color);
/// Gives a control the name assistive technology reads for it (an icon-only button, a grid
/// cell, a slider, a field whose caption is drawn apart): the one way the app names a control.
/// An empty name takes the name away.
void setAccessibleName(void* widget, const std::string& name);
/// The same and the tooltip the desktop shows while the pointer rests on it (none when empty).
void setAccessibleName(void* widget, const std::string& name, const std::string& tooltip);
/// The name alone: the labels the widget is labelled by (a button's own words, a row's title)
/// are not added to it, where assistive technology would read them after it ("OK OK").
void setOnlyAccessibleName(void* widget, const std::string& name);
/// Keeps a revealer out of the accessible tree while it is closed: hidden once it has slid shut
/// (GTK reports a closed revealer's controls as visible), shown again as reveal() opens it.
void hideRevealerWhenClosed(void* revealer);
/// Opens or closes a revealer, showing it first when it opens.
void reveal(void* revealer, bool shown);
/// Runs the action on every "clicked" of the button; the action goes with the button.
void onClicked(void* button, std::function<void()> action);
/// A point of the widget (in its own coordinates) in the coordinates of its window's surface,
/// as the display server's pointer sees them; none while it is not drawn.
std::optional<std::pair<double, double>> windowPointOf(void* widget, double x, double y);
/// The centre of the widget in its window's surface (windowPointOf), in whole pixels.
std::optional<std::pair<int, int>> windowPoint(void* widget);
/// "x,y" of windowPoint; "" while the widget is not drawn.
std::string windowPointText(void* widget);
/// The widget to set a popover on that points at `widget`: the widget itself, or the page a
/// stack shows (it fills the stack, so a rectangle in the stack stands as it is). A stack holds
/// only its pages: with accessibility on, GTK looks up the page of each of its children and ends
/// the program on a popover, which has none.
void* popoverParent(void* widget);
/// Moves a popover shown above or below its anchor along that side (its arrow still pointing at
/// the anchor's point `pointX`, in the anchor's coordinates) so that, with its content `child`,
/// it lies inside the anchor's window where it fits: the display places popovers against the
/// screen, not the window, so one pointing near the window's side would run past it.
void keepPopoverInWindow(void* popover, void* anchor, double pointX, void* child);
/// Whether a stack changing pages, a revealer sliding or a carousel not at rest on the page that
/// holds it, among the widget's ancestors, is still moving it.
bool movingAround(void* widget);
/// Runs the action once the widget has been drawn for that many frames (a layout has settled);
/// nothing when the widget goes first.
void afterFrames(void* widget, int frames, std::function<void()> action);
/// The same, waiting also until no stack or revealer around the widget is still moving it.
void afterSettled(void* widget, int frames, std::function<void()> action);
/// A text view (or another scrollable whose lines are measured as they are drawn) scrolled up and
/// down, with its scrollbar drawn before it and seen while the text is longer than the view (on
/// the background of the widget that holds them). A
/// text view lays out lines changed just before a frame while it draws them, changing its length
/// then: a scrollbar drawn after it, as a scrolled window's own is, would be drawn in that frame
/// without a place (GTK warns and leaves it out).
void* scrolledText(void* text);

}  // namespace platform::widgets
