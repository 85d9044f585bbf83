#include "platform/web/PageSpots.h"

#include <utility>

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

void PageSpots::tell(void* view, std::string event, WidgetReport::Fields fields, int frames) {
    if (!WidgetReport::installed() || !view) return;
    WidgetReport::watch(view, std::move(event), [fields = std::move(fields)] { return std::optional(fields); },
                        {.stillFrames = frames, .allDrawn = true});
}

}  // namespace platform
