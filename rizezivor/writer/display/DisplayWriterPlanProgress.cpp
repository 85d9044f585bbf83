// The progress block of the reading-plan item being read, at the end of its reading on the
// chapter page: "You are reading" with Continue before the reading's last chapter, then
// "You have completed" with the next reading (or the plan's end). Texts from the publication
// and the plan are escaped into the page.
#include "rizezivor/writer/DisplayWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/config/Translations.h"
#include "common/writingsystem/WritingSystem.h"
#include "common/media/PlacementPosition.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/writer/DisplayWriterInfo.h"
#include "rizezivor/writer/display/PlanProgressRules.h"

namespace rizezivor {

using common::HtmlUtils;
using common::PlacementPosition;
using common::String;

// Answers true when the block has been appended to sb. Each refusal returns false before sb is
// changed and before the written flag is set, so a later call with the same info can still place
// the block.
bool DisplayWriter::insertPlanProgress(const PlacementPosition& position, String& sb, Links& /*links*/,
                                       DisplayWriterInfo& info) {
    if (!(position == PlacementPosition::AFTER) && !(position == PlacementPosition::BOTTOM)) return false;
    // The flag in info limits the block to one per info, even when both accepted positions are
    // reached.
    if (!mLibrary->isInPlan() || info.isPlanProgressAlreadyWritten()) return false;
    PlanInfo& planInfo = mLibrary->getCurrentPlanInfo();
    const auto item = planInfo.getPlanItem();
    // A completed item gets no block, so the "completed" texts below are shown for an item that
    // the plan still counts as uncompleted. Hence the lookups below ask for the last or next
    // uncompleted item relative to this one.
    if (!item || item->isCompleted() || !item->hasReference()) return false;
    const Reference& reading = *item->getReference();
    const auto& book = info.getBook();
    const auto& chapter = info.getChapter();
    // The page has to show the reading's own book. Ids are compared without regard to case, and a
    // reading without a book id never matches.
    if (!book || !chapter || !reading.hasBookId() || !reading.getBookId().equalsIgnoreCase(book->getBookId())) return false;
    const auto form = PlanProgressRules::formAt(position, reading, chapter->getChapterNumber(), info.getCurrentVerseNumber());
    if (form == PlanProgressRules::Form::NONE) return false;

    // Both helpers append to sb at once, so the order of the calls is the order on the page. The
    // button escapes its label itself because div takes its content as markup.
    auto line = [this, &sb](const char16_t* cssClass, const String& text) { sb += divText(cssClass, text); };
    auto button = [this, &sb](const char16_t* code, const String& stringId) {
        sb += div(getStyleForPlanProgressButton(), code, HtmlUtils::escapeHtml(getString(stringId)));
    };
    const auto current = mLibrary->getCurrentBookCollection();
    auto referenceText = [this, &current](const Reference& reference) {
        return mLibrary->getReferenceDisplayString(current.get(), reference, true, false);
    };
    // Comes before the first div, since HTML does not allow a div inside a paragraph.
    endParagraph(sb, info);
    // This outer div stays open across all three branches and is closed by the last append before
    // the flag is set. A new branch must leave its own divs balanced.
    sb += startDiv(u"plan-progress-block", u"plan-progress");
    startDiv(sb, u"plan-close-icon " + getCloseIconPositionStyle());
    // The closing tag at the end belongs to the icon's div, not to the outer block.
    sb += u"<a href=\"PLAN-close\"><img src=\"" + HtmlUtils::escapeHtml(getCloseIconFilename()) + u"\" /></a></div>";
    const auto& plan = planInfo.getPlan();
    if (form == PlanProgressRules::Form::READING) {
        line(u"plan-progress-info", getString(RizezivorStringId::PLANS_PROGRESS_ITEM_READING));
        line(u"plan-progress-reference", referenceText(reading));
        button(u"PLAN-continue", RizezivorStringId::PLANS_BUTTON_CONTINUE_READING);
    } else if (plan && plan->isLastUncompletedItem(item.get())) {
        line(u"plan-progress-title", getString(RizezivorStringId::PLANS_PROGRESS_CONGRATULATIONS));
        line(u"plan-progress-info", getString(RizezivorStringId::PLANS_PROGRESS_PLAN_COMPLETED));
        // There may be no interface language; the title is then looked up with an empty code, so
        // the null pointer is not followed.
        const auto language = mConfig->getCurrentInterfaceLanguage();
        line(u"plan-progress-info", plan->getTitle().getStringForLanguageOrDefaultOrFirst(language ? language->getCode() : String(u"")));
        button(u"PLAN-view", RizezivorStringId::PLANS_BUTTON_VIEW_PLANS);
    } else {
        line(u"plan-progress-info", getString(RizezivorStringId::PLANS_PROGRESS_ITEM_COMPLETED));
        line(u"plan-progress-reference", referenceText(reading));
        const auto& day = planInfo.getPlanDay();
        // Without a plan day there is no next item. A next item that has no reference is treated
        // the same way, because the lines below dereference it.
        const auto next = day ? day->getNextUncompletedItem(item) : nullptr;
        if (next && next->hasReference()) {
            sb += u"<hr/>";
            line(u"plan-progress-info", getString(RizezivorStringId::PLANS_PROGRESS_NEXT_READING));
            line(u"plan-progress-reference", referenceText(*next->getReference()));
            button(u"PLAN-next", RizezivorStringId::PLANS_BUTTON_NEXT_READING);
        } else {
            button(u"PLAN-view", RizezivorStringId::PLANS_BUTTON_VIEW_PLAN);
        }
    }
    sb += u"</div>";
    // Set last, once the whole block is in sb.
    info.setPlanProgressAlreadyWritten(true);
    return true;
}

} // namespace rizezivor
