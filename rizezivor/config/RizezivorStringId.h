/*
 * Keeps the constant names and texts of the interface-string ids in a single macro list, which is
 * expanded twice through whatever macro is passed as X. Inside the class the expansion declares
 * one static string per entry; in the .cpp the same list defines those strings with their texts. A
 * new entry therefore needs no second edit, and a declaration cannot drift from its definition.
 * KAV_RIZEZIVOR_STRING_IDS stays defined for every file that includes the header, while the two
 * helper macros are undefined right after use. Code reads an id as a static member, with the
 * common ids inherited from the base class.
 */
#pragma once

#include "common/config/CommonStringId.h"
#include "common/text/String.h"

/// Every interface-string id of a scripture or reading app beyond the common ones, as
/// X(CONSTANT, value) in declaration order. A value is the constant's name in its original
/// letter case ("Plans_Config_Stop_Plan_info", "YouVersion_Bible_Remove"); ten constants carry
/// a different name from their id (SEARCH_BUTTON is "Search", LAYOUT_VERSE_BY_VERSE is
/// "Layout_Interlinear", the RESOURCE_CONFIG_* ids read "Resources_Config_*", ...).
#define KAV_RIZEZIVOR_STRING_IDS(X) \
    /* Action buttons */                                                                          \
    X(BUTTON_READ, u"Button_Read")                                                                \
    X(BUTTON_LISTEN, u"Button_Listen")                                                            \
    X(BUTTON_CREATE_IMAGE, u"Button_Create_Image")                                                \
    /* Chapter introductions */                                                                   \
    X(CHAPTER_INTRODUCTION_TITLE, u"Chapter_Introduction_Title")                                  \
    X(CHAPTER_INTRODUCTION_SYMBOL, u"Chapter_Introduction_Symbol")                                \
    /* Menus */                                                                                   \
    X(MENU_BIBLE, u"Menu_Bible")                                                                  \
    X(MENU_CONTENTS, u"Menu_Contents")                                                            \
    X(MENU_LAYOUT, u"Menu_Layout")                                                                \
    X(MENU_HISTORY, u"Menu_History")                                                              \
    X(MENU_PLANS, u"Menu_Plans")                                                                  \
    X(MENU_COMPARE_VERSIONS, u"Menu_Compare_Versions")                                            \
    X(MENU_ASK_ASSISTANT, u"Menu_Ask_Assistant")                                                  \
    /* Book, chapter and verse selectors */                                                       \
    X(SELECTOR_BOOK, u"Selector_Book")                                                            \
    X(SELECTOR_CHAPTER, u"Selector_Chapter")                                                      \
    X(SELECTOR_VERSE, u"Selector_Verse")                                                          \
    /* Search */                                                                                  \
    X(SEARCH_BUTTON, u"Search")                                                                   \
    X(SEARCH_TEXT_HINT, u"Search_Text_Hint")                                                      \
    X(SEARCH_MATCH_WHOLE_WORDS, u"Search_Match_Whole_Words")                                      \
    X(SEARCH_MATCH_ACCENTS, u"Search_Match_Accents")                                              \
    X(SEARCH_SEARCHING, u"Search_Searching")                                                      \
    X(SEARCH_NUMBER_FOUND, u"Search_Number_Found")                                                \
    X(SEARCH_NO_MATCHES_FOUND, u"Search_No_Matches_Found")                                        \
    X(SEARCH_CANCEL_BUTTON, u"Search_Cancel_Button")                                              \
    X(SEARCH_AGAIN_BUTTON, u"Search_Again_Button")                                                \
    /* Annotations */                                                                             \
    X(ANNOTATION_BOOKMARKS, u"Annotation_Bookmarks")                                              \
    X(ANNOTATION_HIGHLIGHTS, u"Annotation_Highlights")                                            \
    X(ANNOTATION_NOTE_ADD, u"Annotation_Note_Add")                                                \
    X(ANNOTATION_NOTE_EDIT, u"Annotation_Note_Edit")                                              \
    X(ANNOTATION_NOTES, u"Annotation_Notes")                                                      \
    X(ANNOTATION_BOOKMARK, u"Annotation_Bookmark")                                                \
    X(ANNOTATION_BOOKMARK_REMOVE, u"Annotation_Bookmark_Remove")                                  \
    X(ANNOTATION_HIGHLIGHT, u"Annotation_Highlight")                                              \
    X(ANNOTATION_NOTE, u"Annotation_Note")                                                        \
    X(ANNOTATION_MENU_VIEW, u"Annotation_Menu_View")                                              \
    X(ANNOTATION_MENU_EDIT, u"Annotation_Menu_Edit")                                              \
    X(ANNOTATION_MENU_DELETE, u"Annotation_Menu_Delete")                                          \
    X(ANNOTATION_MENU_SHARE, u"Annotation_Menu_Share")                                            \
    X(ANNOTATION_SORT_ORDER_REFERENCE, u"Annotation_Sort_Order_Reference")                        \
    X(ANNOTATION_SORT_ORDER_DATE, u"Annotation_Sort_Order_Date")                                  \
    X(ANNOTATION_SORT_ORDER_COLOR, u"Annotation_Sort_Order_Color")                                \
    X(ANNOTATION_BOOKMARKS_NONE, u"Annotation_Bookmarks_None")                                    \
    X(ANNOTATION_BOOKMARKS_NONE_INFO, u"Annotation_Bookmarks_None_Info")                          \
    X(ANNOTATION_HIGHLIGHTS_NONE, u"Annotation_Highlights_None")                                  \
    X(ANNOTATION_HIGHLIGHTS_NONE_INFO, u"Annotation_Highlights_None_Info")                        \
    X(ANNOTATION_NOTES_NONE, u"Annotation_Notes_None")                                            \
    X(ANNOTATION_NOTES_NONE_INFO, u"Annotation_Notes_None_Info")                                  \
    /* The names assistive technology reads for the marks of a chapter page */                    \
    X(ANNOTATION_NOTE_MARK, u"Annotation_Note_Mark")                                              \
    X(ANNOTATION_BOOKMARK_MARK, u"Annotation_Bookmark_Mark")                                      \
    X(FOOTNOTE_MARK, u"Footnote_Mark")                                                            \
    X(CROSS_REFERENCE_MARK, u"Cross_Reference_Mark")                                              \
    X(PICTURE_MARK, u"Picture_Mark")                                                              \
    /* History */                                                                                 \
    X(HISTORY_NONE, u"History_None")                                                              \
    X(HISTORY_NONE_INFO, u"History_None_Info")                                                    \
    /* Audio repeat modes */                                                                      \
    X(AUDIO_REPEAT_OFF_CONTINUE, u"Audio_Repeat_Off_Continue")                                    \
    X(AUDIO_REPEAT_OFF_STOP, u"Audio_Repeat_Off_Stop")                                            \
    X(AUDIO_REPEAT_PAGE, u"Audio_Repeat_Page")                                                    \
    X(AUDIO_REPEAT_SELECTION, u"Audio_Repeat_Selection")                                          \
    /* Downloads */                                                                               \
    X(DOWNLOAD_TITLE, u"Download_Title")                                                          \
    X(DOWNLOAD_SELECT_ALL, u"Download_Select_All")                                                \
    X(DOWNLOAD_DOWNLOADING, u"Download_Downloading")                                              \
    X(DOWNLOAD_DOWNLOADING_PERCENT, u"Download_Downloading_Percent")                              \
    X(DOWNLOAD_DOWNLOADING_X_OF_Y, u"Download_Downloading_X_Of_Y")                                \
    X(DOWNLOAD_NOT_DOWNLOADED_YET, u"Download_Not_Downloaded_Yet")                                \
    X(DOWNLOAD_WAITING_TO_DOWNLOAD, u"Download_Waiting_To_Download")                              \
    X(DOWNLOAD_DOWNLOADED, u"Download_Downloaded")                                                \
    X(DOWNLOAD_DOWNLOADED_X_OF_Y, u"Download_Downloaded_X_Of_Y")                                  \
    X(DOWNLOAD_CONTAINED_IN_APP, u"Download_Contained_In_App")                                    \
    X(DOWNLOAD_FAILURE_MESSAGE, u"Download_Failure_Message")                                      \
    X(DOWNLOAD_CHECK_INTERNET_CONNECTION, u"Download_Check_Internet_Connection")                  \
    X(DOWNLOAD_DOWNLOADING_FILES, u"Download_Downloading_Files")                                  \
    X(DOWNLOAD_FILE_DOWNLOADED, u"Download_File_Downloaded")                                      \
    X(DOWNLOAD_BOOK_CHAPTER_FILE_DOWNLOADED, u"Download_Book_Chapter_File_Downloaded")            \
    X(DOWNLOAD_N_FILES_DOWNLOADED, u"Download_N_Files_Downloaded")                                \
    X(DOWNLOAD_CANCEL_DOWNLOADS, u"Download_Cancel_Downloads")                                    \
    X(DOWNLOAD_CANCEL_DOWNLOADS_CONFIRM, u"Download_Cancel_Downloads_Confirm")                    \
    X(DOWNLOAD_DELETE_FAILED, u"Download_Delete_Failed")                                          \
    X(DOWNLOAD_FAILED_TO_DELETE_FILE, u"Download_Failed_To_Delete_File")                          \
    X(DOWNLOAD_FAILED_TO_DELETE_FILES, u"Download_Failed_To_Delete_Files")                        \
    /* Settings */                                                                                \
    X(SETTINGS_BOOK_SELECTION, u"Settings_Book_Selection")                                        \
    X(SETTINGS_BOOK_SELECTION_LIST, u"Settings_Book_Selection_List")                              \
    X(SETTINGS_BOOK_SELECTION_GRID, u"Settings_Book_Selection_Grid")                              \
    X(SETTINGS_RED_LETTERS, u"Settings_Red_Letters")                                              \
    X(SETTINGS_RED_LETTERS_SUMMARY, u"Settings_Red_Letters_Summary")                              \
    X(SETTINGS_GLOSSARY_WORDS, u"Settings_Glossary_Words")                                        \
    X(SETTINGS_DISPLAY_IMAGES_IN_BIBLE_TEXT, u"Settings_Display_Images_In_Bible_Text")            \
    X(SETTINGS_DISPLAY_VIDEOS_IN_BIBLE_TEXT, u"Settings_Display_Videos_In_Bible_Text")            \
    X(SETTINGS_DISPLAY_IMAGES_NORMAL, u"Settings_Display_Images_Normal")                          \
    X(SETTINGS_DISPLAY_IMAGES_HIDDEN, u"Settings_Display_Images_Hidden")                          \
    X(SETTINGS_DISPLAY_VIDEOS_NORMAL, u"Settings_Display_Videos_Normal")                          \
    X(SETTINGS_DISPLAY_VIDEOS_SMALL, u"Settings_Display_Videos_Small")                            \
    X(SETTINGS_DISPLAY_VIDEOS_HIDDEN, u"Settings_Display_Videos_Hidden")                          \
    X(SETTINGS_VERSE_NUMBERS, u"Settings_Verse_Numbers")                                          \
    X(SETTINGS_VERSE_LAYOUT, u"Settings_Verse_Layout")                                            \
    X(SETTINGS_VERSE_LAYOUT_PARAGRAPHS, u"Settings_Verse_Layout_Paragraphs")                      \
    X(SETTINGS_VERSE_LAYOUT_ONE_PER_LINE, u"Settings_Verse_Layout_One_Per_Line")                  \
    X(SETTINGS_VERSE_SELECTION, u"Settings_Verse_Selection")                                      \
    X(SETTINGS_AUDIO_HIGHLIGHT_PHRASE, u"Settings_Audio_Highlight_Phrase")                        \
    X(SETTINGS_AUDIO_HIGHLIGHT_PHRASE_SUMMARY, u"Settings_Audio_Highlight_Phrase_Summary")        \
    X(SETTINGS_AUDIO_STORAGE, u"Settings_Audio_Storage")                                          \
    X(SETTINGS_AUDIO_STORAGE_SUMMARY, u"Settings_Audio_Storage_Summary")                          \
    X(SETTINGS_AUDIO_STORAGE_NOT_CONNECTED, u"Settings_Audio_Storage_Not_Connected")              \
    X(SETTINGS_AUDIO_STORAGE_NEEDS_PERMISSION, u"Settings_Audio_Storage_Needs_Permission")        \
    X(SETTINGS_AUDIO_STORAGE_CHOOSE, u"Settings_Audio_Storage_Choose")                            \
    X(SETTINGS_AUDIO_STORAGE_CHANGE, u"Settings_Audio_Storage_Change")                            \
    X(SETTINGS_AUDIO_STORAGE_DISCONNECT, u"Settings_Audio_Storage_Disconnect")                    \
    X(SETTINGS_AUDIO_STORAGE_RECONNECT, u"Settings_Audio_Storage_Reconnect")                      \
    X(SETTINGS_AUDIO_TIMER, u"Settings_Audio_Timer")                                              \
    X(SETTINGS_AUDIO_TIMER_OFF, u"Settings_Audio_Timer_Off")                                      \
    X(SETTINGS_AUDIO_TIMER_1_MINUTE, u"Settings_Audio_Timer_1_Minute")                            \
    X(SETTINGS_AUDIO_TIMER_N_MINUTES, u"Settings_Audio_Timer_N_Minutes")                          \
    X(SETTINGS_VERSE_OF_THE_DAY, u"Settings_Verse_Of_The_Day")                                    \
    X(SETTINGS_VERSE_OF_THE_DAY_TIME, u"Settings_Verse_Of_The_Day_Time")                          \
    X(SETTINGS_VERSE_OF_THE_DAY_BOOK_COLLECTION, u"Settings_Verse_Of_The_Day_Book_Collection")    \
    X(SETTINGS_DAILY_REMINDER, u"Settings_Daily_Reminder")                                        \
    X(SETTINGS_DAILY_REMINDER_TIME, u"Settings_Daily_Reminder_Time")                              \
    /* Song list */                                                                               \
    X(SONG_LIST_BY_NUMBER, u"Song_List_By_Number")                                                \
    X(SONG_LIST_BY_TITLE, u"Song_List_By_Title")                                                  \
    /* Notifications */                                                                           \
    X(NOTIFICATION_VERSE_OF_THE_DAY_TITLE, u"Notification_Verse_Of_The_Day_Title")                \
    X(NOTIFICATION_DAILY_REMINDER_TITLE, u"Notification_Daily_Reminder_Title")                    \
    X(NOTIFICATION_DAILY_REMINDER_MESSAGE, u"Notification_Daily_Reminder_Message")                \
    X(NOTIFICATION_CHANNEL_NAME_VERSE_OF_THE_DAY, u"Notification_Channel_Name_Verse_Of_The_Day")  \
    X(NOTIFICATION_CHANNEL_NAME_DAILY_REMINDER, u"Notification_Channel_Name_Daily_Reminder")      \
    X(NOTIFICATION_CHANNEL_NAME_IMAGES, u"Notification_Channel_Name_Images")                      \
    X(NOTIFICATION_CHANNEL_NAME_PLANS, u"Notification_Channel_Name_Plans")                        \
    X(NOTIFICATION_CHANNEL_NAME_DOWNLOAD, u"Notification_Channel_Name_Download")                  \
    X(NOTIFICATION_REASON_VERSE_OF_THE_DAY, u"Notification_Reason_Verse_Of_The_Day")              \
    X(NOTIFICATION_REASON_DAILY_REMINDERS, u"Notification_Reason_Daily_Reminders")                \
    /* Audio service failures */                                                                  \
    X(AUDIO_FAIL_DBT_LOCATION, u"Audio_Fail_DBT_Location")                                        \
    X(AUDIO_FAIL_DBT_PERMISSION, u"Audio_Fail_DBT_Permission")                                    \
    /* Book groups */                                                                             \
    X(BOOK_GROUP_OT, u"Book_Group_OT")                                                            \
    X(BOOK_GROUP_NT, u"Book_Group_NT")                                                            \
    X(BOOK_GROUP_DC, u"Book_Group_DC")                                                            \
    /* Layouts */                                                                                 \
    X(LAYOUT_SCREEN_TITLE, u"Layout_Screen_Title")                                                \
    X(LAYOUT_APPLY_CHANGES, u"Layout_Apply_Changes")                                              \
    X(LAYOUT_SINGLE_PANE, u"Layout_Single_Pane")                                                  \
    X(LAYOUT_TWO_PANE, u"Layout_Two_Pane")                                                        \
    X(LAYOUT_VERSE_BY_VERSE, u"Layout_Interlinear")                                               \
    /* Text on image */                                                                           \
    X(TEXT_ON_IMAGE_TITLE, u"Text_On_Image_Title")                                                \
    X(TEXT_ON_IMAGE_SAVED, u"Text_On_Image_Saved")                                                \
    X(TEXT_ON_IMAGE_VIDEO_SAVED, u"Text_On_Image_Video_Saved")                                    \
    X(TEXT_ON_IMAGE_SAVE_IMAGE, u"Text_On_Image_Save_Image")                                      \
    X(TEXT_ON_IMAGE_SAVE_VIDEO, u"Text_On_Image_Save_Video")                                      \
    X(TEXT_ON_IMAGE_HIGHLIGHT_WORDS, u"Text_On_Image_Highlight_Words")                            \
    X(CROP_IMAGE_TITLE, u"Crop_Image_Title")                                                      \
    X(EDIT_TEXT_ON_IMAGE_TITLE, u"Edit_Text_On_Image_Title")                                      \
    /* Plans */                                                                                   \
    X(PLANS_BUTTON_START_PLAN, u"Plans_Button_Start_Plan")                                        \
    X(PLANS_BUTTON_START_AGAIN, u"Plans_Button_Start_Again")                                      \
    X(PLANS_BUTTON_STOP_PLAN, u"Plans_Button_Stop_Plan")                                          \
    X(PLANS_BUTTON_CONTINUE_READING, u"Plans_Button_Continue_Reading")                            \
    X(PLANS_BUTTON_NEXT_READING, u"Plans_Button_Next_Reading")                                    \
    X(PLANS_BUTTON_VIEW_PLAN, u"Plans_Button_View_Plan")                                          \
    X(PLANS_BUTTON_VIEW_PLANS, u"Plans_Button_View_Plans")                                        \
    X(PLANS_TAB_MY_PLANS, u"Plans_Tab_My_Plans")                                                  \
    X(PLANS_TAB_CHOOSE_PLAN, u"Plans_Tab_Choose_Plan")                                            \
    X(PLANS_TAB_COMPLETED_PLANS, u"Plans_Tab_Completed_Plans")                                    \
    X(PLANS_DAY, u"Plans_Day")                                                                    \
    X(PLANS_DAY_ITEMS_EMPTY, u"Plans_Day_Items_Empty")                                            \
    X(PLANS_NUMBER_DAYS, u"Plans_Number_Days")                                                    \
    X(PLANS_DATE_STARTED, u"Plans_Date_Started")                                                  \
    X(PLANS_DATE_COMPLETED, u"Plans_Date_Completed")                                              \
    X(PLANS_PROGRESS_ITEM_READING, u"Plans_Progress_Item_Reading")                                \
    X(PLANS_PROGRESS_ITEM_COMPLETED, u"Plans_Progress_Item_Completed")                            \
    X(PLANS_PROGRESS_CONGRATULATIONS, u"Plans_Progress_Congratulations")                          \
    X(PLANS_PROGRESS_PLAN_COMPLETED, u"Plans_Progress_Plan_Completed")                            \
    X(PLANS_PROGRESS_NEXT_READING, u"Plans_Progress_Next_Reading")                                \
    X(PLANS_REMINDER_NOTIFICATION_MESSAGE, u"Plans_Reminder_Notification_Message")                \
    X(PLANS_CONFIG_SETUP_REMINDERS_INFO, u"Plans_Config_Setup_Reminders_Info")                    \
    X(PLANS_CONFIG_SETUP_REMINDERS_BUTTON, u"Plans_Config_Setup_Reminders_Button")                \
    X(PLANS_CONFIG_CHANGE_DATES_INFO, u"Plans_Config_Change_Dates_Info")                          \
    X(PLANS_CONFIG_CHANGE_DATES_BUTTON, u"Plans_Config_Change_Dates_Button")                      \
    X(PLANS_CONFIG_STOP_PLAN_INFO, u"Plans_Config_Stop_Plan_info")                                \
    X(PLANS_STOP_PLAN_CONFIRM_TITLE, u"Plans_Stop_Plan_Confirm_Title")                            \
    X(PLANS_STOP_PLAN_CONFIRM_MESSAGE, u"Plans_Stop_Plan_Confirm_Message")                        \
    X(PLANS_SETUP_QUESTION_ASSIGN_DATES, u"Plans_Setup_Question_Assign_Dates")                    \
    X(PLANS_SETUP_QUESTION_ASSIGN_DATES_YES, u"Plans_Setup_Question_Assign_Dates_Yes")            \
    X(PLANS_SETUP_QUESTION_ASSIGN_DATES_NO, u"Plans_Setup_Question_Assign_Dates_No")              \
    X(PLANS_SETUP_QUESTION_START_DATE, u"Plans_Setup_Question_Start_Date")                        \
    X(PLANS_SETUP_QUESTION_START_DATE_TODAY, u"Plans_Setup_Question_Start_Date_Today")            \
    X(PLANS_SETUP_QUESTION_START_DATE_TOMORROW, u"Plans_Setup_Question_Start_Date_Tomorrow")      \
    X(PLANS_SETUP_QUESTION_START_DATE_OTHER, u"Plans_Setup_Question_Start_Date_Other")            \
    X(PLANS_SETUP_QUESTION_START_DATE_SPECIFY, u"Plans_Setup_Question_Start_Date_Specify")        \
    X(PLANS_SETUP_QUESTION_DAYS_OF_WEEK, u"Plans_Setup_Question_Days_of_Week")                    \
    X(PLANS_SETUP_QUESTION_REMINDER, u"Plans_Setup_Question_Reminder")                            \
    X(PLANS_SETUP_QUESTION_REMINDER_YES_ONCE, u"Plans_Setup_Question_Reminder_Yes_1")             \
    X(PLANS_SETUP_QUESTION_REMINDER_YES_TWICE, u"Plans_Setup_Question_Reminder_Yes_2")            \
    X(PLANS_SETUP_QUESTION_REMINDER_TIME, u"Plans_Setup_Question_Reminder_Time")                  \
    X(PLANS_SETUP_QUESTION_REMINDER_TIME_1, u"Plans_Setup_Question_Reminder_Time_1")              \
    X(PLANS_SETUP_QUESTION_REMINDER_TIME_2, u"Plans_Setup_Question_Reminder_Time_2")              \
    X(PLANS_SETUP_START_COMPLETED_TITLE, u"Plans_Setup_Start_Completed_Title")                    \
    X(PLANS_SETUP_START_COMPLETED_MESSAGE, u"Plans_Setup_Start_Completed_Message")                \
    X(PLANS_SETUP_DATES_COMPLETED_TITLE, u"Plans_Setup_Dates_Completed_Title")                    \
    X(PLANS_SETUP_DATES_COMPLETED_MESSAGE, u"Plans_Setup_Dates_Completed_Message")                \
    X(PLANS_SETUP_REMINDER_COMPLETED_TITLE, u"Plans_Setup_Reminders_Completed_Title")             \
    X(PLANS_SETUP_REMINDER_COMPLETED_MESSAGE, u"Plans_Setup_Reminders_Completed_Message")         \
    /* Quizzes */                                                                                 \
    X(QUIZ_SCORE_LABEL, u"Quiz_Score_Label")                                                      \
    X(QUIZ_SCORE_PAGE_MESSAGE_BEFORE, u"Quiz_Score_Page_Message_Before")                          \
    X(QUIZ_SCORE_PAGE_MESSAGE_AFTER, u"Quiz_Score_Page_Message_After")                            \
    X(QUIZ_BUTTON_START, u"Quiz_Button_Start")                                                    \
    X(QUIZ_BUTTON_NEXT_QUIZ, u"Quiz_Button_Next_Quiz")                                            \
    X(QUIZ_BUTTON_TRY_AGAIN, u"Quiz_Button_Try_Again")                                            \
    X(QUIZ_BUTTON_RETURN_TO_CONTENTS, u"Quiz_Button_Return_To_Contents")                          \
    X(QUIZ_ACCESS_CODE_MESSAGE, u"Quiz_Access_Code_Message")                                      \
    X(QUIZ_ACCESS_AFTER_MESSAGE, u"Quiz_Access_After_Message")                                    \
    X(QUIZ_TIME_IS_UP, u"Quiz_Time_Is_Up")                                                        \
    /* Resources */                                                                               \
    X(RESOURCE_CONFIG_TITLE, u"Resources_Config_Title")                                           \
    X(RESOURCE_CONFIG_HEADING, u"Resources_Config_Heading")                                       \
    X(RESOURCE_CONFIG_CAPTION, u"Resources_Config_Caption")                                       \
    X(RESOURCE_CONFIG_CAPTION_WITH_NAME, u"Resources_Config_Caption_With_Name")                   \
    /* Assistant */                                                                               \
    X(MENU_ASSISTANT, u"Menu_Assistant")                                                          \
    X(MENU_ASSISTANT_CHAT, u"Menu_Assistant_Chat")                                                \
    X(ASSISTANT_INTRODUCTION_CHAPTER_MESSAGE, u"Assistant_Introduction_Chapter_Message")          \
    X(ASSISTANT_CHAT_PLACEHOLDER, u"Assistant_Chat_Placeholder")                                  \
    /* YouVersion */                                                                              \
    X(YOUVERSION_ADD_BIBLE_BUTTON, u"YouVersion_Add_Bible_Button")                                \
    X(YOUVERSION_ADDING_BIBLE, u"YouVersion_Adding_Bible")                                        \
    X(YOUVERSION_LANGUAGES_TITLE, u"YouVersion_Languages_Title")                                  \
    X(YOUVERSION_LANGUAGES_SUGGESTED, u"YouVersion_Languages_Suggested")                          \
    X(YOUVERSION_LANGUAGES_ALL, u"YouVersion_Languages_All")                                      \
    X(YOUVERSION_LANGUAGES_SEARCH, u"YouVersion_Languages_Search")                                \
    X(YOUVERSION_LANGUAGES_NOT_FOUND, u"YouVersion_Languages_Not_Found")                          \
    X(YOUVERSION_BIBLES_TITLE, u"YouVersion_Bibles_Title")                                        \
    X(YOUVERSION_BIBLES_SEARCH, u"YouVersion_Bibles_Search")                                      \
    X(YOUVERSION_BIBLES_NOT_FOUND, u"YouVersion_Bibles_Not_Found")                                \
    X(YOUVERSION_BIBLE_MORE_INFO, u"YouVersion_Bible_More_Info")                                  \
    X(YOUVERSION_BIBLE_REMOVE, u"YouVersion_Bible_Remove")                                        \
    X(YOUVERSION_REQUEST_REFUSED, u"YouVersion_Request_Refused")

namespace rizezivor {

/// The interface-string ids of a scripture or reading app: menus, selectors, search,
/// annotations, downloads, settings, notifications, layouts, plans, quizzes, resources, the
/// assistant and the online Bible pickers. Code names an id by its constant; the texts live in
/// the configuration's translation mappings (English defaults from DefaultStrings).
///
/// Two families of ids are also formed at run time and keep that form: "Book_Group_" with a
/// book group's code (OT, NT, DC), and "Audio_" with an audio repeat mode's text whose hyphens
/// became underscores, found through the case-insensitive fallback of the string lookup.
///
/// The constants are defined once, in RizezivorStringId.cpp, and made before every other static
/// object (KAV_MADE_FIRST), so that a static table in any file may read them.
class RizezivorStringId : public common::CommonStringId {
public:
    // The ids added here are static members, so an object holds no copy of them and none has to be
    // created to read one: RizezivorStringId::MENU_BIBLE is enough. Ids inherited from
    // CommonStringId are reached through the same class name, and an entry that reused the name of
    // an inherited constant would hide that constant for code going through this class.
    RizezivorStringId() = default;

// Only the name is used in this expansion; the value parameter is accepted because each entry
// passes two arguments, and then dropped. X(MENU_BIBLE, u"Menu_Bible") turns into "static const
// common::String MENU_BIBLE;" with no text, so changing a text alone leaves the class declaration
// as it was, while the definition in the .cpp picks up the new value. The closing semicolon has to
// be part of this macro, since the entries follow each other without separators.
#define KAV_DECLARE_STRING_ID(constant, value) static const common::String constant;
    KAV_RIZEZIVOR_STRING_IDS(KAV_DECLARE_STRING_ID)
#undef KAV_DECLARE_STRING_ID
};

} // namespace rizezivor
