/*
 * Defines the closed set of words that name what a tapped link turned out to be. Each constant
 * holds a row number of the kEntries table, and getText() supplies the word that a
 * PopupHandlerResult carries as its type. Table, declarations and numbered definitions must
 * therefore be changed together.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace ios {

/// The link-type words of a decided link code. The text is the word the screens and the app's
/// constants table compare, whole and case-sensitively.
class PopupLinkType : public common::TextEnum<PopupLinkType> {
    // Rows count from 0 and pair a constant's name with its word. The word is what receivers
    // compare, so changing one breaks every comparison that still uses the old spelling.
    KAV_TEXT_ENUM(PopupLinkType)
    static constexpr common::EnumEntry kEntries[] = {
        {"FOOTNOTE", u"footnote"},
        {"EXTENDED", u"extended"},
        {"CROSS_REF", u"crossRef"},
        {"GLOSSARY", u"glossary"},
        {"LINK_REF", u"linkRef"},
        {"REFERENCE", u"reference"},
        {"RESOURCE_LINK", u"resourceLink"},
        {"ILLUSTRATION", u"illustration"},
        {"VERSE_LINK", u"verseLink"},
        {"NOTE_ANNOTATION", u"noteAnnotation"},
        {"AUDIOCLIP", u"audioclip"},
        {"EDIT", u"edit"},
        {"MP4_VIDEO", u"mp4Video"},
        {"STREAMING_VIDEO", u"streamingVideo"},
        {"IGNORE", u"ignore"},
        {"QUIZ_ANSWER", u"quizAnswer"},
        {"QUIZ_TRY_AGAIN", u"quizTryAgain"},
        {"QUIZ_CONTENTS", u"quizContents"},
        {"QUIZ_NEXT_QUIZ", u"quizNextQuiz"},
        {"QUIZ_NEXT_QUESTION", u"quizNextQuestion"},
        {"QUIZ_UNLOCK", u"quizUnlock"},
        {"SCREEN", u"screen"},
        {"OTHER", u"other"},
        {"VERSE_OF_DAY", u"verseOfDay"},
        {"SHARE", u"share"},
        {"UNKNOWN", u"unknown"},
    };
    // Only declared here, because the class is still incomplete inside its own body; the values
    // follow after it.
    static const PopupLinkType FOOTNOTE;
    static const PopupLinkType EXTENDED;
    static const PopupLinkType CROSS_REF;
    static const PopupLinkType GLOSSARY;
    static const PopupLinkType LINK_REF;
    // From a contents item the result holds a Reference, and a layout mode if the item has a
    // target layout.
    static const PopupLinkType REFERENCE;
    static const PopupLinkType RESOURCE_LINK;
    static const PopupLinkType ILLUSTRATION;
    static const PopupLinkType VERSE_LINK;
    static const PopupLinkType NOTE_ANNOTATION;
    // The text is the file name, or "" when the code had none or the name was refused.
    static const PopupLinkType AUDIOCLIP;
    static const PopupLinkType EDIT;
    // The result holds the Video object for the local player.
    static const PopupLinkType MP4_VIDEO;
    // The result holds a ScriptCall with the page function and its JSON arguments.
    static const PopupLinkType STREAMING_VIDEO;
    // The answer for a video link that cannot be played, while a contents code that is not
    // understood gives UNKNOWN.
    static const PopupLinkType IGNORE;
    static const PopupLinkType QUIZ_ANSWER;
    static const PopupLinkType QUIZ_TRY_AGAIN;
    static const PopupLinkType QUIZ_CONTENTS;
    static const PopupLinkType QUIZ_NEXT_QUIZ;
    static const PopupLinkType QUIZ_NEXT_QUESTION;
    static const PopupLinkType QUIZ_UNLOCK;
    static const PopupLinkType SCREEN;
    // The sub-type names the place to open.
    static const PopupLinkType OTHER;
    // For a contents item this word is both the type and the sub-type.
    static const PopupLinkType VERSE_OF_DAY;
    static const PopupLinkType SHARE;
    static const PopupLinkType UNKNOWN;
};

// Inline, so that several sources can include this header without duplicate definitions. A row
// inserted after "crossRef" would shift GLOSSARY to 4 and every later number by one; a row added
// at the end leaves the existing numbers alone.
inline constexpr PopupLinkType PopupLinkType::FOOTNOTE{0};
inline constexpr PopupLinkType PopupLinkType::EXTENDED{1};
inline constexpr PopupLinkType PopupLinkType::CROSS_REF{2};
inline constexpr PopupLinkType PopupLinkType::GLOSSARY{3};
inline constexpr PopupLinkType PopupLinkType::LINK_REF{4};
inline constexpr PopupLinkType PopupLinkType::REFERENCE{5};
inline constexpr PopupLinkType PopupLinkType::RESOURCE_LINK{6};
inline constexpr PopupLinkType PopupLinkType::ILLUSTRATION{7};
inline constexpr PopupLinkType PopupLinkType::VERSE_LINK{8};
inline constexpr PopupLinkType PopupLinkType::NOTE_ANNOTATION{9};
inline constexpr PopupLinkType PopupLinkType::AUDIOCLIP{10};
inline constexpr PopupLinkType PopupLinkType::EDIT{11};
inline constexpr PopupLinkType PopupLinkType::MP4_VIDEO{12};
inline constexpr PopupLinkType PopupLinkType::STREAMING_VIDEO{13};
inline constexpr PopupLinkType PopupLinkType::IGNORE{14};
inline constexpr PopupLinkType PopupLinkType::QUIZ_ANSWER{15};
inline constexpr PopupLinkType PopupLinkType::QUIZ_TRY_AGAIN{16};
inline constexpr PopupLinkType PopupLinkType::QUIZ_CONTENTS{17};
inline constexpr PopupLinkType PopupLinkType::QUIZ_NEXT_QUIZ{18};
inline constexpr PopupLinkType PopupLinkType::QUIZ_NEXT_QUESTION{19};
inline constexpr PopupLinkType PopupLinkType::QUIZ_UNLOCK{20};
inline constexpr PopupLinkType PopupLinkType::SCREEN{21};
inline constexpr PopupLinkType PopupLinkType::OTHER{22};
inline constexpr PopupLinkType PopupLinkType::VERSE_OF_DAY{23};
inline constexpr PopupLinkType PopupLinkType::SHARE{24};
// The last of the 26 rows; a further constant would take 26.
inline constexpr PopupLinkType PopupLinkType::UNKNOWN{25};

} // namespace ios
