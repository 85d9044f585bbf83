#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace common {

/// The section writers of one writer layer, in document order.
///
/// Each area of the app definition file writes its sections through its own unit: a function
/// `registerXxx(ConfigSectionRegistry<Writer>&)` that adds the area's section writers at their
/// positions. A position is step * 100 + rank: the step of the document where the section
/// belongs (the writer's frame writes its own lines between the steps) and its rank inside the
/// step. The writer layer builds its registry once from the registrars of its areas; adding an
/// area means writing its unit and adding its registrar to the layer's list.
template <typename Writer>
class ConfigSectionRegistry {
public:
    using SectionWriter = void (*)(Writer&);

    ConfigSectionRegistry& add(int position, SectionWriter writer) {
        auto at = std::upper_bound(mSections.begin(), mSections.end(), position,
                                   [](int p, const auto& s) { return p < s.first; });
        mSections.insert(at, {position, writer});
        return *this;
    }

    /// Runs the sections registered for the step, in rank order.
    void writeStep(Writer& writer, int step) const {
        for (const auto& section : mSections) {
            if (section.first / 100 == step) section.second(writer);
        }
    }

private:
    std::vector<std::pair<int, SectionWriter>> mSections;
};

} // namespace common
