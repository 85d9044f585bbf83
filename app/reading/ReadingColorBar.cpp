/*
 * Turns the colour bar's items into buttons, and the choice of a button or key into a call on the
 * host. The items are the one list behind both: buttons() drops the spaces but keeps the order,
 * and widget() walks items and buttons side by side, once, so setItems() has to come before it.
 * choose() acts only on what outcome() allows, so a hidden bar calls nothing.
 */
#include "reading/ReadingColorBar.h"

#include "shortcuts/ShortcutTable.h"

namespace app {

namespace {

std::string tooltipOf(const ColorBarItem& item) {
    if (item.kind == ColorBarItem::Kind::Clear) return "Remove the highlight (Delete)";
    const std::string number = item.identifier.toUtf8();
    // Only a one-character number has a key to tell: "3" gives "Highlight in colour 3 (3)", "10"
    // gives no brackets. buttons() cuts the name at " (", so that text must stay the mark of the
    // key.
    return number.size() == 1 ? "Highlight in colour " + number + " (" + number + ")" : "Highlight in colour " + number;
}

}  // namespace

ReadingColorBar::ReadingColorBar(Host host) : mHost(std::move(host)) {}

void ReadingColorBar::setItems(ColorBarItems items) { mItems = std::move(items); }

std::vector<ReadingColorBar::Button> ReadingColorBar::buttons() const {
    std::vector<Button> buttons;
    for (const ColorBarItem& item : mItems) {
        if (item.kind == ColorBarItem::Kind::Space) continue;
        const std::string tooltip = tooltipOf(item);
        // A button is named by what it does, its key left to the tooltip.
        buttons.push_back({item.kind == ColorBarItem::Kind::Clear ? "clear" : item.identifier.toUtf8(),
                           tooltip.substr(0, tooltip.find(" (")), tooltip, item.colour});
    }
    return buttons;
}

ReadingColorBar::Outcome ReadingColorBar::outcome(const std::string& choice) const {
    if (!mHost.shown || !mHost.shown()) return Outcome::None;
    for (const ColorBarItem& item : mItems) {
        if (item.kind == ColorBarItem::Kind::Clear && choice == "clear") return Outcome::Clear;
        if (item.kind == ColorBarItem::Kind::Colour && item.identifier.toUtf8() == choice) return Outcome::Highlight;
    }
    return Outcome::None;
}

ReadingColorBar::Outcome ReadingColorBar::choose(const std::string& choice) {
    const Outcome outcome = this->outcome(choice);
    switch (outcome) {
        case Outcome::Highlight:
            // A missing handler is skipped, yet the outcome is still returned as Highlight.
            if (mHost.highlight) mHost.highlight(common::String::fromUtf8(choice));
            break;
        case Outcome::Clear:
            if (mHost.clear) mHost.clear();
            break;
        case Outcome::None: break;
    }
    return outcome;
}

bool ReadingColorBar::close() {
    if (!mHost.shown || !mHost.shown()) return false;
    if (mHost.close) mHost.close();
    return true;
}

std::vector<ReadingColorBar::KeyChoice> ReadingColorBar::keyChoices() {
    std::vector<KeyChoice> choices;
    const std::vector<std::string> colourKeys = ShortcutTable::accelerators(ShortcutAction::HighlightColour);
    // Keys count from 0 and colours from 1: the first accelerator chooses "1".
    for (std::size_t k = 0; k < colourKeys.size(); ++k) choices.push_back({colourKeys[k], std::to_string(k + 1)});
    choices.push_back({ShortcutTable::trigger(ShortcutAction::RemoveHighlight), "clear"});
    return choices;
}

}  // namespace app
