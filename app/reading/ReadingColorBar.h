#pragma once

#include "reading/ReadingScreenColorBar.h"

#include "platform/ui/Color.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace app {

/// The reading screen's highlight colour bar, a part of its own: the colours it offers (one
/// button per highlight style, spread evenly, the clear button last), what each choice does and
/// its keys. It shows in the action bar's place while verses are selected; a button, or while it
/// shows a key, chooses: 1 to 9 a colour, Delete the clear button. A keyboard in the action bar
/// that chose Highlight goes on to the bar as soon as its buttons are drawn
/// (ReadingKeyboard::focusBar), where the arrows and Tab move it over the buttons and Return or
/// Space presses the one it is on. Closed by the way back (Escape), the colours give the
/// selection back its actions and the keyboard back to the verse. With status reports on, the
/// bar reports its buttons ("color-bar" lines), each choice ("color-bar-choice") and its
/// closing ("color-bar-hidden"). Main thread only.
class ReadingColorBar {
public:
    /// What the reading screen does for the bar.
    struct Host {
        /// Whether the bar shows now.
        std::function<bool()> shown;
        /// A colour (its number) was chosen for the selected verses.
        std::function<void(const common::String& colour)> highlight;
        /// The clear button was chosen.
        std::function<void()> clear;
        /// The way back: the colours close, the selection's actions come back and the keyboard
        /// goes back to the verse.
        std::function<void()> close;
    };
    explicit ReadingColorBar(Host host);
    ~ReadingColorBar();
    ReadingColorBar(const ReadingColorBar&) = delete;
    ReadingColorBar& operator=(const ReadingColorBar&) = delete;

    /// The items in bar order (ColorBarItem), built by the screen from its highlight styles.
    void setItems(ColorBarItems items);
    const ColorBarItems& items() const { return mItems; }

    /// One button of the bar, in bar order (the spaces between them left out).
    struct Button {
        /// What it chooses: the colour's number, or "clear".
        std::string choice;
        /// What assistive technology reads: what it does.
        std::string name;
        /// Its tooltip: what it does and its key.
        std::string tooltip;
        platform::Color colour{0, 0, 0, 1};
    };
    std::vector<Button> buttons() const;

    /// What a choice (a button's, or a key's: a colour's number or "clear") does.
    enum class Outcome { None, Highlight, Clear };
    /// The choice's outcome while the bar shows; None while it is hidden or for a colour it does
    /// not offer (a key past its last colour).
    Outcome outcome(const std::string& choice) const;
    /// Makes the choice, as outcome() says; what it did.
    Outcome choose(const std::string& choice);
    /// The way back while the bar shows: it closes (Host::close); false while it is hidden.
    bool close();
    /// The choices of the bar's keys: the n-th key of the colours' row is colour n, then the
    /// clear button's key.
    struct KeyChoice {
        std::string trigger;
        std::string choice;
    };
    static std::vector<KeyChoice> keyChoices();

    /// The bar's widget (a GtkRevealer, as void*), made once and drawn from the items.
    void* widget();
    /// The widget as made, null before widget(): the keyboard's owner looks at where the focus is.
    void* madeWidget() const;
    /// Shows or hides the widget as the host says the bar is.
    void update();

    /// What the widget's signals hold of the part (weakly).
    struct Native;

private:
    Host mHost;
    ColorBarItems mItems;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
