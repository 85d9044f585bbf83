#pragma once

#include "YouVersion/YVBibleItems.h"
#include "YouVersion/YVLanguageItem.h"
#include "youversionscreens/YVBaseViewController.h"

#include <optional>

namespace app {

/// The Bibles of the chosen language: its name as the heading, a search field filtering at
/// each keystroke and the list (abbreviation over title). Choosing a Bible opens the loading
/// screen, which adds it.
class YVBibleViewController : public YVBaseViewController {
public:
    /// The language whose Bibles are listed; set before the screen is shown.
    std::optional<YVLanguageItem> selectedLanguageItem;

    /// The language's name in the interface language; empty without a language.
    const common::String& headingText() const { return mHeading; }
    /// The list as loaded, and what it shows; none before a load has answered.
    const std::optional<YVBibleItems>& bibles() const { return mBibles; }
    const std::optional<YVBibleItems>& visibleBibles() const { return mVisible; }
    std::size_t rowCount() const { return mVisible ? mVisible->size() : 0; }
    bool noResultsVisible() const { return mNoResults; }
    const common::String& query() const { return mQuery; }

    void viewDidLoad() override;
    /// Loads the language's Bibles on every appearance; the later answer wins.
    void viewDidAppear(bool animated) override;
    /// The field's text as typed: the list is filtered at once.
    void searchTextChanged(const common::String& text);
    /// Opens the loading screen for the Bible of that row of the shown list.
    void rowChosen(std::size_t row);

    void* nativeContentWidget() override;

protected:
    void redraw() override;

private:
    void updateNoResultsVisibility();

    common::String mHeading{u""};
    common::String mQuery{u""};
    std::optional<YVBibleItems> mBibles;
    std::optional<YVBibleItems> mVisible;
    bool mNoResults = false;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
