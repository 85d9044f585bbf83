#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "common/text/String.h"

#include <memory>
#include <optional>
#include <vector>

namespace app {

class OnScreenKeyboard;
class RizezivorPageDelegate;
class SearchInfo;
class SearchReturn;
struct SearchQuery;

/// The screen on which the reader types a query, sets the two options (whole words, accents
/// and tones), picks the range of books and starts the search, which runs on the results
/// screen pushed over this one. The query field is a plain text field; a collection with an
/// on-screen keyboard of its own has that keyboard made active for it.
///
/// The query is handed over as typed: the field of the on-screen keyboard is a plain field
/// here too, so nothing is cut from the reader's text (only blanks and tabs are trimmed).
class SearchSelectViewController : public CommonViewController {
public:
    SearchSelectViewController();
    ~SearchSelectViewController() override;

    std::weak_ptr<RizezivorPageDelegate> mRizezivorController;
    /// Keeps the last search for a return (the reading screen's); none: every search starts anew.
    std::weak_ptr<SearchReturn> searchReturn;

    /// Opens on that query (set before the screen loads): its text in the field, selected so that
    /// typing replaces it, and its options.
    void reopen(const SearchQuery& query);

    void viewDidLoad() override;
    void* nativeContentWidget() override;

    /// The query field's text changed: the search button is enabled for a non-empty text.
    void textChanged(const common::String& text);
    /// Return on the query field or the search button: the query and options go into the
    /// shared search state (unless a search's book index is still there) and the results
    /// screen is pushed; for the query of the results the search return keeps, those results.
    void startSearch();
    /// The query as the search would take it: the text, the options, the range and the current
    /// collection.
    SearchQuery query() const;
    /// Escape in the query field, also once it holds text: the screen goes back, as from
    /// everywhere else (a query form is no filter to clear first).
    void escapePressed();
    /// The query as handed over: the text unchanged from the system field; trimmed of blanks
    /// and tabs from the field of an on-screen keyboard.
    common::String queryText() const;
    /// Set by the range chooser: the range button's title and the context's search range.
    void setRangeButtonText(const common::String& text);
    const common::String& rangeButtonText() const { return mRangeButtonText; }
    /// The group of books the next search walks ("" for all, "OT", "NT"), as the range chooser set it.
    const common::String& searchGroup() const;

    // What the screen shows, for its drawing and for tests.
    const std::vector<std::vector<common::String>>& getSpecialCharacters() const { return specialCharacters; }
    bool isGlossboard() const { return glossboard; }
    bool searchButtonEnabled() const { return mSearchButtonEnabled; }
    bool matchWholeWordsShown() const { return mWholeWordsShown; }
    bool matchAccentsShown() const { return mAccentsShown; }
    bool matchWholeWords = false;
    bool matchAccents = false;
    /// The query field's text (the GTK part keeps it up to date).
    common::String fieldText{u""};
    const std::shared_ptr<SearchInfo>& getSearchInfo() const { return searchInfo; }
    const std::shared_ptr<OnScreenKeyboard>& getKeyboard() const { return mKeyboard; }

private:
    void updateNative();

    std::vector<std::vector<common::String>> specialCharacters;
    bool glossboard = false;
    std::shared_ptr<OnScreenKeyboard> mKeyboard;
    const std::shared_ptr<SearchInfo> searchInfo;
    common::String mRangeButtonText{u""};
    bool mSearchButtonEnabled = false;
    bool mWholeWordsShown = false;
    bool mAccentsShown = false;
    bool mReopened = false;

    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
