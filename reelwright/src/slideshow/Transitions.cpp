/*
 * Checks a transition name against a fixed table by comparing it with the entries in turn until
 * one matches.
 */
#include "reelwright/src/slideshow/Transitions.h"

#include <array>
#include <string_view>

namespace reelwright::slideshow {

namespace {

// The size must equal the number of names: with more names the array does not compile, and with
// fewer the spare entries become empty views, so that an empty name could count as known.
constexpr std::array<std::u16string_view, 46> kNames{
    u"fade",       u"wipeleft",    u"wiperight",   u"wipeup",     u"wipedown",    u"slideleft",  u"slideright",
    u"slideup",    u"slidedown",   u"circlecrop",  u"rectcrop",   u"distance",    u"fadeblack",  u"fadewhite",
    u"radial",     u"smoothleft",  u"smoothright", u"smoothup",   u"smoothdown",  u"circleopen", u"circleclose",
    u"vertopen",   u"vertclose",   u"horzopen",    u"horzclose",  u"dissolve",    u"pixelize",   u"diagtl",
    u"diagtr",     u"diagbl",      u"diagbr",      u"hlslice",    u"hrslice",     u"vuslice",    u"vdslice",
    u"hblur",      u"fadegrays",   u"wipetl",      u"wipetr",     u"wipebl",      u"wipebr",     u"squeezeh",
    u"squeezev",   u"zoomin",      u"fadefast",    u"fadeslow"};

} // namespace

bool Transitions::isKnown(const common::String& name) {
    for (auto known : kNames) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

} // namespace reelwright::slideshow
