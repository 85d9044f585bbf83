#pragma once

#include "common/text/String.h"
#include "ios/AudioNavigation.h"

#include <cstdint>
#include <vector>

namespace app {

/// The app's one table of named values: user-defaults keys, support-folder and file names, link
/// types, media sources, layout and annotation words, notification categories, limits, style and
/// colour names, and the identifiers of storyboards, screens, segues, cells and slide-menu actions.
/// Texts are compared whole and case-sensitively; several spellings in Constants.cpp (misspellings,
/// camel case next to hyphens, blanks) are the stored or interface names and must stay as they are.
///
/// Every entry is defined once, in Constants.cpp, and made before every other static object
/// (KAV_MADE_FIRST), so that a file's own static objects may read the texts; they are made once at
/// start-up and never change, so any thread may read them without locking.
class Constants {
public:
    Constants() = default;

    // ---- User-defaults keys -----------------------------------------------------------------
    static const common::String BookNumberKey;
    /// The id of the book read last with the index written beside it (BookNumberKey): the id
    /// names the same book when the publication's list of books changes (books/KeptBook).
    static const common::String BookIdKey;
    static const common::String ChapterNumberKey;
    static const common::String BookCollectionKey;
    static const common::String FontSizeKey;
    static const common::String ContentsFontSizeKey;
    static const common::String LineHeight;
    static const common::String LowerPanePercent;
    static const common::String LastLayout;
    static const common::String TwoPaneID1;
    static const common::String TwoPaneID2;
    static const common::String VerseByVerseID1;
    static const common::String VerseByVerseID2;
    static const common::String VerseByVerseID3;
    static const common::String AudioDownloadKey;
    static const common::String BookSelectionKey;
    static const common::String ShowVerseNumbersKey;
    static const common::String ShowVerseSelector;
    static const common::String VerseLayoutKey;
    static const common::String SelectedApp;
    static const common::String OnboardingCompleted;
    /// The first verse in view of the chapter shown (empty: its top), kept for a restart.
    static const common::String VerseInViewKey;
    /// The window's size when not maximised, and whether it was maximised, saved on closing.
    static const common::String WindowWidthKey;
    static const common::String WindowHeightKey;
    static const common::String WindowMaximizedKey;

    // ---- Download modes ---------------------------------------------------------------------
    static const common::String DM_ALWAYS_PROMPT;
    static const common::String DM_AUTOMATIC;
    static const common::String DM_AUTOMATIC_IF_WIFI;

    // ---- Support folders and files ----------------------------------------------------------
    static const common::String AssetsFolderName;
    static const common::String TestAssetsFolderName;
    static const common::String AppAssetsDirectory;
    static const common::String AudioDirectory;
    static const common::String AudioShareDirectory;
    static const common::String VideoDirectory;
    static const common::String VideoShareDirectory;
    static const common::String ImagesDirectory;
    static const common::String AnnotationsDirectory;
    static const common::String HistoryDirectory;
    static const common::String DataDirectory;
    static const common::String AnalyticsDirectory;
    static const common::String YouVersionBiblesDirectory;
    static const common::String DownloadsDirectory;
    /// The local notifications' folder: the scheduler's store and the two notification lists.
    static const common::String NotificationsDirectory;
    static const common::String PendingNotificationsFile;
    static const common::String VerseNotificationsFile;
    static const common::String ReminderNotificationsFile;
    /// The verse of the day's picture.
    static const common::String VerseOfDayDirectory;
    /// The loopback page server's log.
    static const common::String WebServerDirectory;
    static const common::String HistoryFilename;
    static const common::String AnnotationsFileName;
    /// Posted (from any thread) with the user-info text ErrorBannerTextKey: the reading screen
    /// shows the text in its error banner; with ErrorBannerKindKey set to ErrorBannerReadersText
    /// the text tells of the reader's own text, and no later notice replaces it.
    static const common::String ErrorBannerNotification;
    static const common::String ErrorBannerTextKey;
    static const common::String ErrorBannerKindKey;
    static const common::String ErrorBannerReadersText;
    /// Posted on the main thread after the annotation store has stored a change (an added,
    /// changed or deleted highlight, note or bookmark): every page written from a chapter
    /// whose annotations changed since is written again.
    static const common::String AnnotationsChangedNotification;
    static const common::String BookCollectionFileName;
    static const common::String vodPlistFile;
    static const common::String reminderPlistFile;
    static const common::String planPlistFile;
    /// Posted on the main thread when the service ended the signed-in session (the account was
    /// deleted or its password changed elsewhere) and the app signed out: the account screens
    /// show the signed-out page.
    static const common::String SignedOutByServiceNotification;
    /// Posted on the main thread after a synchronisation stored annotations from another
    /// device (their loaded chapters hold them already): the reading screen shows its chapter
    /// again, an open annotation list lists its entries again.
    static const common::String AnnotationsArrivedNotification;

    // ---- Link types reported by the popup handler -------------------------------------------
    static const common::String IllustrationAnnotation;
    static const common::String VerseLinkAnnotation;
    static const common::String ReferenceAnnotation;
    static const common::String LinkReferenceAnnotation;
    static const common::String AudioClipAnnotation;
    static const common::String NoteAnnotation;
    static const common::String ResourceLink;
    static const common::String StreamingVideo;
    static const common::String DetachedVideo;
    static const common::String Mp4Video;
    static const common::String Ignore;
    static const common::String ScreenAnnotation;
    static const common::String OtherAnnotation;
    static const common::String EditAnnotation;
    static const common::String ShareAnnotation;
    static const common::String VerseOfDayAnnotation;
    static const common::String QuizAnswer;
    static const common::String QuizNextQuestion;
    static const common::String QuizUnlock;
    static const common::String QuizContents;
    static const common::String QuizNextQuiz;
    static const common::String QuizTryAgain;

    // ---- Media sources and downloads --------------------------------------------------------
    static const common::String TypeDownload;
    static const common::String TypeVOZO;
    static const common::String TypeAssets;
    static const common::String TypeFolder;
    static const common::String TypeNone;
    static const common::String DownloadIdentifier;

    // ---- Layouts, orientation, annotations, bars and the assistant --------------------------
    static const common::String SINGLE_PANE;
    static const common::String TWO_PANE;
    static const common::String VERSE_BY_VERSE;
    static const common::String Portrait;
    static const common::String Landscape;
    static const common::String None;
    static const common::String ANNOTATION_HIGHLIGHT;
    static const common::String ANNOTATION_NOTE;
    static const common::String ANNOTATION_BOOKMARK;
    static const common::String ANNOTATION_SORT_REFERENCE;
    static const common::String ANNOTATION_SORT_DATE_MODIFIED;
    static const common::String ANNOTATION_SORT_COLOR;
    static const common::String navNoAudio;
    static const common::String navAudioOn;
    static const common::String navAudioOff;
    static const common::String navContents;
    static const common::String CHAT_CONVERSATION_ID;
    static const common::String VERSE_OF_DAY_CATEGORY;
    static const common::String DAILY_REMINDER_CATEGORY;
    static const common::String PLAN_REMINDER_CATEGORY;

    // ---- Whole numbers and enumerations -----------------------------------------------------
    static constexpr std::int64_t WEB_SERVER_PORT = 1229;
    /// The search pauses once it holds more results than this.
    static constexpr std::int64_t MaxResults = 5000;
    static constexpr std::int64_t MaxBookNameLengthToDisplay = 18;
    /// Picture height of a story book in percent of the screen, when the book sets 0.
    static constexpr std::int64_t DefaultStoryImageMaxHeightPercent = 45;
    /// The annotation popover is never taller than this.
    static constexpr std::int64_t AnnotationHeight = 536;
    // Moves within a chapter's audio, as the audio buttons pass them on: the bindings' numbers.
    static constexpr std::int64_t AudioBackSection = ios::AUDIO_BACK_SECTION;
    static constexpr std::int64_t AudioBack = ios::AUDIO_BACK_PHRASE;
    static constexpr std::int64_t AudioForward = ios::AUDIO_FORWARD_PHRASE;
    static constexpr std::int64_t AudioForwardSection = ios::AUDIO_FORWARD_SECTION;
    // Background-audio modes, as the bindings number them.
    static constexpr std::int64_t BG_NONE = ios::AUDIO_BG_NONE;
    static constexpr std::int64_t BG_PLAY_FILE = ios::AUDIO_BG_PLAY_FILE;
    static constexpr std::int64_t BG_CONTINUE_FROM_PREVIOUS = ios::AUDIO_BG_CONTINUE_FROM_PREVIOUS;
    // Kinds of media item.
    static constexpr std::int64_t AUDIO_FILE = 0;
    static constexpr std::int64_t AUDIO_CLIP = 1;
    static constexpr std::int64_t BACKGROUND_AUDIO = 2;
    static constexpr std::int64_t VIDEO_FILE = 3;

    // ---- Interface details ------------------------------------------------------------------
    static const common::String UpArrow;
    static const common::String DownArrow;
    /// The arrow beside the titles of the book and chapter buttons.
    static const common::String Arrow;
    static constexpr bool BarOnTop = true;
    static constexpr bool UseGradient = false;
    static const common::String GradientName;

    // ---- Style names of the native settings screen ------------------------------------------
    static const common::String settingsCategoryStyle;
    static const common::String settingsSummary;
    static const common::String settingsItem;
    static const common::String settingsTitle;
    static const common::String settingsBody;
    static const common::String settingsListBody;
    static const common::String settingsListTitle;
    static const common::String settingsListEntryName;
    static const common::String body;
    // Style cascades for one kind of row, most general first.
    static const std::vector<common::String> settingsCategoryStyles;
    static const std::vector<common::String> settingsTitleStyles;
    static const std::vector<common::String> settingsSummaryStyles;
    static const std::vector<common::String> settingsListTitleStyles;
    static const std::vector<common::String> settingsListEntry;

    // ---- Colour names of the publication ----------------------------------------------------
    static const common::String SETTINGS_TITLE_COLOR;
    static const common::String SLIDE_PROGRESS_COLOR;
    static const common::String IMAGE_TABS_BACKGROUND_COLOR;
    static const common::String TITLES_COLOR;
    static const common::String SETTINGS_SUMMARY_COLOR;
    static const common::String SLIDE_BAR_COLOR;

    // ---- Search result markup and CSS property names ----------------------------------------
    static const common::String RESULT_START;
    static const common::String RESULT_END;
    static const common::String FontFamily;
    static const common::String FontWeight;
    static const common::String FontStyle;

    // ---- Storyboards ------------------------------------------------------------------------
    static const common::String LecternStoryboard;
    static const common::String RizezivorPageStorybook;
    static const common::String BookmarkNoteHighlightStorybook;
    static const common::String SlideViewDrawerStorybook;
    static const common::String SongbookListStoryboard;
    static const common::String PageLayoutStoryboard;
    static const common::String SearchStoryboard;
    static const common::String HistoryStoryboard;
    static const common::String SettingsStoryboard;
    static const common::String StartupStoryboard;
    static const common::String UserSignInStoryboard;
    static const common::String TextSizeStoryboard;
    static const common::String PlansStoryboard;
    static const common::String PlanDateViewControllerID;
    static const common::String PlanTimeViewControllerID;
    static const common::String PlanSetupViewControllerID;
    static const common::String RadioStoryboard;
    static const common::String DownloadsStoryboard;
    static const common::String CompareVersionsStoryboard;

    // ---- Screen identifiers -----------------------------------------------------------------
    static const common::String VellumControllerID;
    static const common::String BookCollectionNavControllerID;
    static const common::String ChapterCollectionNavControllerID;
    static const common::String AssistantChatVC;
    static const common::String RizezivorPageControllerID;
    static const common::String StorybookPageControllerID;
    static const common::String AnnotationViewControllerID;
    static const common::String AnnotationViewController2ID;
    static const common::String ImageAnnotationViewControllerID;
    static const common::String WebPaneVC;
    static const common::String QuizPaneVC;
    static const common::String ContentTabVC;
    static const common::String BookmarkNoteHighlightListControllerID;
    static const common::String EditNoteControllerID;
    static const common::String SlideMenuControllerID;
    static const common::String SlideBackgroundControllerID;
    static const common::String SongListViewControllerID;
    static const common::String LayoutSinglePaneControllerID;
    static const common::String LayoutTwoPaneControllerID;
    static const common::String LayoutVerseByVerseControllerID;
    static const common::String LayoutPageLayoutControllerID;
    static const common::String YVCollectionInfoVC;
    static const common::String SearchSelectControllerID;
    static const common::String HistoryViewControllerID;
    static const common::String SettingsViewControllerID;
    static const common::String SettingDetailViewControllerID;
    static const common::String UserContainerID;
    static const common::String TextSizeID;
    static const common::String PlanSelectionViewControllerID;
    static const common::String PlanDisplayViewControllerID;
    static const common::String RadioViewControllerID;
    static const common::String DownloadsMgrVC;
    static const common::String CompareVersionsVC;
    static const common::String OnboardingVC;
    static const common::String ActionOverflowControllerID;
    static const common::String MediaTypeControllerID;
    static const common::String FontSizeID;
    static const common::String AuthorizationControllerID;
    static const common::String AppSelectNavControllerID;
    static const common::String DownloadProgressControllerID;
    // Identifiers under which no screen is created.
    static const common::String VellumNavControllerID;
    static const common::String SongListTabControllerID;
    static const common::String LayoutConfigControllerID;
    static const common::String SearchResultsControllerID;
    static const common::String SinglePaneLayoutID;
    static const common::String TwoPaneLayoutID;
    static const common::String MediaCreationInProgressID;
    static const common::String UserSignInViewControllerID;

    // ---- Slide-menu action names, in the order the menu dispatcher tests them -----------------
    static const common::String SearchRequest;
    static const common::String ShareAppRequest;
    static const common::String DownloadsSegue;
    static const common::String PlanSegue;
    static const common::String OnboardingSegue;
    static const common::String LayoutSegue;
    static const common::String DisplayContents;
    static const common::String BookmarkListSegue;
    static const common::String NoteListSegue;
    static const common::String HighlightListSegue;
    static const common::String HistorySegue;
    static const common::String SettingsSeque;
    static const common::String ResetSegue;
    static const common::String UserAccountsSegue;
    static const common::String TextSize2Seque;
    static const common::String UserMenuSegue;
    /// The action names above in the dispatcher's order; any other non-empty name is a segue.
    static const std::vector<common::String> slideMenuActions;

    // ---- Segue identifiers ------------------------------------------------------------------
    // Reading screen.
    static const common::String SelectBook;
    static const common::String SelectChapter;
    static const common::String TextSizeSeque;
    static const common::String About2Segue;
    static const common::String DownloadProgressSegue;
    static const common::String MediaInProgressSegue;
    static const common::String PDFViewerSegue;
    static const common::String ImageSegue;
    // Chapter pages and web panes.
    static const common::String AnnotationSeque;
    static const common::String AnnotationPane2Segue;
    static const common::String ImageAnnotationSegue;
    // Search.
    static const common::String SearchResultsWebSegue;
    static const common::String SearchRangeSeque;
    static const common::String SelectSearchResultWeb;
    // Annotations.
    static const common::String SortOrderSegue;
    static const common::String AnnotationReference;
    static const common::String EditNoteFromAnnotationViewSegue;
    static const common::String EditNoteFromListSegue;
    // History.
    static const common::String HistoryReferenceReturn;
    // Settings.
    static const common::String SettingDetailSegue;
    static const common::String SettingTimeDetailSegue;
    static const common::String SpeedSelectedSegue;
    static const common::String AudioTimerSelectedSegue;
    static const common::String FontChangeCompleteSegue;
    static const common::String SettingsCompleteSegue;
    // Plans.
    static const common::String PlanDateSegue;
    static const common::String PlanTimeSegue;
    static const common::String PlanDisplaySegue;
    static const common::String PlanReferenceSegue;
    static const common::String PlanSetupSegue;
    static const common::String PlanCompleteSegue;
    // User accounts.
    static const common::String UserAccountLogInSegue;
    static const common::String UserAccountSignUpSegue;
    static const common::String UserAccountSignInSegue;
    static const common::String UserLogOutSegue;
    static const common::String UserChangePasswordSegue;
    static const common::String UserChangeProfileSegue;
    static const common::String UserPasswordRequiredSegue;
    static const common::String UserPasswordRequiredForDeleteSegue;
    static const common::String UserProfileChangeCompleteSegue;
    static const common::String UserAccountDeleteCompleteSegue;
    // Radio.
    static const common::String BottomBarPressedInRadioSegue;
    // Performed and prepared by no screen.
    static const common::String ShowChaptersSeque;
    static const common::String DisplayChapterSeque;
    static const common::String SearchResultsSeque;
    static const common::String SelectBookSeque;
    static const common::String DownloadPromptSegue;
    static const common::String PageViewEmbedSegue;
    static const common::String LeyoutTabEmbedSegue;
    static const common::String SearchGoToVerseSeque;
    static const common::String EditNoteSegue;
    static const common::String EditExistingNoteSegue;
    static const common::String ViewNoteSegue;
    static const common::String AboutSeque;
    static const common::String SelectSearchResult;
    static const common::String AudioSpeedStatusSegue;
    static const common::String AudioLabelPressedSegue;
    static const common::String WebPane1Segue;
    static const common::String WebPane2Segue;

    // ---- Cell reuse identifiers -------------------------------------------------------------
    static const common::String SettingCellResuseIdentifier;
    static const common::String SettingDetailCellReuseIdentifier;
    static const common::String FontSelectReuseIdentifier;
    static const common::String SearchIndexCellReuseIdentifier;
    static const common::String SearchRangeCellReuseIdentifier;
    static const common::String SpecialCharacterCell;
    static const common::String SortOrderCellReuseIdentifier;
    static const common::String ActionOverflowCell;
    static const common::String SongListCellReuseIdentifier;
    static const common::String MediaTypeCell;
    // Dequeued by no list.
    static const common::String BookReuseIdentifier;
    static const common::String VerseCellReuseIdentifier;
    static const common::String NavDropDownCellReuseIdentifier;
    static const common::String SearchCellReuseIdentifier;
    static const common::String SinglePaneSettingCellReuseIdentifier;
    static const common::String VerseByVerseSettingCellReuseIdentifier;
    static const common::String TwoPaneSettingCellReuseIdentifier;
    static const common::String AppSelectCell;

    /// The link-type words above, in table order (for checks that the popup handler speaks the
    /// same words).
    static const std::vector<common::String>& linkTypes();
};

} // namespace app
