/*
 * Defines the key strings for the app's preferences, one constant for each key. There is no list
 * of them as there is for the feature names, so code that needs several has to name each one.
 */
#include "rizezivor/config/RizezivorPrefs.h"

namespace rizezivor {

// The "PREF_" prefix is not part of any key. "CURRENT_" is dropped as well here, for the chapter
// and for the contents font size, but PREF_CURRENT_LAYOUT keeps it as "current-layout". A value
// saved under one spelling is not found under another.
const common::String RizezivorPrefs::PREF_CURRENT_BOOK(u"book");
const common::String RizezivorPrefs::PREF_CURRENT_CHAPTER(u"chapter");
const common::String RizezivorPrefs::PREF_BOOK_SELECTION(u"book-selection");
const common::String RizezivorPrefs::PREF_RED_LETTERS(u"red-letters");
const common::String RizezivorPrefs::PREF_VERSE_NUMBERS(u"verse-numbers");
const common::String RizezivorPrefs::PREF_VERSE_LAYOUT(u"verse-layout");
const common::String RizezivorPrefs::PREF_VERSE_SELECTION(u"verse-selection");
const common::String RizezivorPrefs::PREF_INTERFACE_LANGUAGE(u"interface-language");
const common::String RizezivorPrefs::PREF_GLOSSARY_WORDS(u"glossary-words");
const common::String RizezivorPrefs::PREF_DISPLAY_IMAGES_IN_BIBLE_TEXT(u"display-images-in-bible-text");
const common::String RizezivorPrefs::PREF_DISPLAY_VIDEOS_IN_BIBLE_TEXT(u"display-videos-in-bible-text");
const common::String RizezivorPrefs::PREF_AUDIO_HIGHLIGHT_PHRASE(u"audio-highlight-phrase");
const common::String RizezivorPrefs::PREF_AUDIO_SPEED(u"audio-speed");
const common::String RizezivorPrefs::PREF_AUDIO_TIMER_MINUTES(u"audio-timer-minutes");
const common::String RizezivorPrefs::PREF_AUDIO_TIMER_END_TIME(u"audio-timer-end-time");
const common::String RizezivorPrefs::PREF_AUDIO_DOWNLOAD_MODE(u"audio-download-mode");
// The text equals that of RizezivorFeatureName::VERSE_OF_THE_DAY, so feature and preference values
// need separate stores.
const common::String RizezivorPrefs::PREF_VERSE_OF_THE_DAY(u"verse-of-the-day");
const common::String RizezivorPrefs::PREF_VERSE_OF_THE_DAY_TIME(u"verse-of-the-day-time");
const common::String RizezivorPrefs::PREF_VERSE_OF_THE_DAY_BOOK_COLLECTION(u"verse-of-the-day-book-collection");
const common::String RizezivorPrefs::PREF_DAILY_REMINDER(u"daily-reminder");
const common::String RizezivorPrefs::PREF_DAILY_REMINDER_TIME(u"daily-reminder-time");
const common::String RizezivorPrefs::PREF_PLAN_FOR_NOTIFICATION(u"plan-for-notification");
const common::String RizezivorPrefs::PREF_CURRENT_CONTENTS_FONT_SIZE(u"contents-font-size");
const common::String RizezivorPrefs::PREF_CURRENT_LAYOUT(u"current-layout");
const common::String RizezivorPrefs::PREF_LAYOUT_SINGLE_BC(u"layout-single-bc");
const common::String RizezivorPrefs::PREF_LAYOUT_TWO_PANE_BC1(u"layout-two-pane-bc1");
const common::String RizezivorPrefs::PREF_LAYOUT_TWO_PANE_BC2(u"layout-two-pane-bc2");
// Portrait and landscape have separate size keys, so a size saved for one orientation does not
// replace the other.
const common::String RizezivorPrefs::PREF_LAYOUT_TWO_PANE_SIZE_PORTRAIT(u"layout-two-pane-size-portrait");
const common::String RizezivorPrefs::PREF_LAYOUT_TWO_PANE_SIZE_LANDSCAPE(u"layout-two-pane-size-landscape");
// Verse-by-verse numbering runs from 1 to 3, while two-pane stops at 2; a loop over the panes
// needs a limit for each layout.
const common::String RizezivorPrefs::PREF_LAYOUT_VERSE_BY_VERSE_BC1(u"layout-verse-by-verse-bc1");
const common::String RizezivorPrefs::PREF_LAYOUT_VERSE_BY_VERSE_BC2(u"layout-verse-by-verse-bc2");
const common::String RizezivorPrefs::PREF_LAYOUT_VERSE_BY_VERSE_BC3(u"layout-verse-by-verse-bc3");
const common::String RizezivorPrefs::PREF_QUIZ_AUDIO(u"quiz-audio");
const common::String RizezivorPrefs::PREF_ASSISTANT_USER(u"assistant-user");

} // namespace rizezivor
