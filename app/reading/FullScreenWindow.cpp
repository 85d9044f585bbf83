#include "reading/FullScreenWindow.h"

#include <utility>

namespace app {

bool FullScreenWindow::modeChanged(bool on, bool byReader) {
    if (on) {
        if (!byReader || mWindow) return false;
        mWindow = true;
        return true;
    }
    return std::exchange(mWindow, false);
}

bool FullScreenWindow::windowLeft() { return std::exchange(mWindow, false); }

}  // namespace app
