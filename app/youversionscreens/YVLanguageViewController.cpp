/*
 * Loads two lists of languages, those of the reader's region and the full set, filters both as the
 * reader types and opens the Bibles of the chosen one. Each list has a loaded field and a visible
 * one: filtering reads the first and writes the second, and row numbers count in the second.
 * mSegment picks the visible list that the no-results flag goes by.
 */
#include "youversionscreens/YVLanguageViewController.h"

#include "context/Vedodurod.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "platform/ui/NavigationController.h"
#include "youversionscreens/YVBibleViewController.h"

#include <unicode/locid.h>

namespace app {

using common::String;

String YVLanguageViewController::currentCountry() {
    const char* country = icu::Locale::getDefault().getCountry();
    // A locale of de_CH gives CH; plain de has an empty country and gives US.
    return country && *country ? String::fromUtf8(country) : String(u"US");
}

std::size_t YVLanguageViewController::rowCount(int segment) const {
    const auto& list = visibleLanguages(segment);
    return list ? list->size() : 0;
}

std::pair<String, String> YVLanguageViewController::rowTexts(const YVLanguageItem& language) {
    // The language's own id is the language its name is asked in; the result then goes to the
    // English lookup, so it has to come first.
    String own = language.getLocalizedLanguageName(language.id.isNull() ? String(u"") : language.id);
    return {own, language.getEnglishLanguageName(own)};
}

void YVLanguageViewController::viewDidLoad() {
    YVBaseViewController::viewDidLoad();
    navigationItem().title = interfaceText(rizezivor::RizezivorStringId::YOUVERSION_LANGUAGES_TITLE, u"Select Language");
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    setCustomBackButton([weak] {
        if (auto screen = std::dynamic_pointer_cast<YVLanguageViewController>(weak.lock())) {
            screen->backButtonPressedReturn();
        }
    });
    startActivityIndicator();
}

void YVLanguageViewController::viewDidAppear(bool animated) {
    YVBaseViewController::viewDidAppear(animated);
    using Lists = std::pair<YVLanguageItems, std::optional<YVLanguageItems>>;
    struct Partial {
        std::optional<YVLanguageItems> country;
    };
    // A throw in the second request loses the whole answer, so the region's list is also kept
    // here, shared by the worker and the callback. The callback is posted after the work has
    // ended, so they do not use it at the same time.
    auto partial = std::make_shared<Partial>();
    const String country = currentCountry();
    runRequest<Lists>(
        [country, partial](const YouVersionClient& client) {
            YVLanguageItems suggested = client.requestLanguagePage(country, true);
            // Copied before the next line moves suggested away.
            partial->country = suggested;
            return Lists{std::move(suggested), client.requestLanguagePage(String(u""), true)};
        },
        [this, partial](std::optional<Lists> answer, const String& error) {
            stopActivityIndicator();
            if (!answer) {
                // The region's list stays in the fields, shown at the next redraw of the lists.
                if (partial->country) {
                    mCountry = partial->country;
                    mVisibleCountry = mCountry;
                }
                return reportFailure(error);
            }
            mCountry = std::move(answer->first);
            mVisibleCountry = mCountry;
            mAll = std::move(answer->second);
            mVisibleAll = mAll;
            redraw();
        });
}

void YVLanguageViewController::segmentChanged(int segment) {
    // Values other than 0 select All, as in visibleLanguages: 2 becomes 1.
    mSegment = segment == Suggested ? Suggested : All;
    updateNoResultsVisibility();
    redraw();
}

void YVLanguageViewController::searchTextChanged(const String& text) {
    mQuery = text.isNull() ? String(u"") : text;
    if (mQuery.isEmpty()) {
        mVisibleCountry = mCountry;
        mVisibleAll = mAll;
    } else {
        // Both lists are filtered, so a change of segment needs no new search; one not loaded yet
        // is skipped.
        if (mCountry) mVisibleCountry = mCountry->filtered(mQuery);
        if (mAll) mVisibleAll = mAll->filtered(mQuery);
    }
    updateNoResultsVisibility();
    redraw();
}

// A list not loaded yet counts as 0 rows, like one filtered down to nothing.
void YVLanguageViewController::updateNoResultsVisibility() { mNoResults = rowCount(mSegment) == 0; }

void YVLanguageViewController::rowChosen(int segment, std::size_t row) {
    const auto& list = visibleLanguages(segment);
    if (!list) return;
    auto item = list->getItem(static_cast<std::int64_t>(row));
    auto navigation = navigationController();
    if (!item || !navigation) return;
    auto bibles = std::make_shared<YVBibleViewController>();
    bibles->selectedLanguageItem = *item;
    navigation->pushViewController(bibles, true);
}

}  // namespace app
