#pragma once

namespace app {

/// The kind of device the interface is laid out for.
enum class InterfaceIdiom { Phone, Pad };

/// The traits a screen is laid out under; for now the device kind alone.
struct TraitCollection {
    InterfaceIdiom userInterfaceIdiom = InterfaceIdiom::Phone;

    /// True for the tablet idiom, whatever the orientation.
    bool isIpad() const { return userInterfaceIdiom == InterfaceIdiom::Pad; }
};

}  // namespace app
