#include "rizezivor/parser/plans/PlanParser.h"

#include "common/config/Translations.h"
#include "common/media/Image.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/parser/sfm/Marker.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"

#include <stdexcept>

namespace rizezivor {

using common::String;
using common::StringUtils;

/// One line split into its marker (empty for a text line), its value and, for "day", the
/// number text.
struct PlanParser::Line {
    String marker{u""};
    String value{u""};
    String number{u""};
};

/// What the reader keeps from line to line. The current notes element outlives the item and
/// the day it belongs to: a text line continues it wherever it stands.
struct PlanParser::State {
    std::shared_ptr<PlanDay> day;
    std::shared_ptr<PlanItem> item;
    std::shared_ptr<Element> element;
};

namespace {

bool isMarker(const String& marker, std::u16string_view name) { return marker.equalsIgnoreCase(String(name)); }

int skipSpaces(const String& text, int from) {
    while (from < text.length() && text.charAt(from) == u' ') ++from;
    return from;
}

/// Splits "[code] rest" into the code and the trimmed rest; false when the value does not begin
/// with "[" or has no "]".
bool splitBracketed(const String& value, String& code, String& rest) {
    const int close = value.indexOf(u']');
    if (close < 0) return false;
    code = value.substring(1, close);
    rest = value.substring(close + 1).trim();
    return true;
}

} // namespace

PlanParser::PlanParser(std::shared_ptr<AppLibrary> library) : mLibrary(std::move(library)) {
    if (!mLibrary) throw std::invalid_argument("PlanParser: no library");
}

const Markers& PlanParser::getMarkers() const { return mLibrary->getConfig().getMarkers(); }

bool PlanParser::isMarkerTakesIndex(const String& marker) { return !marker.isNull() && isMarker(marker, u"day"); }

void PlanParser::loadPlanFromStringList(Plan& plan, const std::vector<String>& lines) const {
    State state;
    bool first = true;
    for (const String& raw : lines) {
        String line = raw.isNull() ? String(u"") : raw;
        if (first) {
            line = StringUtils::removeUTF8BOM(line);
            first = false;
        }
        readLine(plan, state, splitLine(line));
    }
    plan.setLoaded(true);
}

PlanParser::Line PlanParser::splitLine(const String& line) const {
    Line result;
    if (!line.startsWith(u"\\")) {
        result.value = line;
        return result;
    }
    const int space = line.indexOf(u' ');
    if (space < 0) {
        // Never turned into text: an end marker alone on a line is a marker of its own.
        result.marker = line.substring(1);
        return result;
    }
    result.marker = line.substring(1, space);
    if (isMarkerTakesIndex(result.marker)) {
        const int numberStart = skipSpaces(line, space + 1);
        int numberEnd = numberStart;
        while (numberEnd < line.length() && line.charAt(numberEnd) != u' ') ++numberEnd;
        result.number = line.substring(numberStart, numberEnd);
        result.value = line.substring(skipSpaces(line, numberEnd));
        return result;
    }
    result.value = line.substring(space + 1);
    // A character-style or end marker at the start of a line belongs to the running text.
    if (Marker::isInline(getMarkers().getFromName(result.marker)) || result.marker.contains(u'*')) {
        result.value = line;
        result.marker = String(u"");
    }
    return result;
}

void PlanParser::readLine(Plan& plan, State& state, const Line& line) const {
    const String& marker = line.marker;
    if (StringUtils::isBlank(marker)) {
        if (state.element && StringUtils::isNotBlank(line.value)) state.element->appendContent(line.value);
        return;
    }
    if (isMarker(marker, u"day")) {
        const int n = StringUtils::getIntFromString(line.number);
        state.day = n >= 1 ? plan.addDay(n) : plan.addDay();
        state.item = nullptr;
    } else if (isMarker(marker, u"ref")) {
        if (state.day) state.item = state.day->addReferenceItem(line.value);
    } else if (isMarker(marker, u"notes")) {
        if (!state.day) return;
        state.item = state.day->addNotesItem();
        setTranslation(state.item->getTitle(), line.value);
    } else if (isMarker(marker, u"heading")) {
        if (!state.day) return;
        // Consecutive heading lines, one per language, fill one heading item.
        if (!state.item || !state.item->isHeadingItem()) state.item = state.day->addHeadingItem();
        setTranslation(state.item->getTitle(), line.value);
    } else if (state.item && !isComment(marker)) {
        state.element = state.item->addNotesElement(marker, line.value);
    } else {
        readPlanLevel(plan, line);
    }
}

bool PlanParser::isComment(const String& marker) const {
    return Marker::getMarkerTypes(getMarkers().getFromName(marker)).contains(SfmMarkerType::COMMENT);
}

void PlanParser::readPlanLevel(Plan& plan, const Line& line) const {
    const String& marker = line.marker;
    if (isMarker(marker, u"id")) {
        plan.setId(line.value);
    } else if (isMarker(marker, u"title")) {
        setTranslation(plan.getTitle(), line.value);
    } else if (isMarker(marker, u"descr")) {
        setTranslation(plan.getDescription(), line.value);
    } else if (isMarker(marker, u"img")) {
        // In the app the plan's images come from the app definition.
        if (mLibrary->isTomewright()) setImage(plan, line.value);
    }
    // Every other plan-level marker, comments included, is skipped.
}

void PlanParser::setTranslation(common::Translations& translations, const String& value) {
    if (value.startsWith(u"[")) {
        String code;
        String text;
        if (splitBracketed(value, code, text)) translations.addOrModify(code, text);
        return;
    }
    translations.addOrModify(common::Translations::DEFAULT(), value);
}

void PlanParser::setImage(Plan& plan, const String& value) {
    if (value.startsWith(u"[")) {
        String code;
        String filename;
        if (splitBracketed(value, code, filename)) plan.getOrAddImage(code)->setFilename(filename);
        return;
    }
    plan.getOrAddImage(String(u""))->setFilename(value);
}

} // namespace rizezivor
