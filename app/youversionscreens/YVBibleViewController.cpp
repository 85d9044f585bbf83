/*
 * Lists the Bibles of one language, narrows them as the reader types and opens the loading screen
 * for the chosen one. An answer fills mBibles with the full list and mVisible with the shown one;
 * a search rebuilds mVisible from mBibles, and a row number counts in mVisible. The language has
 * to be set before viewDidLoad, which takes the heading from it.
 */
#include "youversionscreens/YVBibleViewController.h"

#include "context/Vedodurod.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "platform/ui/NavigationController.h"
#include "youversionscreens/YVLoadBibleViewController.h"

namespace app {

using common::String;

void YVBibleViewController::viewDidLoad() {
    YVBaseViewController::viewDidLoad();
    navigationItem().title = interfaceText(rizezivor::RizezivorStringId::YOUVERSION_BIBLES_TITLE, u"Select Version");
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    setCustomBackButton([weak] {
        if (auto screen = std::dynamic_pointer_cast<YVBibleViewController>(weak.lock())) screen->backButtonPressedReturn();
    });
    if (selectedLanguageItem) {
        mHeading = selectedLanguageItem->getLocalizedLanguageName(getCurrentUiLanguageCode().value_or(String(u"")));
    }
    startActivityIndicator();
}

void YVBibleViewController::viewDidAppear(bool animated) {
    YVBaseViewController::viewDidAppear(animated);
    if (!selectedLanguageItem || selectedLanguageItem->id.isNull()) return;
    const String range = selectedLanguageItem->id;
    // The callback may use this because runRequest holds the screen until it has run; range is
    // copied, as the work runs on another thread.
    runRequest<YVBibleItems>([range](const YouVersionClient& client) { return client.requestBibles(range); },
                             [this](std::optional<YVBibleItems> answer, const String& error) {
                                 // Comes before the check, so a failed request ends the spinner
                                 // too.
                                 stopActivityIndicator();
                                 if (!answer) return reportFailure(error);
                                 mBibles = std::move(answer);
                                 mVisible = mBibles;
                                 // redraw hands mNoResults to the widgets, so the flag is worked
                                 // out first.
                                 updateNoResultsVisibility();
                                 redraw();
                             });
}

void YVBibleViewController::searchTextChanged(const String& text) {
    mQuery = text.isNull() ? String(u"") : text;
    if (mQuery.isEmpty()) {
        mVisible = mBibles;
    } else if (mBibles) {
        // Filters the full list and not the last result, so deleting a letter can bring rows back.
        mVisible = mBibles->filtered(mQuery);
    }
    updateNoResultsVisibility();
    redraw();
}

void YVBibleViewController::updateNoResultsVisibility() { mNoResults = rowCount() == 0; }

void YVBibleViewController::rowChosen(std::size_t row) {
    if (!mVisible) return;
    auto item = mVisible->getItem(static_cast<std::int64_t>(row));
    auto navigation = navigationController();
    if (!item || !navigation) return;
    auto loading = std::make_shared<YVLoadBibleViewController>();
    loading->bible = *item;
    navigation->pushViewController(loading, true);
}

}  // namespace app
