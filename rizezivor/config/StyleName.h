#pragma once

#include "common/config/CommonStyleName.h"
#include "common/text/String.h"

namespace rizezivor {

/// The style names of the screen elements of a scripture or reading app that are not part of
/// the text: selectors and their buttons, book tabs, the audio and text-selection bars, panes,
/// the layout chooser, song lists, plan tabs and search results, plus two page styles
/// ("highlighting" and "div.contents-image-block"). The common names are reached through the
/// base class. Every default style row gives each of these names its style.
class StyleName : public common::CommonStyleName {
public:
    StyleName() = default;

    static const common::String UI_BOOK_SELECTOR;
    static const common::String UI_CHAPTER_SELECTOR;
    static const common::String UI_CHAPTER_BUTTON;
    static const common::String UI_CHAPTER_INTRO_BUTTON;
    static const common::String UI_BOOK_BUTTON_GRID;
    static const common::String UI_BOOK_BUTTON_LIST;
    static const common::String UI_BOOK_GROUP_TITLE;
    static const common::String UI_VERSE_BUTTON;
    static const common::String UI_SELECTOR_TABS;
    static const common::String UI_BOOK_TABS;
    static const common::String UI_BOOK_TABS_ICON;
    static const common::String UI_BOOK_TABS_TEXT;
    static const common::String UI_AUDIO_BAR;
    static const common::String UI_AUDIO_BAR_ICON;
    static const common::String UI_AUDIO_BAR_PLAY_ICON;
    static const common::String UI_AUDIO_HINT_TEXT;
    static const common::String UI_TEXT_SELECT_BAR;
    static const common::String UI_TEXT_SELECT_BAR_ICON;
    static const common::String UI_CONTENTS_TITLE;
    static const common::String UI_PANE1;
    static const common::String UI_PANE2;
    static const common::String UI_PANE1_NAME;
    static const common::String UI_PANE2_NAME;
    static const common::String UI_PANE_SEPARATOR_LINE;
    static const common::String UI_PANE_SEPARATOR_HANDLE;
    static const common::String UI_PANE_SEPARATOR_HANDLE_GRIP;
    static const common::String UI_LAYOUTS_TABS;
    static const common::String UI_LAYOUTS_TITLE;
    static const common::String UI_LAYOUTS_NUMBER;
    static const common::String UI_LAYOUTS_SELECTOR;
    static const common::String UI_SONG_TITLE;
    static const common::String UI_SONG_NUMBER;
    static const common::String UI_SONG_TABS;
    static const common::String UI_SONG_BORDER;
    static const common::String UI_TEXT_ON_IMAGE;
    static const common::String UI_VERSE_OF_THE_DAY;
    static const common::String UI_PLANS_TABS;
    static const common::String UI_PLANS_TABS_ICON;
    static const common::String UI_PLANS_TABS_TEXT;
    static const common::String SEARCH_RESULTS_REFERENCE;
    static const common::String SEARCH_RESULTS_CONTEXT;
    static const common::String SEARCH_RESULT_SELECTED;
    static const common::String SEARCH_INFO_PANEL;
    static const common::String SEARCH_PROGRESS_LABEL;
    static const common::String SEARCH_PROGRESS_BUTTON;
    static const common::String TEXT_HIGHLIGHTING;
    static const common::String CONTENTS_IMAGE_BLOCK;
};

} // namespace rizezivor
