#pragma once

#include "platform/ui/Font.h"

#include <memory>
#include <optional>

namespace platform {
class Button;
}

namespace app {

class BookCollection;
class Vedodurod;

/// The look both number grids give a chapter or verse button: the app's chapter-button colours
/// and the collection's chapter-button font at its style's size; no font keeps the grid's.
void styleNumberButton(Vedodurod& app, platform::Button& button, std::optional<platform::Font>& font,
                       const std::shared_ptr<BookCollection>& collection);

}  // namespace app
