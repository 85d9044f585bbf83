#pragma once

#include "common/text/String.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace app {

/// The app's scenes by storyboard name and identifier, and the segues that lead to them: what
/// the phone's storyboards are, as a table of makers. Every instantiate makes a new screen.
/// The built-in table holds the screens the reading screen opens; tests replace or remove
/// entries and reset() puts the table back. Main thread only.
class Storyboard {
public:
    using Maker = std::function<std::shared_ptr<platform::Screen>()>;

    /// A segue's destination scene and how it is shown.
    struct SegueTarget {
        common::String storyboard;
        common::String identifier;
        platform::PresentationStyle style = platform::PresentationStyle::Automatic;
    };

    /// A new screen of that scene; none (logged) for an unknown scene or a maker that gives none.
    static std::shared_ptr<platform::Screen> instantiate(const common::String& storyboard,
                                                         const common::String& identifier);
    /// Whether the table has a maker for that scene.
    static bool hasScene(const common::String& storyboard, const common::String& identifier);
    /// Registers (an empty maker: removes) the scene's maker.
    static void registerScene(const common::String& storyboard, const common::String& identifier, Maker maker);
    /// The destination of a segue of the reading screen; none for a segue without one here.
    static std::optional<SegueTarget> segueTarget(const common::String& segueIdentifier);
    /// The built-in table again.
    static void reset();

private:
    using Key = std::pair<std::u16string, std::u16string>;
    static std::map<Key, Maker>& scenes();
    static void addBuiltInScenes(std::map<Key, Maker>& table);
};

}  // namespace app
