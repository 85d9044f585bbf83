/*
 * Keeps the panels' stacking order in one vector whose last element is on top, beside the selected
 * button and the word colour mode. A tap changes all three, while showing the picker or closing a
 * panel only reorders. The vector is filled at construction and panels are only moved afterwards,
 * so it is never empty.
 */
#include "imprint/editor/EditorToolbar.h"

#include <algorithm>

namespace imprint {

EditorToolbar::EditorToolbar(bool referencePresent) {
    // The stacking order of the panels as they are added, later ones on top; the two panel
    // screens (font list, picture chooser) last, so the picture chooser shows first.
    mOrder = {EditorPanel::alignment, EditorPanel::extras, EditorPanel::colour, EditorPanel::colourPicker, EditorPanel::wordColour,
              EditorPanel::fontSize};
    if (referencePresent) mOrder.push_back(EditorPanel::referenceFont);
    mOrder.insert(mOrder.end(), {EditorPanel::shadow, EditorPanel::colourFilter, EditorPanel::fontList,
                                 EditorPanel::pictureChooser});
}

void EditorToolbar::bringToFront(EditorPanel panel) {
    auto found = std::find(mOrder.begin(), mOrder.end(), panel);
    // A panel that was not added, such as the reference panel without a reference, is left out
    // rather than inserted.
    if (found == mOrder.end()) return;
    mOrder.erase(found);
    mOrder.push_back(panel);
}

void EditorToolbar::tap(EditorPanel button) {
    if (button == EditorPanel::colourPicker) return;
    // Checked before any state changes, so a button without a panel leaves the selection and word
    // colour mode alone.
    if (std::find(mOrder.begin(), mOrder.end(), button) == mOrder.end()) return;
    // Any other button ends the word colour mode, but the attached flag stays set, so the
    // attachment is requested once only.
    mWordColourActive = button == EditorPanel::wordColour;
    if (mWordColourActive && !mWordTapAttached) {
        mWordTapAttached = true;
        mWordTapWanted = true;
    }
    mSelected = button;
    bringToFront(button);
}

void EditorToolbar::showColourPicker() { bringToFront(EditorPanel::colourPicker); }

EditorPanel EditorToolbar::closeTop() {
    const EditorPanel closed = mOrder.back();
    mOrder.pop_back();
    // At start the picture chooser goes to the bottom and the font list is uncovered; closing
    // every panel in turn brings the first one back.
    mOrder.insert(mOrder.begin(), closed);
    return mOrder.back();
}

bool EditorToolbar::takeWordTapRequest() {
    const bool wanted = mWordTapWanted;
    // Reading clears the request, so a second call returns false.
    mWordTapWanted = false;
    return wanted;
}

}  // namespace imprint
