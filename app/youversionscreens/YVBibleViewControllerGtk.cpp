// The GTK part of the Bible picker: the language's name over the picker widgets.
#include "youversionscreens/YVBibleViewController.h"

#include "context/Vedodurod.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "youversionscreens/YVPickerWidgets.h"

namespace app {

// The header only declares this type, which a shared_ptr member allows, so the widget types stay
// out of it.
struct YVBibleViewController::Native {
    std::unique_ptr<YVPickerWidgets> widgets;
};

void* YVBibleViewController::nativeContentWidget() {
    if (mNative) return mNative->widgets->root();
    using Id = rizezivor::RizezivorStringId;
    // The screen owns the widgets through mNative and they get these callbacks; a strong pointer
    // here would form a cycle and keep the screen alive.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto screen = [weak] { return std::dynamic_pointer_cast<YVBibleViewController>(weak.lock()); };
    // The middle callback, for a change of segment, is empty because this picker gets no segment
    // labels.
    YVPickerWidgets::Callbacks callbacks{[screen](const common::String& text) {
                                             if (auto alive = screen()) alive->searchTextChanged(text);
                                         },
                                         {},
                                         [screen](std::size_t row) {
                                             if (auto alive = screen()) alive->rowChosen(row);
                                         }};
    mNative = std::make_shared<Native>();
    mNative->widgets = std::make_unique<YVPickerWidgets>(interfaceText(Id::YOUVERSION_BIBLES_SEARCH, u"Search Bibles"),
                                                         interfaceText(Id::YOUVERSION_BIBLES_NOT_FOUND, u"No Bibles found"),
                                                         std::vector<common::String>{}, std::move(callbacks));
    // redraw does nothing while mNative is unset, so a heading, spinner or list set before this
    // point reaches the widgets only here.
    redraw();
    return mNative->widgets->root();
}

void YVBibleViewController::redraw() {
    if (!mNative) return;
    YVPickerWidgets& widgets = *mNative->widgets;
    std::vector<YVPickerWidgets::Row> rows;
    // Without a loaded list rows stays empty, and the widgets still get the heading and spinner.
    if (mVisible) {
        rows.reserve(mVisible->size());
        for (const auto& bible : mVisible->getItems()) {
            rows.push_back({bible.getBiblePrimaryLabel(), bible.getBibleSecondaryLabel(), true});
        }
    }
    widgets.setHeading(mHeading);
    widgets.setRows(rows);
    widgets.setSpinning(activityIndicatorAnimating());
    widgets.setNoResults(mNoResults);
}

}  // namespace app
