#pragma once

#include "common/settings/CommonPrefs.h"
#include "common/text/String.h"

namespace rizezivor {

/// The preference keys of a scripture or reading app, added to the common ones: the reader's
/// choices are kept in the user-defaults store under these texts, compared exactly.
/// PREF_INTERFACE_LANGUAGE repeats the common key; PREF_AUDIO_DOWNLOAD_MODE hides the common
/// constant of that name with this app's own key text.
class RizezivorPrefs : public common::CommonPrefs {
public:
    RizezivorPrefs() = default;

    /// The current book.
    static const common::String PREF_CURRENT_BOOK;
    /// The current chapter.
    static const common::String PREF_CURRENT_CHAPTER;
    /// How books are chosen: "list" or "grid".
    static const common::String PREF_BOOK_SELECTION;
    /// Show the words of Jesus in red.
    static const common::String PREF_RED_LETTERS;
    /// Show verse numbers.
    static const common::String PREF_VERSE_NUMBERS;
    /// Verse layout: "paragraphs" or "one-per-line".
    static const common::String PREF_VERSE_LAYOUT;
    /// Offer the verse selector.
    static const common::String PREF_VERSE_SELECTION;
    /// The interface language chosen.
    static const common::String PREF_INTERFACE_LANGUAGE;
    /// Link glossary words.
    static const common::String PREF_GLOSSARY_WORDS;
    /// Pictures in the text: "normal" or "hidden".
    static const common::String PREF_DISPLAY_IMAGES_IN_BIBLE_TEXT;
    /// Videos in the text: "normal" or "hidden".
    static const common::String PREF_DISPLAY_VIDEOS_IN_BIBLE_TEXT;
    /// Highlight the phrase being read.
    static const common::String PREF_AUDIO_HIGHLIGHT_PHRASE;
    /// Playback speed as a decimal text, "0.4" to "1.6".
    static const common::String PREF_AUDIO_SPEED;
    /// Minutes of the audio sleep timer.
    static const common::String PREF_AUDIO_TIMER_MINUTES;
    /// End time of the audio sleep timer.
    static const common::String PREF_AUDIO_TIMER_END_TIME;
    /// When chapter audio is downloaded: the text of a download mode.
    static const common::String PREF_AUDIO_DOWNLOAD_MODE;
    /// Verse-of-the-day notification on.
    static const common::String PREF_VERSE_OF_THE_DAY;
    /// Time of day of that notification.
    static const common::String PREF_VERSE_OF_THE_DAY_TIME;
    /// Id of the collection the verse of the day is taken from.
    static const common::String PREF_VERSE_OF_THE_DAY_BOOK_COLLECTION;
    /// Daily reminder notification on.
    static const common::String PREF_DAILY_REMINDER;
    /// Time of day of the reminder.
    static const common::String PREF_DAILY_REMINDER_TIME;
    /// The reading plan whose reminders are scheduled.
    static const common::String PREF_PLAN_FOR_NOTIFICATION;
    /// The reader's text size of the contents screens.
    static const common::String PREF_CURRENT_CONTENTS_FONT_SIZE;
    /// The layout mode shown.
    static const common::String PREF_CURRENT_LAYOUT;
    /// Collection id of the single-pane layout.
    static const common::String PREF_LAYOUT_SINGLE_BC;
    /// Collection id of pane 1 of the two-pane layout.
    static const common::String PREF_LAYOUT_TWO_PANE_BC1;
    /// Collection id of pane 2 of the two-pane layout.
    static const common::String PREF_LAYOUT_TWO_PANE_BC2;
    /// Pane split of the two-pane layout in portrait.
    static const common::String PREF_LAYOUT_TWO_PANE_SIZE_PORTRAIT;
    /// Pane split of the two-pane layout in landscape.
    static const common::String PREF_LAYOUT_TWO_PANE_SIZE_LANDSCAPE;
    /// First collection id of the verse-by-verse layout.
    static const common::String PREF_LAYOUT_VERSE_BY_VERSE_BC1;
    /// Second collection id of the verse-by-verse layout.
    static const common::String PREF_LAYOUT_VERSE_BY_VERSE_BC2;
    /// Third collection id of the verse-by-verse layout.
    static const common::String PREF_LAYOUT_VERSE_BY_VERSE_BC3;
    /// Quiz sounds on.
    static const common::String PREF_QUIZ_AUDIO;
    /// The user of the AI assistant.
    static const common::String PREF_ASSISTANT_USER;
};

} // namespace rizezivor
