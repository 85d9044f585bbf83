#pragma once

#include "common/text/String.h"
#include "ios/AudioNavigation.h"

#include <cstdint>
#include <vector>

namespace app {

/// The app's one table of named values: user-defaults keys, support-folder and file names, link
/// types, media sources, layout and annotation words, notification categories, limits, style and
/// colour names, and the identifiers of storyboards, screens, segues, cells and slide-menu actions.
/// Texts are compared whole and case-sensitively; several spellings below (misspellings, camel
/// case next to hyphens, blanks) are the stored or interface names and must stay as they are.
///
/// Every entry is inline so that a file including this header sees the texts made before its own
/// static objects; the texts are made once at start-up and never change, so any thread may read
/// them without locking.
class Constants {
public:
    Constants() = default;

    // ---- User-defaults keys -----------------------------------------------------------------
    inline static const common::String BookNumberKey{u"book-number"};
    inline static const common::String ChapterNumberKey{u"chapter-number"};
    inline static const common::String BookCollectionKey{u"book-collection"};
    inline static const common::String FontSizeKey{u"font-size"};
    inline static const common::String ContentsFontSizeKey{u"contents-font-size"};
    inline static const common::String LineHeight{u"line-height"};
    inline static const common::String LowerPanePercent{u"lower-pane-percent"};
    inline static const common::String LastLayout{u"lastLayout"};
    inline static const common::String TwoPaneID1{u"splitID1"};
    inline static const common::String TwoPaneID2{u"splitID2"};
    inline static const common::String VerseByVerseID1{u"vvID1"};
    inline static const common::String VerseByVerseID2{u"vvID2"};
    inline static const common::String VerseByVerseID3{u"vvID3"};
    inline static const common::String AudioDownloadKey{u"audio-auto-download"};
    inline static const common::String BookSelectionKey{u"book-selection"};
    inline static const common::String ShowVerseNumbersKey{u"verse-numbers"};
    inline static const common::String ShowVerseSelector{u"verse-selection"};
    inline static const common::String VerseLayoutKey{u"verse-layout"};
    inline static const common::String SelectedApp{u"selectedApp"};
    inline static const common::String OnboardingCompleted{u"onboarding-completed"};
    /// The first verse in view of the chapter shown (empty: its top), kept for a restart.
    inline static const common::String VerseInViewKey{u"verse-in-view"};
    /// The window's size when not maximised, and whether it was maximised, saved on closing.
    inline static const common::String WindowWidthKey{u"window-width"};
    inline static const common::String WindowHeightKey{u"window-height"};
    inline static const common::String WindowMaximizedKey{u"window-maximized"};

    // ---- Download modes ---------------------------------------------------------------------
    inline static const common::String DM_ALWAYS_PROMPT{u"prompt"};
    inline static const common::String DM_AUTOMATIC{u"auto"};
    inline static const common::String DM_AUTOMATIC_IF_WIFI{u"auto-wifi"};

    // ---- Support folders and files ----------------------------------------------------------
    inline static const common::String AssetsFolderName{u"assets"};
    inline static const common::String TestAssetsFolderName{u"testassets"};
    inline static const common::String AppAssetsDirectory{u"AppAssets"};
    inline static const common::String AudioDirectory{u"Audio"};
    inline static const common::String AudioShareDirectory{u"AudioShare"};
    inline static const common::String VideoDirectory{u"Video"};
    inline static const common::String VideoShareDirectory{u"VideoShare"};
    inline static const common::String ImagesDirectory{u"Images"};
    inline static const common::String AnnotationsDirectory{u"Annotations"};
    inline static const common::String HistoryDirectory{u"History"};
    inline static const common::String DataDirectory{u"Data"};
    inline static const common::String AnalyticsDirectory{u"Analytics"};
    inline static const common::String YouVersionBiblesDirectory{u"YouVersion"};
    inline static const common::String DownloadsDirectory{u"Downloads"};
    inline static const common::String HistoryFilename{u"history.xml"};
    inline static const common::String AnnotationsFileName{u"annotations.txt"};
    /// Posted (from any thread) with the user-info text ErrorBannerTextKey: the reading screen
    /// shows the text in its error banner.
    inline static const common::String ErrorBannerNotification{u"showErrorBannerNotification"};
    inline static const common::String ErrorBannerTextKey{u"error"};
    inline static const common::String BookCollectionFileName{u"book-collection.xml"};
    inline static const common::String vodPlistFile{u"VODNotifications.plist"};
    inline static const common::String reminderPlistFile{u"DailyReminderNotifications.plist"};
    inline static const common::String planPlistFile{u"PlanNotifications.plist"};

    // ---- Link types reported by the popup handler -------------------------------------------
    inline static const common::String IllustrationAnnotation{u"illustration"};
    inline static const common::String VerseLinkAnnotation{u"verseLink"};
    inline static const common::String ReferenceAnnotation{u"reference"};
    inline static const common::String LinkReferenceAnnotation{u"linkRef"};
    inline static const common::String AudioClipAnnotation{u"audioclip"};
    inline static const common::String NoteAnnotation{u"noteAnnotation"};
    inline static const common::String ResourceLink{u"resourceLink"};
    inline static const common::String StreamingVideo{u"streamingVideo"};
    inline static const common::String DetachedVideo{u"detachedVideo"};
    inline static const common::String Mp4Video{u"mp4Video"};
    inline static const common::String Ignore{u"ignore"};
    inline static const common::String ScreenAnnotation{u"screen"};
    inline static const common::String OtherAnnotation{u"other"};
    inline static const common::String EditAnnotation{u"edit"};
    inline static const common::String ShareAnnotation{u"share"};
    inline static const common::String VerseOfDayAnnotation{u"verseOfDay"};
    inline static const common::String QuizAnswer{u"quizAnswer"};
    inline static const common::String QuizNextQuestion{u"quizNextQuestion"};
    inline static const common::String QuizUnlock{u"quizUnlock"};
    inline static const common::String QuizContents{u"quizContents"};
    inline static const common::String QuizNextQuiz{u"quizNextQuiz"};
    inline static const common::String QuizTryAgain{u"quizTryAgain"};

    // ---- Media sources and downloads --------------------------------------------------------
    inline static const common::String TypeDownload{u"download"};
    inline static const common::String TypeVOZO{u"vozo"};
    inline static const common::String TypeAssets{u"assets"};
    inline static const common::String TypeFolder{u"folder"};
    inline static const common::String TypeNone{u"none"};
    inline static const common::String DownloadIdentifier{u"VellumDownload"};

    // ---- Layouts, orientation, annotations, bars and the assistant --------------------------
    inline static const common::String SINGLE_PANE{u"single"};
    inline static const common::String TWO_PANE{u"two"};
    inline static const common::String VERSE_BY_VERSE{u"verse-by-verse"};
    inline static const common::String Portrait{u"portrait"};
    inline static const common::String Landscape{u"landscape"};
    inline static const common::String None{u"none"};
    inline static const common::String ANNOTATION_HIGHLIGHT{u"highlight"};
    inline static const common::String ANNOTATION_NOTE{u"note"};
    inline static const common::String ANNOTATION_BOOKMARK{u"bookmark"};
    inline static const common::String ANNOTATION_SORT_REFERENCE{u"book"};
    inline static const common::String ANNOTATION_SORT_DATE_MODIFIED{u"date-modified"};
    inline static const common::String ANNOTATION_SORT_COLOR{u"color"};
    inline static const common::String navNoAudio{u"noAudio"};
    inline static const common::String navAudioOn{u"audioOn"};
    inline static const common::String navAudioOff{u"audioOff"};
    inline static const common::String navContents{u"contents"};
    inline static const common::String CHAT_CONVERSATION_ID{u"assistant-chat"};
    inline static const common::String VERSE_OF_DAY_CATEGORY{u"vod"};
    inline static const common::String DAILY_REMINDER_CATEGORY{u"daily"};
    inline static const common::String PLAN_REMINDER_CATEGORY{u"plan"};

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
    inline static const common::String UpArrow{u"\u25B4"};
    inline static const common::String DownArrow{u"\u25BE"};
    /// The arrow beside the titles of the book and chapter buttons.
    inline static const common::String Arrow{DownArrow};
    static constexpr bool BarOnTop = true;
    static constexpr bool UseGradient = false;
    inline static const common::String GradientName{u"gradientName"};

    // ---- Style names of the native settings screen ------------------------------------------
    inline static const common::String settingsCategoryStyle{u"div.settings-category"};
    inline static const common::String settingsSummary{u"div.settings-summary"};
    inline static const common::String settingsItem{u"div.settings-item"};
    inline static const common::String settingsTitle{u"div.settings-title"};
    inline static const common::String settingsBody{u"body.settings"};
    inline static const common::String settingsListBody{u"body.settings-list"};
    inline static const common::String settingsListTitle{u"div.settings-list-title"};
    inline static const common::String settingsListEntryName{u"div.settings-list-entry-name"};
    inline static const common::String body{u"body"};
    // Style cascades for one kind of row, most general first.
    inline static const std::vector<common::String> settingsCategoryStyles{body, settingsBody,
                                                                           settingsCategoryStyle};
    inline static const std::vector<common::String> settingsTitleStyles{body, settingsBody, settingsItem,
                                                                        settingsTitle};
    inline static const std::vector<common::String> settingsSummaryStyles{body, settingsBody, settingsItem,
                                                                          settingsSummary};
    inline static const std::vector<common::String> settingsListTitleStyles{body, settingsListBody,
                                                                            settingsListTitle};
    inline static const std::vector<common::String> settingsListEntry{body, settingsListBody,
                                                                      settingsListEntryName};

    // ---- Colour names of the publication ----------------------------------------------------
    inline static const common::String SETTINGS_TITLE_COLOR{u"SettingsTitleColor"};
    inline static const common::String SLIDE_PROGRESS_COLOR{u"SliderProgressColor"};
    inline static const common::String IMAGE_TABS_BACKGROUND_COLOR{u"ImageTabsBackgroundColor"};
    inline static const common::String TITLES_COLOR{u"TitlesColor"};
    inline static const common::String SETTINGS_SUMMARY_COLOR{u"SettingsSummaryColor"};
    inline static const common::String SLIDE_BAR_COLOR{u"SliderBarColor"};

    // ---- Search result markup and CSS property names ----------------------------------------
    inline static const common::String RESULT_START{u"<b><u>"};
    inline static const common::String RESULT_END{u"</u></b>"};
    inline static const common::String FontFamily{u"font-family"};
    inline static const common::String FontWeight{u"font-weight"};
    inline static const common::String FontStyle{u"font-style"};

    // ---- Storyboards ------------------------------------------------------------------------
    inline static const common::String LecternStoryboard{u"Lectern"};
    inline static const common::String RizezivorPageStorybook{u"RizezivorPage"};
    inline static const common::String BookmarkNoteHighlightStorybook{u"BookmarksHighlightsNotes"};
    inline static const common::String SlideViewDrawerStorybook{u"SlideViewDrawer"};
    inline static const common::String SongbookListStoryboard{u"SongbookList"};
    inline static const common::String PageLayoutStoryboard{u"Layout"};
    inline static const common::String SearchStoryboard{u"Search"};
    inline static const common::String HistoryStoryboard{u"History"};
    inline static const common::String SettingsStoryboard{u"Settings"};
    inline static const common::String StartupStoryboard{u"Startup"};
    inline static const common::String UserSignInStoryboard{u"UserSignIn"};
    inline static const common::String TextSizeStoryboard{u"TextSize"};
    inline static const common::String PlansStoryboard{u"Plans"};
    inline static const common::String PlanDateViewControllerID{u"PlanDateVC"};
    inline static const common::String PlanTimeViewControllerID{u"PlanTimeVC"};
    inline static const common::String PlanSetupViewControllerID{u"PlanSetupVC"};
    inline static const common::String RadioStoryboard{u"Radio"};
    inline static const common::String DownloadsStoryboard{u"Downloads"};
    inline static const common::String CompareVersionsStoryboard{u"CompareVersions"};

    // ---- Screen identifiers -----------------------------------------------------------------
    inline static const common::String VellumControllerID{u"VellumNavController"};
    inline static const common::String BookCollectionNavControllerID{u"BookCollectionNavController"};
    inline static const common::String ChapterCollectionNavControllerID{u"ChapterCollectionNavController"};
    inline static const common::String AssistantChatVC{u"AssistantChatVC"};
    inline static const common::String RizezivorPageControllerID{u"RizezivorPageViewController"};
    inline static const common::String StorybookPageControllerID{u"StorybookPageViewController"};
    inline static const common::String AnnotationViewControllerID{u"AnnotationViewController"};
    inline static const common::String AnnotationViewController2ID{u"AnnotationViewController2"};
    inline static const common::String ImageAnnotationViewControllerID{u"ImageAnnoationVC"};
    inline static const common::String WebPaneVC{u"WebPaneVC"};
    inline static const common::String QuizPaneVC{u"QuizPaneVC"};
    inline static const common::String ContentTabVC{u"ContentTabVC"};
    inline static const common::String BookmarkNoteHighlightListControllerID{u"AnnotationListView"};
    inline static const common::String EditNoteControllerID{u"EditNoteController"};
    inline static const common::String SlideMenuControllerID{u"SlideMenuViewController"};
    inline static const common::String SlideBackgroundControllerID{u"SlideBackgroundVC"};
    inline static const common::String SongListViewControllerID{u"SongListViewController"};
    inline static const common::String LayoutSinglePaneControllerID{u"LayoutSingleVC"};
    inline static const common::String LayoutTwoPaneControllerID{u"LayoutTwoPaneVC"};
    inline static const common::String LayoutVerseByVerseControllerID{u"LayoutVerseByVerseVC"};
    inline static const common::String LayoutPageLayoutControllerID{u"PageLayoutVC"};
    inline static const common::String YVCollectionInfoVC{u"YVCollectionInfoVC"};
    inline static const common::String SearchSelectControllerID{u"SearchSelectViewController"};
    inline static const common::String HistoryViewControllerID{u"HistoryViewController"};
    inline static const common::String SettingsViewControllerID{u"SettingsViewController"};
    inline static const common::String SettingDetailViewControllerID{u"SettingDetailViewController"};
    inline static const common::String UserContainerID{u"UserContainerVC"};
    inline static const common::String TextSizeID{u"TextSizeVC"};
    inline static const common::String PlanSelectionViewControllerID{u"PlanSelectionVC"};
    inline static const common::String PlanDisplayViewControllerID{u"PlanDisplayVC"};
    inline static const common::String RadioViewControllerID{u"RadioVC"};
    inline static const common::String DownloadsMgrVC{u"DownloadsMgrVC"};
    inline static const common::String CompareVersionsVC{u"CompareVersionsVC"};
    inline static const common::String OnboardingVC{u"OnboardingScreenVC"};
    inline static const common::String ActionOverflowControllerID{u"ActionOverflowController"};
    inline static const common::String MediaTypeControllerID{u"MediaTypeController"};
    inline static const common::String FontSizeID{u"FontSizeVC"};
    inline static const common::String AuthorizationControllerID{u"AuthorizationController"};
    inline static const common::String AppSelectNavControllerID{u"BCSelectNavController"};
    inline static const common::String DownloadProgressControllerID{u"DownloadProgress"};
    // Identifiers under which no screen is created.
    inline static const common::String VellumNavControllerID{VellumControllerID};
    inline static const common::String SongListTabControllerID{u"SongListTabController"};
    inline static const common::String LayoutConfigControllerID{u"LayoutConfigController"};
    inline static const common::String SearchResultsControllerID{u"SearchResultsViewController"};
    inline static const common::String SinglePaneLayoutID{u"SinglePaneLayoutVC"};
    inline static const common::String TwoPaneLayoutID{u"TwoPaneLayoutVC"};
    inline static const common::String MediaCreationInProgressID{u"MediaCreationInProgressVC"};
    inline static const common::String UserSignInViewControllerID{u"UserSignInVC"};

    // ---- Slide-menu action names, in the order the menu dispatcher tests them -----------------
    inline static const common::String SearchRequest{u"SearchRequest"};
    inline static const common::String ShareAppRequest{u"ShareAppRequest"};
    inline static const common::String DownloadsSegue{u"downloadsSegue"};
    inline static const common::String PlanSegue{u"PlanSegue"};
    inline static const common::String OnboardingSegue{u"onboardingSegue"};
    inline static const common::String LayoutSegue{u"layoutSegue"};
    inline static const common::String DisplayContents{u"displayContents"};
    inline static const common::String BookmarkListSegue{u"bookmarkListSegue"};
    inline static const common::String NoteListSegue{u"noteListSegue"};
    inline static const common::String HighlightListSegue{u"highlightListSegue"};
    inline static const common::String HistorySegue{u"historySegue"};
    inline static const common::String SettingsSeque{u"settingsSeque"};
    inline static const common::String ResetSegue{u"reset"};
    inline static const common::String UserAccountsSegue{u"userAccountSegue"};
    inline static const common::String TextSize2Seque{u"text size2"};
    inline static const common::String UserMenuSegue{u"user menu"};
    /// The action names above in the dispatcher's order; any other non-empty name is a segue.
    inline static const std::vector<common::String> slideMenuActions{
        SearchRequest,     ShareAppRequest, DownloadsSegue,     PlanSegue,    OnboardingSegue, LayoutSegue,
        DisplayContents,   BookmarkListSegue, NoteListSegue,   HighlightListSegue, HistorySegue,
        SettingsSeque,     ResetSegue,      UserAccountsSegue, TextSize2Seque, UserMenuSegue};

    // ---- Segue identifiers ------------------------------------------------------------------
    // Reading screen.
    inline static const common::String SelectBook{u"selectBook"};
    inline static const common::String SelectChapter{u"selectChapter"};
    inline static const common::String TextSizeSeque{u"text size"};
    inline static const common::String About2Segue{u"about2"};
    inline static const common::String DownloadProgressSegue{u"downloadProgress"};
    inline static const common::String MediaInProgressSegue{u"MediaInProgressSegue"};
    inline static const common::String PDFViewerSegue{u"PDFViewerSegue"};
    inline static const common::String ImageSegue{u"imageSegue"};
    // Chapter pages and web panes.
    inline static const common::String AnnotationSeque{u"Annotation"};
    inline static const common::String AnnotationPane2Segue{u"AnnotationPane2"};
    inline static const common::String ImageAnnotationSegue{u"ImageAnnotationSegue"};
    // Search.
    inline static const common::String SearchResultsWebSegue{u"SearchResultsWeb"};
    inline static const common::String SearchRangeSeque{u"SearchRange"};
    inline static const common::String SelectSearchResultWeb{u"SelectSearchResultWeb"};
    // Annotations.
    inline static const common::String SortOrderSegue{u"SortOrderSegue"};
    inline static const common::String AnnotationReference{u"referenceReturn"};
    inline static const common::String EditNoteFromAnnotationViewSegue{u"editNoteFromAnnotationView"};
    inline static const common::String EditNoteFromListSegue{u"editNoteFromList"};
    // History.
    inline static const common::String HistoryReferenceReturn{u"historyReferenceReturn"};
    // Settings.
    inline static const common::String SettingDetailSegue{u"settingDetailSegue"};
    inline static const common::String SettingTimeDetailSegue{u"settingTimeDetailSegue"};
    inline static const common::String SpeedSelectedSegue{u"SpeedSelected"};
    inline static const common::String AudioTimerSelectedSegue{u"AudioTimeoutSelected"};
    inline static const common::String FontChangeCompleteSegue{u"fontChangeComplete"};
    inline static const common::String SettingsCompleteSegue{u"SettingsComplete"};
    // Plans.
    inline static const common::String PlanDateSegue{u"planDateSegue"};
    inline static const common::String PlanTimeSegue{u"planTimeSegue"};
    inline static const common::String PlanDisplaySegue{u"planDisplaySegue"};
    inline static const common::String PlanReferenceSegue{u"planReferenceSegue"};
    inline static const common::String PlanSetupSegue{u"planSetupSegue"};
    inline static const common::String PlanCompleteSegue{u"planCompleteSegue"};
    // User accounts.
    inline static const common::String UserAccountLogInSegue{u"UserAccountSegue"};
    inline static const common::String UserAccountSignUpSegue{u"UserSignUpSegue"};
    inline static const common::String UserAccountSignInSegue{u"UserSignInSegue"};
    inline static const common::String UserLogOutSegue{u"UserLogOutSegue"};
    inline static const common::String UserChangePasswordSegue{u"UserChangePasswordSegue"};
    inline static const common::String UserChangeProfileSegue{u"UserChangeProfileSegue"};
    inline static const common::String UserPasswordRequiredSegue{u"passwordRequiredSegue"};
    inline static const common::String UserPasswordRequiredForDeleteSegue{u"passwordRequiredForDeleteSegue"};
    inline static const common::String UserProfileChangeCompleteSegue{u"changeProfileCompleted"};
    inline static const common::String UserAccountDeleteCompleteSegue{u"deleteAccountCompleted"};
    // Radio.
    inline static const common::String BottomBarPressedInRadioSegue{u"bottomBarPressedInRadio"};
    // Performed and prepared by no screen.
    inline static const common::String ShowChaptersSeque{u"ShowChapters"};
    inline static const common::String DisplayChapterSeque{u"DisplayChapter"};
    inline static const common::String SearchResultsSeque{u"SearchResults"};
    inline static const common::String SelectBookSeque{u"SelectBook"};
    inline static const common::String DownloadPromptSegue{u"downloadPromptSegue"};
    inline static const common::String PageViewEmbedSegue{u"pageViewEmbed"};
    inline static const common::String LeyoutTabEmbedSegue{u"layoutTabEmbed"};
    inline static const common::String SearchGoToVerseSeque{u"SearchGoToVerse"};
    inline static const common::String EditNoteSegue{u"editNoteSegue"};
    inline static const common::String EditExistingNoteSegue{u"EditExistingNote"};
    inline static const common::String ViewNoteSegue{u"viewNoteSegue"};
    inline static const common::String AboutSeque{u"about"};
    inline static const common::String SelectSearchResult{u"SelectSearchResult"};
    inline static const common::String AudioSpeedStatusSegue{u"AudioSpeedStatusSegue"};
    inline static const common::String AudioLabelPressedSegue{u"audioLabelPressed"};
    inline static const common::String WebPane1Segue{u"WebPane1Segue"};
    inline static const common::String WebPane2Segue{u"WebPane2Segue"};

    // ---- Cell reuse identifiers -------------------------------------------------------------
    inline static const common::String SettingCellResuseIdentifier{u"Setting"};
    inline static const common::String SettingDetailCellReuseIdentifier{u"SettingDetail"};
    inline static const common::String FontSelectReuseIdentifier{u"FontSelectCell"};
    inline static const common::String SearchIndexCellReuseIdentifier{u"IndexCell"};
    inline static const common::String SearchRangeCellReuseIdentifier{u"SearchRangeID"};
    inline static const common::String SpecialCharacterCell{u"SpecialCharacterCell"};
    inline static const common::String SortOrderCellReuseIdentifier{u"SortOrderCell"};
    inline static const common::String ActionOverflowCell{u"ActionOverflowCell"};
    inline static const common::String SongListCellReuseIdentifier{u"SongListCell"};
    inline static const common::String MediaTypeCell{u"MediaTypeCell"};
    // Dequeued by no list.
    inline static const common::String BookReuseIdentifier{u"Book"};
    inline static const common::String VerseCellReuseIdentifier{u"Verse"};
    inline static const common::String NavDropDownCellReuseIdentifier{u"NavDDCell"};
    inline static const common::String SearchCellReuseIdentifier{u"Search"};
    inline static const common::String SinglePaneSettingCellReuseIdentifier{u"SinglePaneSettingCell"};
    inline static const common::String VerseByVerseSettingCellReuseIdentifier{u"VerseByVerseSettingCell"};
    inline static const common::String TwoPaneSettingCellReuseIdentifier{u"TwoPaneSettingCell"};
    inline static const common::String AppSelectCell{u"AppSelectCell"};

    /// The link-type words above, in table order (for checks that the popup handler speaks the
    /// same words).
    static const std::vector<common::String>& linkTypes();
};

} // namespace app
