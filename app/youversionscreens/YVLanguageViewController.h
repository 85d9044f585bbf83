#pragma once

#include "YouVersion/YVLanguageItems.h"
#include "youversionscreens/YVBaseViewController.h"

#include <optional>

namespace app {

/// The first step of adding a Bible: the languages of the reader's region (Suggested, most
/// speakers first) and all languages (All, by their own names), one list shown at a time, both
/// filtered at each keystroke by their own and English names. Choosing a language opens its
/// Bibles.
class YVLanguageViewController : public YVBaseViewController {
public:
    enum Segment { Suggested = 0, All = 1 };

    /// The region of the current locale; "US" when it has none.
    static common::String currentCountry();

    int selectedSegment() const { return mSegment; }
    const std::optional<YVLanguageItems>& visibleLanguages(int segment) const {
        return segment == Suggested ? mVisibleCountry : mVisibleAll;
    }
    std::size_t rowCount(int segment) const;
    bool noResultsVisible() const { return mNoResults; }
    const common::String& query() const { return mQuery; }
    /// The row's two names: in the language itself, and in English when that differs.
    static std::pair<common::String, common::String> rowTexts(const YVLanguageItem& language);

    void viewDidLoad() override;
    /// Loads both lists on every appearance (the region's first); the later answer wins.
    void viewDidAppear(bool animated) override;
    void segmentChanged(int segment);
    /// The field's text as typed: both lists are filtered at once.
    void searchTextChanged(const common::String& text);
    /// Opens the Bibles of the language at that row of the segment's shown list.
    void rowChosen(int segment, std::size_t row);

    void* nativeContentWidget() override;

protected:
    void redraw() override;

private:
    void updateNoResultsVisibility();

    int mSegment = Suggested;
    common::String mQuery{u""};
    std::optional<YVLanguageItems> mCountry;
    std::optional<YVLanguageItems> mAll;
    std::optional<YVLanguageItems> mVisibleCountry;
    std::optional<YVLanguageItems> mVisibleAll;
    bool mNoResults = false;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
