#pragma once

namespace platform {
class Screen;
}

namespace app {

/// Takes a screen away the way it came: popped when a screen lies under it in its navigation
/// stack, else dismissed (a screen presented at the root of its own stack, whose pop would
/// leave the reader with no way back).
void leaveScreen(platform::Screen& screen, bool animated);

}  // namespace app
