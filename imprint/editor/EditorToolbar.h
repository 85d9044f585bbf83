#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace imprint {

/// The editor's tool panels, stacked in one container: the last of the order lies on top.
enum class EditorPanel {
    alignment,
    extras,
    colour,
    colourPicker,
    wordColour,
    fontSize,
    referenceFont,
    shadow,
    colourFilter,
    fontList,
    pictureChooser,
};

/// The toolbar's logic: which button is selected, the panels' stacking order and the word
/// colour mode. A button brings its panel to the front and becomes the selected one; a
/// panel's close (or Escape) sends the top panel to the back, uncovering the one below, and
/// leaves the selection. Word taps colour words only while the word colour button is the
/// last one tapped. At start the picture chooser lies on top and its button is selected.
class EditorToolbar {
public:
    /// Without a reference there is no reference panel (nor button).
    explicit EditorToolbar(bool referencePresent);

    /// The panel a toolbar button shows: every panel but the colour picker has one.
    void tap(EditorPanel button);
    /// The colour panels' request: the picker comes over every panel.
    void showColourPicker();
    /// Sends the top panel to the back; the panel now on top.
    EditorPanel closeTop();

    EditorPanel top() const { return mOrder.back(); }
    const std::vector<EditorPanel>& order() const { return mOrder; }
    EditorPanel selected() const { return mSelected; }
    bool wordColourActive() const { return mWordColourActive; }
    /// Whether the picture turn (rotate) acts: only while the picture button is selected.
    bool rotateOffered() const { return mSelected == EditorPanel::pictureChooser; }
    /// The first tap on the word colour button asks for the word tap to be attached; later
    /// taps reuse it.
    bool takeWordTapRequest();

private:
    void bringToFront(EditorPanel panel);

    std::vector<EditorPanel> mOrder;
    EditorPanel mSelected = EditorPanel::pictureChooser;
    bool mWordColourActive = false;
    bool mWordTapAttached = false;
    bool mWordTapWanted = false;
};

}  // namespace imprint
