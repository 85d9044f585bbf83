#pragma once

namespace imprint {

/// Where the headless compositor puts the text and its reference on a picture width x height:
/// sizes from the width, the block centred, heights as the text layout measured them.
struct TextBlockGeometry {
    double fontSize = 0;           ///< width / 12
    double referenceFontSize = 0;  ///< fontSize x 0.65
    double gap = 0;                ///< fontSize x 0.4, between text and reference
    double blockX = 0;             ///< (width - blockWidth) / 2
    double blockWidth = 0;         ///< 0.75 x width
    double blockTop = 0;           ///< (height - block height) / 2
    double textHeight = 0;         ///< 0 for an empty text
    bool hasReference = false;
    double referenceTop = 0;       ///< blockTop + textHeight + gap
    double referenceHeight = 0;

    double blockHeight() const { return hasReference ? textHeight + gap + referenceHeight : textHeight; }
    /// The sizes and the block's width and left edge for a picture width x height; the heights
    /// and tops still 0.
    static TextBlockGeometry sized(double width);
    /// Fills in the heights measured and the tops they give on a picture of that height.
    void place(double height, double measuredTextHeight, bool reference, double measuredReferenceHeight);
};

}  // namespace imprint
