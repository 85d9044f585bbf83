#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <memory>

namespace app {

/// The verses selected on the reading screen as assistive technology hears them, a part of its
/// own. The page's text is no object of the accessible tree (its web view is one, with nothing
/// inside), so a stand-in text, drawn invisible and never taking the keyboard, holds the
/// selection's words ("Psalms 119:1-2 selected"), and its whole text is selected at each change,
/// which AT-SPI tells as a text selection event; while verses are selected the page's web view
/// carries the same words as its description, which a screen reader reads on the page that has
/// the keyboard (one page at a time: the page described before loses it). The same words are not
/// told twice in a row. Main thread only.
class SpokenSelection {
public:
    SpokenSelection();
    ~SpokenSelection();
    SpokenSelection(const SpokenSelection&) = delete;
    SpokenSelection& operator=(const SpokenSelection&) = delete;

    /// The words for a selection of `verses` verses whose reference, as the collection shows it,
    /// is `reference`: "<reference> selected"; without a reference, how many verses are selected;
    /// "No verses selected" for none.
    static common::String words(const common::String& reference, std::size_t verses);
    /// Tells the words, on the stand-in and as the description of `page` (a GtkWidget*, or null);
    /// false, telling nothing, when they are the ones told last.
    bool tell(const common::String& words, void* page);
    /// What was told last ("No verses selected" before anything was).
    const common::String& told() const { return mTold; }
    /// What describes the page: what was told last while verses are selected, else nothing.
    common::String pageDescription() const;

    /// The stand-in (a GtkTextView, as void*), made once, holding what was told last.
    void* widget();

private:
    /// Puts what was told last on the stand-in and on the page (GTK part).
    void show(void* page);
    common::String mTold;
    struct Native;
    std::unique_ptr<Native> mNative;
};

}  // namespace app
