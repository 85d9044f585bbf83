#include "platform/web/PageSpots.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

std::optional<double> PageSpots::number(const ValueDictionary& place, const char16_t* key) {
    auto found = place.find(common::String(key));
    if (found == place.end()) return std::nullopt;
    if (auto whole = found->second.integer()) return static_cast<double>(*whole);
    return found->second.real();
}

std::optional<WidgetReport::Field> PageSpots::point(std::string key, void* view, const Value& place) {
    const ValueDictionary* members = place.dictionary();
    if (!members) return std::nullopt;
    const auto x = number(*members, u"x");
    const auto y = number(*members, u"y");
    if (!x || !y) return std::nullopt;
    return WidgetReport::point(std::move(key), view, *x, *y);
}

void PageSpots::addPoints(WidgetReport::Fields& fields, void* view, const Value* places) {
    const ValueDictionary* named = places ? places->dictionary() : nullptr;
    if (!named) return;
    for (const auto& [name, place] : *named) {
        if (auto field = point(name.toUtf8(), view, place)) fields.push_back(std::move(*field));
    }
}

std::optional<WidgetReport::Field> PageSpots::pointList(std::string key, void* view, const Value* places) {
    const ValueList* listed = places ? places->list() : nullptr;
    if (!listed) return std::nullopt;
    std::vector<WidgetReport::NamedPoint> points;
    for (const Value& place : *listed) {
        const ValueDictionary* members = place.dictionary();
        auto named = members ? members->find(common::String(u"name")) : ValueDictionary::const_iterator();
        const auto text = members && named != members->end() ? named->second.text() : std::nullopt;
        const auto x = members ? number(*members, u"x") : std::nullopt;
        const auto y = members ? number(*members, u"y") : std::nullopt;
        // A space or '=' would run into the next name or the point in the line.
        std::string name = text ? text->toUtf8() : std::string();
        if (!name.empty() && name.find_first_of(" =") == std::string::npos && x && y) {
            points.push_back({std::move(name), *x, *y});
        }
    }
    return WidgetReport::pointList(std::move(key), view, std::move(points));
}

void PageSpots::tell(void* view, std::string event, WidgetReport::Fields fields, int frames) {
    if (!WidgetReport::installed() || !view) return;
    WidgetReport::watch(view, std::move(event), [fields = std::move(fields)] { return std::optional(fields); },
                        {.stillFrames = frames, .allDrawn = true});
}

}  // namespace platform
