/*
 * Fills the rows of sort orders for the annotation type when the view loads, and turns a chosen
 * row index into an order text that is stored and handed to the callback once the screen is left.
 */
#include "annotations/AnnotationSortOrderViewController.h"

#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "webpanes/ScreenExit.h"
#include "rizezivor/config/RizezivorStringId.h"

namespace app {

using common::String;

namespace {

// The fallback word stands in when there is no shared context or the lookup gives a null or empty
// text, so a row is not left without a title.
String interfaceString(const String& id, const char16_t* fallback) {
    auto context = Vedodurod::sharedInstance();
    String text = context ? context->getString(id) : String();
    return text.isNull() || text.isEmpty() ? String(fallback) : text;
}

}  // namespace

std::vector<AnnotationSortOrderViewController::Row> AnnotationSortOrderViewController::rowsFor(const String& annotationType) {
    std::vector<Row> rows{{u"book", interfaceString(rizezivor::RizezivorStringId::ANNOTATION_SORT_ORDER_REFERENCE, u"Reference")},
                          {u"date-modified", interfaceString(rizezivor::RizezivorStringId::ANNOTATION_SORT_ORDER_DATE, u"Date")}};
    // Colour comes last, so reference stays row 0 and date row 1 for either kind of list.
    if (annotationType == Constants::ANNOTATION_HIGHLIGHT) {
        rows.push_back({u"color", interfaceString(rizezivor::RizezivorStringId::ANNOTATION_SORT_ORDER_COLOR, u"Colour")});
    }
    return rows;
}

AnnotationSortOrderViewController::AnnotationSortOrderViewController() { accessibilityIdentifier = "SortOrder"; }

void AnnotationSortOrderViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    mRows = rowsFor(annotationType);
    navigationItem().title = u"Sort";
}

void AnnotationSortOrderViewController::choose(std::size_t row) {
    // Until viewDidLoad has run there are no rows, so any index is refused here.
    if (row >= mRows.size()) return;
    sortOrder = mRows[row].order;
    auto chosen = onChosen;
    leaveScreen(*this, true);
    if (chosen) chosen(sortOrder);
}

}  // namespace app
