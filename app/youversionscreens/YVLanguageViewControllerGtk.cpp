// The GTK part of the language picker: the picker widgets over the screen's two lists.
#include "youversionscreens/YVLanguageViewController.h"

#include "context/Vedodurod.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "youversionscreens/YVPickerWidgets.h"

namespace app {

// Completes the type behind mNative, so a change of the picker widgets does not touch the screen's
// header.
struct YVLanguageViewController::Native {
    std::unique_ptr<YVPickerWidgets> widgets;
};

void* YVLanguageViewController::nativeContentWidget() {
    if (mNative) return mNative->widgets->root();
    using Id = rizezivor::RizezivorStringId;
    // mNative keeps the widgets and their callbacks alive, so the callbacks hold the screen
    // weakly; they do nothing once it has gone.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto screen = [weak] { return std::dynamic_pointer_cast<YVLanguageViewController>(weak.lock()); };
    YVPickerWidgets::Callbacks callbacks{
        [screen](const common::String& text) {
            if (auto alive = screen()) alive->searchTextChanged(text);
        },
        [screen](int segment) {
            if (auto alive = screen()) alive->segmentChanged(segment);
        },
        [screen](std::size_t row) {
            // The widget reports only a row, so the segment is read at the moment of the choice;
            // it names the list redraw last showed, since segmentChanged redraws at once.
            if (auto alive = screen()) alive->rowChosen(alive->selectedSegment(), row);
        }};
    mNative = std::make_shared<Native>();
    // The label order has to match the Segment values, Suggested 0 and All 1, because redraw
    // passes mSegment to setSegment as a number.
    mNative->widgets = std::make_unique<YVPickerWidgets>(
        interfaceText(Id::YOUVERSION_LANGUAGES_SEARCH, u"Search languages"), interfaceText(Id::YOUVERSION_LANGUAGES_NOT_FOUND, u"No languages found"),
        std::vector<common::String>{interfaceText(Id::YOUVERSION_LANGUAGES_SUGGESTED, u"Suggested"),
                                    interfaceText(Id::YOUVERSION_LANGUAGES_ALL, u"All")},
        std::move(callbacks));
    redraw();
    return mNative->widgets->root();
}

void YVLanguageViewController::redraw() {
    if (!mNative) return;
    YVPickerWidgets& widgets = *mNative->widgets;
    std::vector<YVPickerWidgets::Row> rows;
    // Rows keep the order of the visible list, so a row number sent back by the widgets finds the
    // same language in rowChosen.
    if (const auto& shown = visibleLanguages(mSegment)) {
        rows.reserve(shown->size());
        for (const auto& language : shown->getItems()) {
            auto [own, english] = rowTexts(language);
            rows.push_back({own, english, false});
        }
    }
    widgets.setSegment(mSegment);
    widgets.setRows(rows);
    widgets.setSpinning(activityIndicatorAnimating());
    widgets.setNoResults(mNoResults);
}

}  // namespace app
