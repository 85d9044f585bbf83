// The plan day page: the scroller of day boxes and the items of the selected calendar day.

#include "rizezivor/writer/PlanDisplayWriter.h"

#include "common/dates/DateUtils.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanCalendar.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/tables/pageScriptPlanKeys.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>

#include <utility>
#include <vector>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

namespace {

/// The boxes of a plan are a few hundred at most in any real plan; a day count from the app
/// definition outside 0 to 8 asks for no blank box or at most eight.
int planBlankBoxCount(int dayCount) { return dayCount < 0 ? 8 : (dayCount < 8 ? 8 - dayCount : 0); }

// The title shown in a row and the title judged for direction both come from here, so the two
// cannot differ. An item without a title yields an empty string.
String planItemTitle(PlanItem& item, const String& language) {
    const common::Translations* title = item.findTitle();
    return title ? StringUtils::nullToEmpty(title->getStringForLanguageOrDefaultOrFirst(language)) : String(u"");
}

} // namespace

String PlanDisplayWriter::getHtmlForPlanDayPage(Plan& plan, int selectedDayIndex) {
    // The local pointer keeps the calendar day alive while its raw pointer is used below. A null
    // one is accepted and leads to the empty-day note.
    auto selected = plan.getPlanCalendar().getFromIndex(selectedDayIndex);
    start(u"plan-day");
    addLine(u"<div id=\"plan-page\">");
    writePlanImage(plan);
    writePlanDays(plan, selectedDayIndex);
    addLine(u"");
    // The script finds this element by its id: it swaps the items in it and treats a tap that
    // climbs as far as this element as a tap on nothing.
    addLine(u"<div class=\"plan-items\" id=\"container\">");
    addHtmlForPlanItems(selected.get());
    addLine(u"</div>");
    addLine(u"</div>");
    addLine(u"");
    addLine(u"<script>");
    writeDayPageScript(plan, selectedDayIndex);
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

String PlanDisplayWriter::getHtmlForPlanItems(const PlanCalendarDay* day) {
    // Clears the buffer instead of calling start, because the result is a fragment without head or
    // body, fit for replaceHtmlInsideContainer in the page script. A page still being built in
    // this writer would be lost.
    getHtmlStringBuilder().clear();
    addHtmlForPlanItems(day);
    return getHtml();
}

void PlanDisplayWriter::writePlanDays(Plan& plan, int selectedDayIndex) {
    // One keyboard stop for the row of days, at the day shown: the arrows, Home and End move along it.
    addLine(u"<div class=\"plan-days-scroller\" id=\"scroller\" role=\"tablist\">");
    for (const auto& day : plan.getPlanCalendar().getCalendarDays()) writeDayBox(*day, selectedDayIndex);
    // Fills a short row up to eight boxes, counted from the plan's days: 5 days get 3 blank boxes,
    // 8 or more get none.
    addBlankDayBoxes(plan, planBlankBoxCount(plan.getDayCount()));
    addLine(u"");
    addLine(u"</div>");
}

// Writes one day as a tab whose id "D-" + index is both the link code and the handle by which the
// script finds the box.
void PlanDisplayWriter::writeDayBox(const PlanCalendarDay& day, int selectedDayIndex) {
    String classes(u"plan-day-box");
    if (!day.hasPlanDay()) classes += u" plan-day-box-empty";
    // Two classes mark the selected day: "selected" carries the fixed border rules, and
    // "plan-day-box-selected" is the one the script searches for. Both must be set for a later tap
    // to clear the box correctly.
    if (day.getIndex() == selectedDayIndex) {
        classes += u" selected plan-day-box-selected";
    } else if (day.hasPlanDay()) {
        classes += u" plan-day-box-unselected";
    }
    // A day without a plan day counts as uncompleted; the test for it comes first because
    // getPlanDay is dereferenced.
    classes += day.hasPlanDay() && day.getPlanDay()->isCompleted() ? u" plan-day-box-completed" : u" plan-day-box-uncompleted";

    // The box's lines, each escaped, and the words they make together for assistive technology.
    std::vector<std::pair<const char16_t*, String>> lines;
    // A dated day shows weekday, day of the month and month in capitals. An undated one shows the
    // word for day and its index, so the number then counts through the plan.
    if (day.hasDate()) {
        auto calendar = common::DateUtils::dateToCalendar(*day.getDate());
        const icu::Locale locale = getLocale();
        const Plans& plans = mLibrary->getPlans();
        UErrorCode status = U_ZERO_ERROR;
        lines = {{u"plan-day-box-weekday", plans.getWeekdayShortName(&locale, *calendar)},
                 {u"plan-day-box-number", String::number(calendar->get(UCAL_DATE, status))},
                 {u"plan-day-box-month", plans.getMonthShortName(&locale, *calendar).toUpperCase()}};
    } else {
        lines = {{u"plan-day-box-weekday", StringUtils::nullToEmpty(getString(RizezivorStringId::PLANS_DAY))},
                 {u"plan-day-box-number", String::number(day.getIndex())}};
    }
    // Joins the lines with spaces for the aria-label, giving something like "Sun 5 MAR". The parts
    // are escaped here because they land in an attribute.
    String name(u"");
    for (const auto& line : lines) {
        if (!name.isEmpty()) name += u" ";
        name += HtmlUtils::escapeHtml(StringUtils::nullToEmpty(line.second));
    }
    // Appends to the buffer without line breaks: the boxes are inline blocks, and white space
    // between them would show as a gap.
    String& page = getHtmlStringBuilder();
    // The selected box alone gets tabindex 0 and the others -1, so the Tab key enters the row at
    // the day shown.
    const bool selected = day.getIndex() == selectedDayIndex;
    page += String(u"<div class=\"") + classes + u"\" id=\"D-" + String::number(day.getIndex()) + u"\" role=\"tab\" aria-selected=\"" +
            (selected ? u"true" : u"false") + u"\" tabindex=\"" + (selected ? u"0" : u"-1") + u"\" aria-label=\"" + name + u"\">";
    page += u"<div class=\"plan-day-box-content\">";
    for (const auto& line : lines) {
        page += String(u"<div class=\"") + line.first + u"\">" + HtmlUtils::escapeHtml(StringUtils::nullToEmpty(line.second)) + u"</div>";
    }
    page += u"</div></div>";
}

void PlanDisplayWriter::addBlankDayBoxes(const Plan&, int count) {
    String& page = getHtmlStringBuilder();
    // Blank boxes have no id, role or keyboard stop. A tap on one climbs to the scroller, whose id
    // does not begin with "D-", and is dropped. The space entity gives the box some content.
    for (int i = 0; i < count && i < 8; ++i) {
        page += u"<div class=\"plan-day-box blank\"><div class=\"plan-day-box-content\">&nbsp;</div></div>";
    }
}

void PlanDisplayWriter::addHtmlForPlanItems(const PlanCalendarDay* day) {
    // Covers both a missing calendar day and a calendar day to which the plan assigns nothing.
    if (!day || !day->hasPlanDay()) {
        addLine(String(u"<div class=\"plan-items-empty\">") +
                HtmlUtils::escapeHtml(StringUtils::nullToEmpty(getString(RizezivorStringId::PLANS_DAY_ITEMS_EMPTY))) +
                u"</div>");
        return;
    }
    PlanDay& planDay = *day->getPlanDay();
    const String language = currentInterfaceLanguageCode();
    // Has to run before the loop: besides judging the direction, it sets the titles of items that
    // have a reference, and the loop then reads them.
    const bool rtl = isPlayDayItemsRtl(planDay, language);
    bool tableOpen = false;
    int position = 0;
    for (const auto& item : planDay.getItems()) {
        const String title = HtmlUtils::escapeHtml(planItemTitle(*item, language));
        const bool completed = item->isCompleted();
        if (item->isHeadingItem()) {
            // Headings stand between tables, so an open table is closed first and the next reading
            // opens a new one.
            if (tableOpen) addLine(u"</table>");
            tableOpen = false;
            addLine(String(u"<div class=\"plan-item-heading\">") + title + u"</div>");
        } else {
            if (!tableOpen) addLine(rtl ? u"<table class=\"plan-items-table plan-items-table-rtl\">" : u"<table class=\"plan-items-table\">");
            tableOpen = true;
            // The position counts headings too, so the number is the item's place in the day's
            // list: a heading followed by two readings gives R-1 and R-2.
            const String n = String::number(position);
            addLine(String(u"<tr class=\"plan-item\" id=\"R-") + n + u"\">");
            // The image has an id of its own. A tap on it therefore sends "C-" + n, while a tap
            // elsewhere in the row climbs to the row and sends "R-" + n.
            const String image = String(u"<img class=\"plan-checkbox-image\" id=\"C-") + n + u"\" src=\"" +
                                 HtmlUtils::escapeHtml(StringUtils::nullToEmpty(getCheckboxImageFilename(completed))) +
                                 u"\">";
            const String span = item->getItemType() == PlanItemType::NOTES
                                    ? String(u"<span class=\"plan-item-notes\">") + title + u"</span>"
                                    : String(u"<span class=\"plan-item-reference\">") + title + u"</span>";
            const String checkCell = String(u"<td class=\"plan-item-checkbox\">") + image + u"</td>";
            String titleClass(u"plan-item-title");
            if (completed) titleClass += u" plan-item-completed";
            if (rtl) titleClass += u" plan-item-title-rtl";
            const String titleCell = String(u"<td class=\"") + titleClass + u"\">" + span + u"</td>";
            // For right-to-left items the cells are written in the opposite order, title first and
            // checkbox after it.
            addLine(rtl ? titleCell : checkCell);
            addLine(rtl ? checkCell : titleCell);
            addLine(u"</tr>");
        }
        // Advances for headings as well; moving it into the reading branch would shift the codes
        // away from the list positions.
        ++position;
    }
    if (tableOpen) addLine(u"</table>");
}

bool PlanDisplayWriter::isPlayDayItemsRtl(PlanDay& day, const String& language) {
    auto collection = mLibrary->getCurrentBookCollection();
    int rtl = 0;
    for (const auto& item : day.getItems()) {
        // Changes the item itself, so the title stays set after this call. It must come before the
        // title is read for the count below.
        if (item->hasReference()) {
            item->setTitle(mLibrary->getReferenceDisplayString(collection.get(), *item->getReference()));
        }
        if (StringUtils::isRtl(planItemTitle(*item, language))) ++rtl;
    }
    // A strict majority over the whole list, headings included: 3 of 5 gives 3 > 2, true; 2 of 4
    // gives 2 > 2, false. An empty day gives false, and the subtraction cannot go below zero
    // because rtl never exceeds the size.
    return rtl > day.getItems().size() - rtl;
}

void PlanDisplayWriter::writeDayPageScript(const Plan& plan, int selectedDayIndex) {
    // In the app the page stays open: the script moves the selection itself and then sends the
    // day's code. In an HTML export each day is a separate file, so a tap just loads another page.
    const bool app = getExportType() == common::ExportType::APP;
    addLine(String::fromUtf8(tables::pageScriptPlanKeys()));
    addLines({
        u"function nearestWithId(element) {",
        u"    while (element && !element.id) element = element.parentElement;",
        u"    return element;",
        u"}",
        u"function onClickDay(event) {",
        u"    var element = nearestWithId(event.target);",
        // A blank box finds the scroller: no day to show.
        u"    if (!element || element.id.indexOf('D-') != 0) return;",
        u"    var dayIndex = element.id.substring(2);",
    });
    if (app) {
        // Clears the old selection before marking the new box, so tapping the day already shown
        // leaves it selected.
        addLines({
            // A fixed list: a live one would lose each box as its class is taken away.
            u"    var selected = document.querySelectorAll('.plan-day-box-selected');",
            u"    for (var i = selected.length - 1; i >= 0; i--) {",
            u"        selected[i].classList.remove('plan-day-box-selected', 'selected');",
            u"        selected[i].classList.add('plan-day-box-unselected');",
            u"        selected[i].setAttribute('aria-selected', 'false');",
            u"    }",
            u"    var box = document.getElementById('D-' + dayIndex);",
            u"    box.classList.remove('plan-day-box-unselected');",
            u"    box.classList.add('selected', 'plan-day-box-selected');",
            u"    box.setAttribute('aria-selected', 'true');",
            u"    kavPlanDayStop(box);",
            u"    window.location = element.id;",
        });
    } else {
        // The plan id is written as a script literal and encoded for the address when the script
        // runs. Plan "abc" and day 3 lead to "plan-abc-3.html".
        addLine(String(u"    window.location = 'plan-' + encodeURIComponent(") + common::PageEscapes::jsStringLiteral(plan.getId()) +
                u") + '-' + dayIndex + '.html';");
    }
    // Closes onClickDay for both branches above.
    addLine(u"}");
    addLines({
        u"function onClickItem(event) {",
        u"    var element = nearestWithId(event.target);",
        // A tap beside the rows finds the container itself: nothing to open.
        u"    if (!element || element.id == 'container') return;",
    });
    // Colours the tapped element, row or checkbox image, before the navigation.
    addLine(String(u"    element.style.backgroundColor = ") + common::PageEscapes::jsStringLiteral(touchColor(u"PlanItemTouchColor")) + u";");
    addLines({
        u"    window.location = element.id;",
        u"}",
        u"function replaceHtmlInsideContainer(html) {",
        u"    var container = document.getElementById('container');",
        u"    while (container.firstChild) container.removeChild(container.firstChild);",
        u"    var holder = document.createElement('div');",
        u"    holder.innerHTML = html;",
        u"    while (holder.firstChild) container.appendChild(holder.firstChild);",
        u"    holder.remove();",
    });
    // A started plan's readings take the keyboard, the new day's too.
    if (plan.isStarted()) addLine(u"    kavPlanItemStops();");
    addLines({
        u"}",
        u"window.onload = function() {",
        u"    var scroller = document.getElementById('scroller');",
    });
    // The index may match no box; the script lines that follow test for that before they scroll.
    addLine(String(u"    var box = document.getElementById('D-") + String::number(selectedDayIndex) + u"');");
    // Scrolls only when the box ends beyond the scroller's width, and then brings its right edge
    // to the middle: with a right edge of 500, a left offset of 0 and a width of 360, scrollLeft
    // becomes 320 and the edge lands at 180.
    addLines({
        u"    if (box && scroller.clientWidth > 0) {",
        u"        var boxRight = box.getBoundingClientRect().right;",
        u"        var scrollerLeft = scroller.getBoundingClientRect().left;",
        u"        if (boxRight > scroller.clientWidth) scroller.scrollLeft = boxRight - scrollerLeft - scroller.clientWidth / 2;",
        u"    }",
        // One listener per box (not on the box's content as well), so that a tap sends one code.
        u"    var boxes = document.getElementsByClassName('plan-day-box');",
        u"    for (var i = 0; i < boxes.length; i++) boxes[i].addEventListener('click', onClickDay);",
    });
    // The listener sits on the container, not on the rows, so it keeps working after the items are
    // replaced. In a plan that is not started the rows are shown but do not answer taps.
    if (plan.isStarted()) {
        addLine(u"    document.getElementById('container').addEventListener('click', onClickItem);");
        addLine(u"    kavPlanItemStops();");
    }
    addLine(u"};");
}

} // namespace rizezivor
