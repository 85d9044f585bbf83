#pragma once

// A scroll of the page shown, as a reader's steady scroll looks to the page: a few pixels each
// animation frame for 1.5 s at 60 frames a second, timing the frames. A frame that comes late is
// one the page could not draw in time: its process was busy (with a neighbour page loading in the
// same process, say). The body of an async function; it answers {"longest": ms, "slow": frames
// over 50 ms}.

namespace benchsupport {

inline constexpr const char* ScrollProbeBody =
    "const frames = 90, step = 4;"
    "return await new Promise(function (done) {"
    "  let last = 0, longest = 0, slow = 0, left = frames;"
    "  function frame(now) {"
    "    if (last) { const gap = now - last; longest = Math.max(longest, gap); if (gap > 50) ++slow; }"
    "    last = now;"
    "    window.scrollBy(0, step);"
    "    if (--left > 0) requestAnimationFrame(frame); else done({longest: longest, slow: slow});"
    "  }"
    "  requestAnimationFrame(frame);"
    "});";

}  // namespace benchsupport
