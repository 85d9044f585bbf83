/*
 * Works out the text block in two steps, sized from the width and then place from the measured
 * heights.
 */
#include "imprint/compositor/TextBlockGeometry.h"

namespace imprint {

// Width 1200 gives font size 100, reference 65, gap 40 and a block 900 wide at x 150.
TextBlockGeometry TextBlockGeometry::sized(double width) {
    TextBlockGeometry geometry;
    geometry.fontSize = width / 12;
    geometry.referenceFontSize = geometry.fontSize * 0.65;
    geometry.gap = geometry.fontSize * 0.4;
    geometry.blockWidth = 0.75 * width;
    geometry.blockX = (width - geometry.blockWidth) / 2;
    return geometry;
}

void TextBlockGeometry::place(double height, double measuredTextHeight, bool reference, double measuredReferenceHeight) {
    textHeight = measuredTextHeight;
    hasReference = reference;
    referenceHeight = reference ? measuredReferenceHeight : 0;
    // blockHeight() reads the three fields set above, so they come first. Height 800 with text
    // 120, gap 40 and reference 80 gives top 280 and referenceTop 440.
    blockTop = (height - blockHeight()) / 2;
    referenceTop = blockTop + textHeight + (reference ? gap : 0);
}

}  // namespace imprint
