/*
 * Reads plans, radio stations and the name of the contents file into the library. A start tag with
 * an id adds the object and makes it current on the handler, the elements inside fill the current
 * object, and its end tag clears it again. Titles and names also occur in other areas, so their
 * end actions return false when the element is not theirs.
 */
#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/audio/RadioStation.h"
#include "rizezivor/audio/RadioStations.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/Plans.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;

namespace {

using Tag = RizezivorConfigTag;

void startPlan(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String id = attributes.getValue(u"id");
    // Without an id or a library nothing is added, and the current plan is not changed.
    if (StringUtils::isBlank(id) || !handler.getLibrary()) return;
    auto plan = handler.getLibrary()->getPlans().add(id);
    // The plan becomes current before the days are examined, so a plan with an unusable day count
    // still receives its title and pictures.
    handler.setCurrentPlan(plan);
    String days = attributes.getValue(u"days");
    if (days.isNull()) return;
    // Only the digits count ("3O" gives 3); a text without any is reported.
    if (StringUtils::getFirstDigits(days).isEmpty()) {
        handler.reportProblem(u"Not a number of days in plan: \"" + days + u"\"");
        return;
    }
    plan->setDayCount(StringUtils::getIntFromString(days));
}

bool endPlan(RizezivorConfigHandler& handler, const String&) {
    // Clearing it keeps later titles and pictures from going to a plan that has ended.
    handler.setCurrentPlan(nullptr);
    return true;
}

// A plan's title: the plan takes precedence over an assistant task, whose start ran before.
void startTitle(RizezivorConfigHandler& handler, const XmlAttributes&) {
    // The handler gets a plain pointer into the plan, which does not keep the plan alive. endTitle
    // takes it back while the plan is still current.
    if (handler.getCurrentPlan()) handler.setCurrentTranslations(&handler.getCurrentPlan()->getTitle());
}

bool endTitle(RizezivorConfigHandler& handler, const String&) {
    // Without a plan the title belongs to something else, so the current translations must stay
    // untouched.
    if (!handler.getCurrentPlan()) return false;
    handler.setCurrentTranslation(nullptr);
    handler.setCurrentTranslations(nullptr);
    return true;
}

void startRadioStation(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String id = attributes.getValue(u"id");
    if (StringUtils::isBlank(id) || !handler.getLibrary()) return;
    handler.setCurrentRadioStation(handler.getLibrary()->getRadioStations().add(id));
}

bool endRadioStation(RizezivorConfigHandler& handler, const String&) {
    handler.setCurrentRadioStation(nullptr);
    return true;
}

bool endPlanName(RizezivorConfigHandler& handler, const String& text) {
    // This sets a station's name, not a plan's. The parent is tested as well because "name" is a
    // shared element: one nested deeper inside the station is not the station's own name.
    if (!handler.getCurrentRadioStation() || handler.getParentTag() != u"radio-station") return false;
    handler.getCurrentRadioStation()->setName(text);
    return true;
}

bool endStreamUrl(RizezivorConfigHandler& handler, const String& text) {
    // The element counts as handled even when no station is open; its text is then dropped.
    if (handler.getCurrentRadioStation()) handler.getCurrentRadioStation()->setStreamUrl(text);
    return true;
}

bool endContentsFilename(RizezivorConfigHandler& handler, const String& text) {
    // The library is tested first, so the name is checked only when there is somewhere to put it.
    // A refused name leaves the earlier one in place.
    if (handler.getLibrary() && handler.acceptFilename(text)) handler.getLibrary()->getContents().setFilename(text);
    return true;
}

} // namespace

void registerPlansElements(RizezivorConfigHandler::Registry& registry) {
    registry.onStart(Tag::PLAN, startPlan)
        .onEnd(Tag::PLAN, endPlan)
        .onStart(Tag::TITLE, startTitle)
        .onEnd(Tag::TITLE, endTitle)
        .onStart(Tag::RADIO_STATION, startRadioStation)
        .onEnd(Tag::RADIO_STATION, endRadioStation)
        .onEnd(Tag::NAME, endPlanName)
        .onEnd(Tag::STREAM_URL, endStreamUrl)
        .onEnd(Tag::CONTENTS_FILENAME, endContentsFilename);
}

} // namespace rizezivor
