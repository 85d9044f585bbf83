#pragma once

namespace imprint {

/// The screen orientations a host may allow, as a mask of the phone platform's bits.
enum InterfaceOrientationMask : unsigned {
    OrientationPortrait = 1u << 1,
    OrientationPortraitUpsideDown = 1u << 2,
    OrientationLandscapeLeft = 1u << 4,
    OrientationLandscapeRight = 1u << 3,
    OrientationAll = OrientationPortrait | OrientationPortraitUpsideDown | OrientationLandscapeLeft |
                     OrientationLandscapeRight,
};

/// One screen orientation, with the phone platform's raw values.
enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

}  // namespace imprint
