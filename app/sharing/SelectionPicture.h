#pragma once

#include "common/text/String.h"
#include "platform/ui/Color.h"

#include <filesystem>
#include <memory>

namespace platform {
class Image;
}

namespace app {

/// The one picture of a verse selection shared as a video of one picture: the verses and their
/// reference in white over the page colour, drawn by the headless compositor from an input of
/// its own (the editor's configuration stays as it is). The values are taken on the main
/// thread; the drawing blocks and runs on the media worker.
class SelectionPicture {
public:
    static constexpr int Width = 960;
    static constexpr int Height = 540;

    platform::Color background = platform::Color::darkGray();
    common::String text{u""};
    common::String reference{u""};

    /// The drawn picture, with two scratch files beside `beside` (removed again); the plain
    /// page colour when the text cannot be drawn on it; none when not even that can be written.
    std::shared_ptr<platform::Image> draw(const std::filesystem::path& beside) const;
};

}  // namespace app
