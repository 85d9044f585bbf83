/*
 * Converts the order of the selected-text toolbar buttons between a comma-separated text and a
 * list. Reading is tolerant: pieces that match no button are dropped, repeats are ignored, and
 * buttons the text leaves out are added at the end. Writing joins the button texts exactly as the
 * list gives them.
 */
#include "rizezivor/config/SelectedTextToolbarButton.h"

#include "common/text/StringUtils.h"

#include <algorithm>

namespace rizezivor {

namespace {

// Keeps the first position of a button and ignores later ones, comparing with the button's own
// equality. The search is linear, which suits a short toolbar list.
void appendOnce(std::vector<SelectedTextToolbarButton>& list, const SelectedTextToolbarButton& button) {
    if (std::find(list.begin(), list.end(), button) == list.end()) list.push_back(button);
}

} // namespace

// The result holds every button of values() exactly once, whatever the text says. If values() is
// A, B, C and the text names C, an unknown word, then C again, the named part gives C alone and
// the completion makes it C, A, B.
std::vector<SelectedTextToolbarButton> SelectedTextToolbarButton::parseOrder(const common::String& text) {
    std::vector<SelectedTextToolbarButton> order;
    if (common::StringUtils::isNotBlank(text)) {
        for (const common::String& piece : common::StringUtils::split(text, u',', true)) {
            // A piece fromString does not recognise yields no button and is skipped, so one bad
            // name does not discard the rest of the order.
            if (const auto button = fromString(piece)) appendOnce(order, *button);
        }
    }
    // Must run after the named buttons, since appendOnce keeps the earliest position. It appends
    // what the text omitted in the order of values(), and for a blank text it supplies the whole
    // list.
    for (const SelectedTextToolbarButton& button : values()) appendOnce(order, button);
    return order;
}

// Duplicates in the list are written as they come; parseOrder is the side that removes them.
// Button texts are not escaped, so one containing a comma would be split into two pieces when read
// back.
common::String SelectedTextToolbarButton::toCsv(const std::vector<SelectedTextToolbarButton>& buttons) {
    common::String csv(u"");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // The comma goes before each button but the first, so there is no trailing separator and a
        // single button yields just its text.
        if (i > 0) csv += u",";
        csv += buttons[i].getText();
    }
    return csv;
}

} // namespace rizezivor
