#pragma once

#include <functional>

namespace platform {

/// The mouse wheel over a pager's carousel: the carousel's own wheel turns (one page a notch,
/// at a page's edge) are switched off, and the notches the page passes on at its edge turn the
/// page only as WheelPageTurn decides; `turn` gets true for the next page. A touchpad's scroll
/// is left to the carousel's swipes. In the test build each notch past the edge is told
/// ("wheel-turn" lines). `carousel` is the AdwCarousel (void*: GTK stays out of this header).
void attachWheelPageTurn(void* carousel, std::function<void(bool next)> turn);

}  // namespace platform
