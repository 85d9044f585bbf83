#pragma once

#include "common/text/String.h"
#include "common/xml/XmlAttributes.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace common {

/// What one reader layer does with the elements of its vocabulary.
///
/// Each area of the app definition file (features, styles, books, ...) is its own unit: a
/// function `registerXxx(ConfigActionRegistry<Handler, Tag>&)` that adds the start and end
/// actions of the area's tags, its name-chain entries and its end-of-document steps. The
/// handler layer builds its registry once, by calling the registrar of each area, and then
/// dispatches through the table: there is no central switch over the tags, and adding an area
/// means writing its unit and adding its registrar to the layer's list.
///
/// An end action returns whether it handled the element; one that declines (for example a
/// `url` outside a feed) lets the element fall through to the name chain, as an element
/// without an end action does. Name-chain entries are tried in the order they were added
/// for the element name, until one returns true. End-of-document steps run by their number.
///
/// Several areas may act on one tag (`title` belongs to menus, registration fields,
/// onboarding screens and videos; `color` to colour lists and the adaptive icon): every start
/// action of a tag runs, in the order added, and its end actions are tried in the order added
/// until one takes the element. Each action tests its own current objects.
template <typename Handler, typename Tag>
class ConfigActionRegistry {
public:
    using StartAction = void (*)(Handler&, const XmlAttributes&);
    using EndAction = bool (*)(Handler&, const String& text);
    using ChainEntry = bool (*)(Handler&, const String& text);
    using EndStep = void (*)(Handler&);

    ConfigActionRegistry() : mStart(static_cast<std::size_t>(Tag::count())),
                             mEnd(static_cast<std::size_t>(Tag::count())) {}

    /// Adds a start action of the tag; it runs after those added before it.
    ConfigActionRegistry& onStart(Tag tag, StartAction action) {
        mStart[index(tag)].push_back(action);
        return *this;
    }
    /// Adds an end action of the tag; it is tried after those added before it.
    ConfigActionRegistry& onEnd(Tag tag, EndAction action) {
        mEnd[index(tag)].push_back(action);
        return *this;
    }
    /// An entry of the name chain, which receives the end of every element without an end
    /// action (names outside the vocabulary included).
    ConfigActionRegistry& onChain(const String& elementName, ChainEntry entry) {
        mChain[elementName].push_back(entry);
        return *this;
    }
    /// A step of the end of the document; steps run in ascending order of their number.
    ConfigActionRegistry& atEnd(int order, EndStep step) {
        auto at = std::upper_bound(mEndSteps.begin(), mEndSteps.end(), order,
                                   [](int o, const auto& s) { return o < s.first; });
        mEndSteps.insert(at, {order, step});
        return *this;
    }

    void start(Handler& handler, Tag tag, const XmlAttributes& attributes) const {
        for (StartAction action : mStart[index(tag)]) action(handler, attributes);
    }
    /// True when an end action took the element.
    bool end(Handler& handler, Tag tag, const String& text) const {
        for (EndAction action : mEnd[index(tag)]) {
            if (action(handler, text)) return true;
        }
        return false;
    }
    void chain(Handler& handler, const String& elementName, const String& text) const {
        auto it = mChain.find(elementName);
        if (it == mChain.end()) return;
        for (ChainEntry entry : it->second) {
            if (entry(handler, text)) return;
        }
    }
    void runEndSteps(Handler& handler) const {
        for (const auto& step : mEndSteps) step.second(handler);
    }

private:
    static std::size_t index(Tag tag) { return static_cast<std::size_t>(tag.ordinal()); }

    std::vector<std::vector<StartAction>> mStart;
    std::vector<std::vector<EndAction>> mEnd;
    std::unordered_map<String, std::vector<ChainEntry>> mChain;
    std::vector<std::pair<int, EndStep>> mEndSteps;
};

} // namespace common
