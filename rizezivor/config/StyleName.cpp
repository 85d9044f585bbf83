/*
 * Binds each style name constant to the exact text that identifies its style. The file holds data
 * alone: nothing here looks a name up or checks it, so a mistyped text still compiles and simply
 * names a different style. Code should refer to the constant, while the default style rows carry
 * the name itself, so a changed text has to be changed in those rows as well. The texts do not
 * follow mechanically from the constants' names, so read the text before searching for it.
 */
#include "rizezivor/config/StyleName.h"

namespace rizezivor {

const common::String StyleName::UI_BOOK_SELECTOR{u"ui.selector.book"};
const common::String StyleName::UI_CHAPTER_SELECTOR{u"ui.selector.chapter"};
// The text says "chapter-number", not just "chapter", which keeps it apart from the intro button's
// "chapter-intro" below.
const common::String StyleName::UI_CHAPTER_BUTTON{u"ui.button.chapter-number"};
const common::String StyleName::UI_CHAPTER_INTRO_BUTTON{u"ui.button.chapter-intro"};
const common::String StyleName::UI_BOOK_BUTTON_GRID{u"ui.button.book-grid"};
const common::String StyleName::UI_BOOK_BUTTON_LIST{u"ui.button.book-list"};
const common::String StyleName::UI_BOOK_GROUP_TITLE{u"ui.text.book-group-title"};
const common::String StyleName::UI_VERSE_BUTTON{u"ui.button.verse-number"};
const common::String StyleName::UI_SELECTOR_TABS{u"ui.selector.tabs"};
const common::String StyleName::UI_BOOK_TABS{u"ui.book.tabs"};
const common::String StyleName::UI_BOOK_TABS_ICON{u"ui.book.tabs.icon"};
const common::String StyleName::UI_BOOK_TABS_TEXT{u"ui.book.tabs.text"};
// The word order turns round here: AUDIO_BAR is written "bar.audio", and the parts of the bar
// append to that, as in "ui.bar.audio.play.icon".
const common::String StyleName::UI_AUDIO_BAR{u"ui.bar.audio"};
const common::String StyleName::UI_AUDIO_BAR_ICON{u"ui.bar.audio.icon"};
const common::String StyleName::UI_AUDIO_BAR_PLAY_ICON{u"ui.bar.audio.play.icon"};
const common::String StyleName::UI_AUDIO_HINT_TEXT{u"ui.bar.audio.hint.text"};
const common::String StyleName::UI_TEXT_SELECT_BAR{u"ui.bar.text-select"};
const common::String StyleName::UI_TEXT_SELECT_BAR_ICON{u"ui.bar.text-select.icon"};
const common::String StyleName::UI_CONTENTS_TITLE{u"ui.contents-title"};
const common::String StyleName::UI_PANE1{u"ui.pane1"};
const common::String StyleName::UI_PANE2{u"ui.pane2"};
const common::String StyleName::UI_PANE1_NAME{u"ui.pane1.name"};
const common::String StyleName::UI_PANE2_NAME{u"ui.pane2.name"};
// The separator names use hyphens after "ui.", so they do not sit under "ui.pane1" or "ui.pane2".
const common::String StyleName::UI_PANE_SEPARATOR_LINE{u"ui.pane-separator-line"};
const common::String StyleName::UI_PANE_SEPARATOR_HANDLE{u"ui.pane-separator-handle"};
const common::String StyleName::UI_PANE_SEPARATOR_HANDLE_GRIP{u"ui.pane-separator-handle-grip"};
const common::String StyleName::UI_LAYOUTS_TABS{u"ui.layouts.tabs"};
const common::String StyleName::UI_LAYOUTS_TITLE{u"ui.layouts.title"};
const common::String StyleName::UI_LAYOUTS_NUMBER{u"ui.layouts.number"};
const common::String StyleName::UI_LAYOUTS_SELECTOR{u"ui.layouts.selector"};
const common::String StyleName::UI_SONG_TITLE{u"ui.song.title"};
const common::String StyleName::UI_SONG_NUMBER{u"ui.song.number"};
const common::String StyleName::UI_SONG_TABS{u"ui.song.tabs"};
const common::String StyleName::UI_SONG_BORDER{u"ui.song.border"};
const common::String StyleName::UI_TEXT_ON_IMAGE{u"ui.text-on-image"};
// The text is "ui.verse-notification"; a search for the words of the constant will not find it.
const common::String StyleName::UI_VERSE_OF_THE_DAY{u"ui.verse-notification"};
const common::String StyleName::UI_PLANS_TABS{u"ui.plans.tabs"};
const common::String StyleName::UI_PLANS_TABS_ICON{u"ui.plans.tabs.icon"};
const common::String StyleName::UI_PLANS_TABS_TEXT{u"ui.plans.tabs.text"};
// From here the constants drop the UI_ prefix, yet the search texts still begin with "ui.".
const common::String StyleName::SEARCH_RESULTS_REFERENCE{u"ui.search.results-reference"};
const common::String StyleName::SEARCH_RESULTS_CONTEXT{u"ui.search.results-context"};
const common::String StyleName::SEARCH_RESULT_SELECTED{u"ui.search.result-selected"};
const common::String StyleName::SEARCH_INFO_PANEL{u"ui.search.info-panel"};
const common::String StyleName::SEARCH_PROGRESS_LABEL{u"ui.search.progress-label"};
const common::String StyleName::SEARCH_PROGRESS_BUTTON{u"ui.search.progress-button"};
// This name and the next have no "ui." prefix because they style page content.
const common::String StyleName::TEXT_HIGHLIGHTING{u"highlighting"};
const common::String StyleName::CONTENTS_IMAGE_BLOCK{u"div.contents-image-block"};

} // namespace rizezivor
