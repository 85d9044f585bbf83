#pragma once

namespace app {

/// What a page shares of the reader's selection.
enum class MediaShareTypes { text = 0, audio = 1, video = 2, singleImageVideo = 3 };

}  // namespace app
