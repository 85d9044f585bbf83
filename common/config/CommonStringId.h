/*
 * Keeps the common interface-string ids in one macro list, from which both the declarations and
 * the definitions are generated. The class below expands the list with a macro that uses only the
 * constant's name, and the source file expands it again with one that also uses the value, so
 * adding a row is enough to create an id and the two sides can't drift apart. Each row but the
 * last must end in a backslash with nothing after it. Headings within the list need the block
 * comment form, since a line comment would swallow the rows joined after it.
 */
#pragma once

#include "common/text/String.h"

/// Every common interface-string id as X(CONSTANT, value), in declaration order. A value is
/// the constant's name with each underscore-separated word capitalised ("Button_No_Thanks");
/// a few ids keep older spellings (BUTTON_OK is "Button_OK", APP_FILE_ERR "App_File_Error").
#define KAV_COMMON_STRING_IDS(X) \
    /* Buttons */                                                                                     \
    X(BUTTON_OK, u"Button_OK")                                                                        \
    X(BUTTON_YES, u"Button_Yes")                                                                      \
    X(BUTTON_NO, u"Button_No")                                                                        \
    X(BUTTON_NO_THANKS, u"Button_No_Thanks")                                                          \
    X(BUTTON_CLOSE, u"Button_Close")                                                                  \
    X(BUTTON_CANCEL, u"Button_Cancel")                                                                \
    X(BUTTON_CONTINUE, u"Button_Continue")                                                            \
    X(BUTTON_DELETE, u"Button_Delete")                                                                \
    X(BUTTON_NEXT, u"Button_Next")                                                                    \
    X(BUTTON_SHARE, u"Button_Share")                                                                  \
    X(BUTTON_SIGN_UP, u"Button_Sign_Up")                                                              \
    X(BUTTON_SKIP, u"Button_Skip")                                                                    \
    X(BUTTON_START, u"Button_Start")                                                                  \
    X(BUTTON_SUBMIT, u"Button_Submit")                                                                \
    X(BUTTON_VISIT_WEBSITE, u"Button_Visit_Website")                                                  \
    X(BUTTON_AUDIO_PLAY, u"Button_Audio_Play")                                                        \
    X(BUTTON_AUDIO_PAUSE, u"Button_Audio_Pause")                                                      \
    X(BUTTON_AUDIO_FORWARD, u"Button_Audio_Forward")                                                  \
    X(BUTTON_AUDIO_BACK, u"Button_Audio_Back")                                                        \
    X(BUTTON_AUDIO_FORWARD_SECTION, u"Button_Audio_Forward_Section")                                  \
    X(BUTTON_AUDIO_BACK_SECTION, u"Button_Audio_Back_Section")                                        \
    X(BUTTON_OPEN_DRAWER, u"Button_Open_Drawer")                                                      \
    X(BUTTON_CLOSE_DRAWER, u"Button_Close_Drawer")                                                    \
    /* Dates */                                                                                       \
    X(DATE_TODAY, u"Date_Today")                                                                      \
    X(DATE_YESTERDAY, u"Date_Yesterday")                                                              \
    /* Days */                                                                                        \
    X(DAY_SUNDAY, u"Day_Sunday")                                                                      \
    X(DAY_SUNDAY_SHORT, u"Day_Sunday_Short")                                                          \
    X(DAY_MONDAY, u"Day_Monday")                                                                      \
    X(DAY_MONDAY_SHORT, u"Day_Monday_Short")                                                          \
    X(DAY_TUESDAY, u"Day_Tuesday")                                                                    \
    X(DAY_TUESDAY_SHORT, u"Day_Tuesday_Short")                                                        \
    X(DAY_WEDNESDAY, u"Day_Wednesday")                                                                \
    X(DAY_WEDNESDAY_SHORT, u"Day_Wednesday_Short")                                                    \
    X(DAY_THURSDAY, u"Day_Thursday")                                                                  \
    X(DAY_THURSDAY_SHORT, u"Day_Thursday_Short")                                                      \
    X(DAY_FRIDAY, u"Day_Friday")                                                                      \
    X(DAY_FRIDAY_SHORT, u"Day_Friday_Short")                                                          \
    X(DAY_SATURDAY, u"Day_Saturday")                                                                  \
    X(DAY_SATURDAY_SHORT, u"Day_Saturday_Short")                                                      \
    /* Months */                                                                                      \
    X(MONTH_JANUARY, u"Month_January")                                                                \
    X(MONTH_JANUARY_SHORT, u"Month_January_Short")                                                    \
    X(MONTH_FEBRUARY, u"Month_February")                                                              \
    X(MONTH_FEBRUARY_SHORT, u"Month_February_Short")                                                  \
    X(MONTH_MARCH, u"Month_March")                                                                    \
    X(MONTH_MARCH_SHORT, u"Month_March_Short")                                                        \
    X(MONTH_APRIL, u"Month_April")                                                                    \
    X(MONTH_APRIL_SHORT, u"Month_April_Short")                                                        \
    X(MONTH_MAY, u"Month_May")                                                                        \
    X(MONTH_MAY_SHORT, u"Month_May_Short")                                                            \
    X(MONTH_JUNE, u"Month_June")                                                                      \
    X(MONTH_JUNE_SHORT, u"Month_June_Short")                                                          \
    X(MONTH_JULY, u"Month_July")                                                                      \
    X(MONTH_JULY_SHORT, u"Month_July_Short")                                                          \
    X(MONTH_AUGUST, u"Month_August")                                                                  \
    X(MONTH_AUGUST_SHORT, u"Month_August_Short")                                                      \
    X(MONTH_SEPTEMBER, u"Month_September")                                                            \
    X(MONTH_SEPTEMBER_SHORT, u"Month_September_Short")                                                \
    X(MONTH_OCTOBER, u"Month_October")                                                                \
    X(MONTH_OCTOBER_SHORT, u"Month_October_Short")                                                    \
    X(MONTH_NOVEMBER, u"Month_November")                                                              \
    X(MONTH_NOVEMBER_SHORT, u"Month_November_Short")                                                  \
    X(MONTH_DECEMBER, u"Month_December")                                                              \
    X(MONTH_DECEMBER_SHORT, u"Month_December_Short")                                                  \
    /* Menus */                                                                                       \
    X(MENU_HOME, u"Menu_Home")                                                                        \
    X(MENU_SEARCH, u"Menu_Search")                                                                    \
    X(MENU_ABOUT, u"Menu_About")                                                                      \
    X(MENU_SETTINGS, u"Menu_Settings")                                                                \
    X(MENU_TEXT_APPEARANCE, u"Menu_Text_Appearance")                                                  \
    X(MENU_SHARE_APP, u"Menu_Share_App")                                                              \
    X(MENU_DOWNLOADS, u"Menu_Downloads")                                                              \
    X(MENU_EDIT, u"Menu_Edit")                                                                        \
    X(MENU_USERS_ADD, u"Menu_Users_Add")                                                              \
    X(MENU_USERS_LIST, u"Menu_Users_List")                                                            \
    X(MENU_RESET_CONTENTS, u"Menu_Reset_Contents")                                                    \
    X(MENU_ONBOARDING, u"Menu_Onboarding")                                                            \
    X(MENU_ITEM_COPY, u"Menu_Item_Copy")                                                              \
    X(MENU_ITEM_SHARE, u"Menu_Item_Share")                                                            \
    X(MENU_ITEM_IMAGE, u"Menu_Item_Image")                                                            \
    /* Audio */                                                                                       \
    X(AUDIO_DOWNLOAD_TITLE, u"Audio_Download_Title")                                                  \
    X(AUDIO_DOWNLOAD_CONFIRM, u"Audio_Download_Confirm")                                              \
    X(AUDIO_DOWNLOAD_AUTO, u"Audio_Download_Auto")                                                    \
    X(AUDIO_DOWNLOAD_CONNECT, u"Audio_Download_Connect")                                              \
    X(AUDIO_DOWNLOAD_ERROR, u"Audio_Download_Error")                                                  \
    X(AUDIO_DOWNLOAD_TIMEOUT, u"Audio_Download_Timeout")                                              \
    X(AUDIO_DOWNLOADING, u"Audio_Downloading")                                                        \
    X(AUDIO_CHECK_CONNECTION, u"Audio_Check_Connection")                                              \
    X(AUDIO_FILE_NOT_FOUND, u"Audio_File_Not_Found")                                                  \
    X(AUDIO_LOOKING_FOR_FILE, u"Audio_Looking_For_File")                                              \
    X(AUDIO_CREATING_AUDIO, u"Audio_Creating_Audio")                                                  \
    X(AUDIO_STORAGE_OFFER, u"Audio_Storage_Offer")                                                    \
    /* Video */                                                                                       \
    X(VIDEO_DOWNLOAD_TITLE, u"Video_Download_Title")                                                  \
    X(VIDEO_DOWNLOAD_CONFIRM, u"Video_Download_Confirm")                                              \
    X(VIDEO_DOWNLOADING, u"Video_Downloading")                                                        \
    X(VIDEO_DOWNLOADED, u"Video_Downloaded")                                                          \
    X(VIDEO_LOOKING_FOR_FILE, u"Video_Looking_For_File")                                              \
    X(VIDEO_CREATING_VIDEO, u"Video_Creating_Video")                                                  \
    X(VIDEO_FILE_NOT_FOUND, u"Video_File_Not_Found")                                                  \
    /* App download */                                                                                \
    X(APP_DOWNLOADING_APP, u"App_Downloading_App")                                                    \
    X(APP_FILE_ERR, u"App_File_Error")                                                                \
    /* Settings */                                                                                    \
    X(SETTINGS_TITLE, u"Settings_Title")                                                              \
    X(SETTINGS_CATEGORY_GENERAL, u"Settings_Category_General")                                        \
    X(SETTINGS_CATEGORY_INTERFACE, u"Settings_Category_Interface")                                    \
    X(SETTINGS_CATEGORY_NAVIGATION, u"Settings_Category_Navigation")                                  \
    X(SETTINGS_CATEGORY_NOTIFICATIONS, u"Settings_Category_Notifications")                            \
    X(SETTINGS_CATEGORY_AUDIO, u"Settings_Category_Audio")                                            \
    X(SETTINGS_CATEGORY_VIDEO, u"Settings_Category_Video")                                            \
    X(SETTINGS_CATEGORY_TEXT_DISPLAY, u"Settings_Category_Text_Display")                              \
    X(SETTINGS_SHOW_BORDER, u"Settings_Show_Border")                                                  \
    X(SETTINGS_SHOW_BORDER_SUMMARY, u"Settings_Show_Border_Summary")                                  \
    X(SETTINGS_INTERFACE_LANGUAGE, u"Settings_Interface_Language")                                    \
    X(SETTINGS_LAYOUT_DIRECTION, u"Settings_Layout_Direction")                                        \
    X(SETTINGS_LAYOUT_DIRECTION_LTR, u"Settings_Layout_Direction_LTR")                                \
    X(SETTINGS_LAYOUT_DIRECTION_RTL, u"Settings_Layout_Direction_RTL")                                \
    X(SETTINGS_LAYOUT_DIRECTION_INTERFACE_LANGUAGE, u"Settings_Layout_Direction_Interface_Language")  \
    X(SETTINGS_LAYOUT_DIRECTION_TEXT, u"Settings_Layout_Direction_Text")                              \
    X(SETTINGS_KEEP_SCREEN_ON, u"Settings_Keep_Screen_On")                                            \
    X(SETTINGS_RESIZE_KEYBOARD, u"Settings_Resize_Keyboard")                                          \
    X(SETTINGS_RESIZE_KEYBOARD_NOT_SELECTED, u"Settings_Resize_Keyboard_Not_Selected")                \
    X(SETTINGS_RESIZE_DRAG_THE_KEYBOARD, u"Settings_Resize_Drag_The_Keyboard")                        \
    X(SETTINGS_RESIZE_RESET_TO_DEFAULTS, u"Settings_Resize_Reset_To_Defaults")                        \
    X(SETTINGS_RESIZE_ROTATE_THE_DEVICE, u"Settings_Resize_Rotate_the_Device")                        \
    X(SETTINGS_LANDSCAPE, u"Settings_Landscape")                                                      \
    X(SETTINGS_PORTRAIT, u"Settings_Portrait")                                                        \
    X(SETTINGS_AUDIO_SPEED, u"Settings_Audio_Speed")                                                  \
    X(SETTINGS_AUDIO_SPEED_MENU_ITEM, u"Settings_Audio_Speed_Menu_Item")                              \
    X(SETTINGS_AUDIO_SPEED_NORMAL, u"Settings_Audio_Speed_Normal")                                    \
    X(SETTINGS_SHARE_USAGE_DATA, u"Settings_Share_Usage_Data")                                        \
    X(SETTINGS_AUDIO_DOWNLOAD_MODE, u"Settings_Audio_Download_Mode")                                  \
    X(SETTINGS_AUDIO_DOWNLOAD_PROMPT, u"Settings_Audio_Download_Prompt")                              \
    X(SETTINGS_AUDIO_DOWNLOAD_AUTOMATIC, u"Settings_Audio_Download_Automatic")                        \
    X(SETTINGS_AUDIO_DOWNLOAD_AUTOMATIC_IF_WIFI, u"Settings_Audio_Download_Automatic_Wifi")           \
    X(SETTINGS_AUDIO_ACCESS_METHOD, u"Settings_Audio_Access_Method")                                  \
    X(SETTINGS_AUDIO_ACCESS_METHOD_STREAM, u"Settings_Audio_Access_Method_Stream")                    \
    X(SETTINGS_AUDIO_ACCESS_METHOD_DOWNLOAD, u"Settings_Audio_Access_Method_Download")                \
    X(SETTINGS_VIDEO_ACCESS_METHOD, u"Settings_Video_Access_Method")                                  \
    X(SETTINGS_VIDEO_ACCESS_METHOD_STREAM, u"Settings_Video_Access_Method_Stream")                    \
    X(SETTINGS_VIDEO_ACCESS_METHOD_DOWNLOAD, u"Settings_Video_Access_Method_Download")                \
    /* Accounts */                                                                                    \
    X(ACCOUNT_PAGE_TITLE, u"Account_Page_Title")                                                      \
    X(ACCOUNT_SIGN_IN_TITLE, u"Account_Sign_In_Title")                                                \
    X(ACCOUNT_SIGN_UP_TITLE, u"Account_Sign_Up_Title")                                                \
    X(ACCOUNT_SIGN_IN_BUTTON, u"Account_Sign_In_Button")                                              \
    X(ACCOUNT_SIGN_UP_BUTTON, u"Account_Sign_Up_Button")                                              \
    X(ACCOUNT_SIGN_OUT_BUTTON, u"Account_Sign_Out_Button")                                            \
    X(ACCOUNT_SIGN_OUT_CONFIRMATION, u"Account_Sign_Out_Button_Confirmation")                         \
    X(ACCOUNT_SIGN_OUT_CONFIRMATION_UNSENT, u"Account_Sign_Out_Confirmation_Unsent")                  \
    X(ACCOUNT_FULL_NAME, u"Account_Full_Name")                                                        \
    X(ACCOUNT_EMAIL_ADDRESS, u"Account_Email_Address")                                                \
    X(ACCOUNT_PASSWORD, u"Account_Password")                                                          \
    X(ACCOUNT_CONFIRM_PASSWORD, u"Account_Confirm_Password")                                          \
    X(ACCOUNT_FORGOT_PASSWORD, u"Account_Forgot_Password")                                            \
    X(ACCOUNT_RESET_PASSWORD, u"Account_Reset_Password")                                              \
    X(ACCOUNT_CHANGE_PASSWORD, u"Account_Change_Password")                                            \
    X(ACCOUNT_CURRENT_PASSWORD, u"Account_Current_Password")                                          \
    X(ACCOUNT_NEW_PASSWORD, u"Account_New_Password")                                                  \
    X(ACCOUNT_CONFIRM_NEW_PASSWORD, u"Account_Confirm_New_Password")                                  \
    X(ACCOUNT_CHANGE_PROFILE, u"Account_Change_Profile")                                              \
    X(ACCOUNT_ENTER_PASSWORD, u"Account_Enter_Password")                                              \
    X(ACCOUNT_SAVE_CHANGES_BUTTON, u"Account_Save_Changes_Button")                                    \
    X(ACCOUNT_DELETE_ACCOUNT_BUTTON, u"Account_Delete_Account_Button")                                \
    X(ACCOUNT_DELETE_ACCOUNT_TITLE, u"Account_Delete_Account_Title")                                  \
    X(ACCOUNT_DELETE_ACCOUNT_INFO, u"Account_Delete_Account_Info")                                    \
    X(ACCOUNT_LOGIN_PAGE_HEADING, u"Account_Login_Page_Heading")                                      \
    X(ACCOUNT_LOGIN_PAGE_INFO, u"Account_Login_Page_Info")                                            \
    X(ACCOUNT_LOGGED_IN_PAGE_INFO, u"Account_Logged_In_Page_Info")                                    \
    X(ACCOUNT_MESSAGE_INCORRECT_EMAIL_PASSWORD, u"Account_Message_Incorrect_Email_Password")          \
    X(ACCOUNT_MESSAGE_SIGN_IN_ERROR, u"Account_Message_Sign_In_Error")                                \
    X(ACCOUNT_MESSAGE_SIGN_UP_ERROR, u"Account_Message_Sign_Up_Error")                                \
    X(ACCOUNT_MESSAGE_DATABASE_ERROR, u"Account_Message_Database_Error")                              \
    X(ACCOUNT_MESSAGE_CHANGE_PASSWORD_ERROR, u"Account_Message_Change_Password_Error")                \
    X(ACCOUNT_MESSAGE_CHANGE_PROFILE_ERROR, u"Account_Message_Change_Profile_Error")                  \
    X(ACCOUNT_MESSAGE_CHECK_INTERNET, u"Account_Message_Check_Internet")                              \
    X(ACCOUNT_MESSAGE_ENTER_VALID_EMAIL, u"Account_Message_Enter_Valid_Email")                        \
    X(ACCOUNT_MESSAGE_ENTER_VALID_PASSWORD, u"Account_Message_Enter_Valid_Password")                  \
    X(ACCOUNT_MESSAGE_ENTER_EMAIL_AND_PASSWORD, u"Account_Message_Enter_Email_And_Password")          \
    X(ACCOUNT_MESSAGE_ENTER_NAME, u"Account_Message_Enter_Name")                                      \
    X(ACCOUNT_MESSAGE_PASSWORDS_NOT_MATCHING, u"Account_Message_Passwords_Not_Matching")              \
    X(ACCOUNT_MESSAGE_RESET_PASSWORD_EMAIL_SENT, u"Account_Message_Reset_Password_Email_Sent")        \
    X(ACCOUNT_MESSAGE_CHANGE_EMAIL_LINK_SENT, u"Account_Message_Change_Email_Link_Sent")              \
    X(ACCOUNT_MESSAGE_EMAIL_ALREADY_IN_USE, u"Account_Message_Email_Already_In_Use")                  \
    X(ACCOUNT_MESSAGE_DELETE_ACCOUNT_ERROR, u"Account_Message_Delete_Account_Error")                  \
    X(ACCOUNT_MESSAGE_DELETE_ACCOUNT_SUCCESS, u"Account_Message_Delete_Account_Success")              \
    X(ACCOUNT_MESSAGE_DELETE_ACCOUNT_NEED_PASSWORD, u"Account_Message_Delete_Account_Need_Password")  \
    X(ACCOUNT_MESSAGE_SIGNED_OUT_BY_SERVICE, u"Account_Message_Signed_Out_By_Service")                \
    X(ACCOUNT_MESSAGE_SIGNED_OUT_ADDRESS_CHANGED, u"Account_Message_Signed_Out_Address_Changed")      \
    X(ACCOUNT_MESSAGE_SESSION_NOT_KEPT, u"Account_Message_Session_Not_Kept")                          \
    X(ACCOUNT_MESSAGE_SESSION_NOT_KEPT_LOCKED, u"Account_Message_Session_Not_Kept_Locked")            \
    X(ACCOUNT_MESSAGE_SESSION_UNREAD_LOCKED, u"Account_Message_Session_Unread_Locked")                \
    X(ACCOUNT_MESSAGE_SESSION_UNREAD_NO_KEYRING, u"Account_Message_Session_Unread_No_Keyring")        \
    X(ACCOUNT_MESSAGE_SIGNED_OUT_KEPT_LOCKED, u"Account_Message_Signed_Out_Kept_Locked")              \
    X(ACCOUNT_MESSAGE_SIGNED_OUT_KEPT_NO_KEYRING, u"Account_Message_Signed_Out_Kept_No_Keyring")      \
    X(ACCOUNT_MESSAGE_SIGNED_OUT_KEPT_UNMARKED, u"Account_Message_Signed_Out_Kept_Unmarked")          \
    X(ACCOUNT_MESSAGE_REVOCATION_PENDING, u"Account_Message_Revocation_Pending")                      \
    X(ACCOUNT_MESSAGE_NEW_ADDRESS, u"Account_Message_New_Address")                                    \
    X(ANNOTATION_MESSAGE_NOTE_CHANGED_TWICE, u"Annotation_Message_Note_Changed_Twice")                \
    X(ANNOTATION_MESSAGE_NOTE_KEPT_APART, u"Annotation_Message_Note_Kept_Apart")                      \
    X(ANNOTATION_MESSAGE_OTHER_ACCOUNT, u"Annotation_Message_Other_Account")                          \
    X(ANNOTATION_BUTTON_ADD_TO_ACCOUNT, u"Annotation_Button_Add_To_Account")                          \
    X(ANNOTATION_BUTTON_KEEP_ON_DEVICE, u"Annotation_Button_Keep_On_Device")                          \
    X(ANNOTATION_MESSAGE_CHANGES_NOT_SENT, u"Annotation_Message_Changes_Not_Sent")                    \
    X(ANNOTATION_MESSAGE_CHANGES_SENT, u"Annotation_Message_Changes_Sent")                            \
    X(ANNOTATION_SYNC_CHANGES_WAITING, u"Annotation_Sync_Changes_Waiting")                            \
    X(ANNOTATION_SYNC_LAST_SENT, u"Annotation_Sync_Last_Sent")                                        \
    X(ANNOTATION_SYNC_ALL_SENT, u"Annotation_Sync_All_Sent")                                          \
    X(ANNOTATION_SYNC_OTHERS_WAITING, u"Annotation_Sync_Others_Waiting")                              \
    X(ANNOTATION_MESSAGE_RECORDS_KEPT_ASIDE, u"Annotation_Message_Records_Kept_Aside")                \
    X(ANNOTATION_SYNC_RECORDS_KEPT_ASIDE, u"Annotation_Sync_Records_Kept_Aside")                      \
    /* Messages and notifications */                                                                  \
    X(MESSAGE_FEATURE_NOT_SUPPORTED_ON_DEVICE, u"Message_Feature_Not_Supported_On_Device")            \
    X(MESSAGE_DATABASE_RECOVERED, u"Message_Database_Recovered")                                      \
    X(NOTIFICATION_CHANNEL_NAME_MESSAGES, u"Notification_Channel_Name_Messages")                      \
    X(NOTIFICATION_CHANNEL_NAME_MEDIA_PLAYER, u"Notification_Channel_Name_Media_Player")              \
    X(NOTIFICATION_PLEASE_ALLOW, u"Notification_Please_Allow")                                        \
    X(NOTIFICATION_REASON_1, u"Notification_Reason_1")                                                \
    X(NOTIFICATION_REASON_2, u"Notification_Reason_2")                                                \
    X(NOTIFICATION_REASON_3, u"Notification_Reason_3")                                                \
    X(NOTIFICATION_REASON_PUSH_NOTIFICATIONS, u"Notification_Reason_Push_Notifications")              \
    /* Onboarding */                                                                                  \
    X(ONBOARDING_BUTTON_NEXT, u"Onboarding_Button_Next")                                              \
    X(ONBOARDING_BUTTON_SKIP, u"Onboarding_Button_Skip")                                              \
    X(ONBOARDING_BUTTON_START, u"Onboarding_Button_Start")                                            \
    /* Sharing and small texts */                                                                     \
    X(SHARE_APK_FILE, u"Share_Apk_File")                                                              \
    X(SHARE_APK_FILE_VIA, u"Share_Apk_File_Via")                                                      \
    X(SHARE_APK_LINK, u"Share_Apk_Link")                                                              \
    X(SHARE_APP_LINK, u"Share_App_Link")                                                              \
    X(SHARE_APP_LINK_RECOMMEND, u"Share_App_Link_Recommend")                                          \
    X(SHARE_APP_LINK_VIA, u"Share_App_Link_Via")                                                      \
    X(SHARE_TEXT, u"Share_Text")                                                                      \
    X(SHARE_AUDIO, u"Share_Audio")                                                                    \
    X(SHARE_IMAGE, u"Share_Image")                                                                    \
    X(SHARE_VIDEO, u"Share_Video")                                                                    \
    X(SHARE_VIA, u"Share_Via")                                                                        \
    X(TEXT_COPIED, u"Text_Copied")                                                                    \
    X(VERSION_NUMBER, u"Version_Number")                                                              \
    /* Calculator screen */                                                                           \
    X(SECURITY_CALCULATOR, u"Security_Calculator")                                                    \
    X(CALCULATOR_CLEAR, u"Calculator_Clear")                                                          \
    X(CALCULATOR_BACKSPACE, u"Calculator_Backspace")                                                  \
    X(CALCULATOR_CHANGE_SIGN, u"Calculator_Change_Sign")                                              \
    X(CALCULATOR_PERCENT, u"Calculator_Percent")                                                      \
    X(CALCULATOR_DIVIDE, u"Calculator_Divide")                                                        \
    X(CALCULATOR_MULTIPLY, u"Calculator_Multiply")                                                    \
    X(CALCULATOR_SUBTRACT, u"Calculator_Subtract")                                                    \
    X(CALCULATOR_ADD, u"Calculator_Add")                                                              \
    X(CALCULATOR_EQUALS, u"Calculator_Equals")                                                        \
    X(CALCULATOR_DECIMAL, u"Calculator_Decimal")                                                      \
    X(CALCULATOR_RESULT, u"Calculator_Result")                                                        \
    X(CALCULATOR_RESULT_LABEL, u"Calculator_Result_Label")                                            \
    X(CALCULATOR_INVALID_EXPRESSION, u"Calculator_Invalid_Expression")                                \
    X(CALCULATOR_DIVIDE_BY_ZERO, u"Calculator_Divide_By_Zero")                                        \
    /* Game screens */                                                                                \
    X(GAME_FALLING_BLOCKS, u"Game_Falling_Blocks")                                                    \
    X(GAME_SNAKE, u"Game_Snake")                                                                      \
    X(GAME_SCORE, u"Game_Score")                                                                      \
    X(GAME_LEVEL, u"Game_Level")                                                                      \
    X(GAME_NEXT, u"Game_Next")                                                                        \
    X(GAME_OVER, u"Game_Over")                                                                        \
    X(GAME_RESTART, u"Game_Restart")                                                                  \
    X(GAME_LEFT, u"Game_Left")                                                                        \
    X(GAME_RIGHT, u"Game_Right")                                                                      \
    X(GAME_UP, u"Game_Up")                                                                            \
    X(GAME_DOWN, u"Game_Down")                                                                        \
    X(GAME_ROTATE, u"Game_Rotate")                                                                    \
    /* Access PIN */                                                                                  \
    X(SECURITY_DEVICE_ID, u"Security_Device_Id")                                                      \
    X(SECURITY_ENTER_PIN, u"Security_Enter_PIN")                                                      \
    X(SECURITY_INCORRECT_PIN, u"Security_Incorrect_PIN")                                              \
    /* Registration */                                                                                \
    X(USER_MISSING_FIELDS, u"User_Missing_Fields")                                                    \
    X(USER_CHECK_INTERNET, u"User_Check_Internet")                                                    \
    X(USER_DATABASE_SIGN_IN_ERROR, u"User_Database_Sign_In_Error")                                    \
    X(USER_DATABASE_ADD_USER_ERROR, u"User_Database_Add_User_Error")

namespace common {

/// The ids of the interface strings that every app shares: dialog buttons, dates, menus,
/// media downloads, settings, accounts, notifications, sharing, the calculator and game
/// screens, the access PIN and registration. An id is the key under which the string manager
/// finds the text for the current interface language; the texts themselves live in the
/// app's translation mappings. The scripture library's id class extends this one.
///
/// The constants are defined once, in CommonStringId.cpp, and made before every other static
/// object (KAV_MADE_FIRST), so that a static table in any file may read them.
class CommonStringId {
public:
    // The class has no data of its own besides the static constants, so an object of it carries no
    // state and code reads the ids through the class name, as in CommonStringId::BUTTON_OK. A
    // derived class inherits the names and can be used to reach the same constants, not copies of
    // them.
    CommonStringId() = default;

// The value is accepted and dropped, because the list passes two arguments for each row while a
// declaration needs only the name. Code that includes this header therefore sees that an id exists
// but not its text at compile time, so an id can't serve as a constant expression or a case label.
// The helper macro is undefined right after its use, which keeps its name free; the list macro
// stays defined because the source file needs it.
#define KAV_DECLARE_STRING_ID(constant, value) static const String constant;
    // Expands to one declaration for each row: X(BUTTON_OK, u"Button_OK") becomes "static const
    // String BUTTON_OK;". Two rows with the same constant stop the build, but two rows with the
    // same value compile and give two names for one key. The value can't be worked out from the
    // name in every case: ACCOUNT_SIGN_OUT_CONFIRMATION holds
    // "Account_Sign_Out_Button_Confirmation", and SETTINGS_AUDIO_DOWNLOAD_AUTOMATIC_IF_WIFI has no
    // "If" in its value. Renaming a constant touches only code, while changing a value changes the
    // key used to look up the translated text.
    KAV_COMMON_STRING_IDS(KAV_DECLARE_STRING_ID)
#undef KAV_DECLARE_STRING_ID
};

} // namespace common
