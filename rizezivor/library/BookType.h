/*
 * Pairs each kind of book with its text in the app definition. A constant holds just a number,
 * equal to the position of its row in kEntries counted from 0: QUIZ is 8, and the ninth row is
 * "quiz". Adding or moving a kind therefore means changing row, declaration and number together.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The kind of a book and so how the app shows it, with the text used in the app definition.
class BookType : public common::TextEnum<BookType> {
    KAV_TEXT_ENUM(BookType)
    static constexpr common::EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"PICTURE_STORY", u"story"},
        {"SONG_BOOK", u"songs"},
        {"AUDIO_ONLY", u"audio-only"},
        {"PETAL_PLAYER", u"petal-player"},
        {"HTML5_MODULE", u"html5-module"},
        {"GLOSSARY", u"glossary"},
        {"PLAN_NOTES", u"plan-notes"},
        {"QUIZ", u"quiz"},
        {"UNDEFINED", u"undefined"},
    };
    // Only declared here, since the class is still incomplete at this point and cannot yet have
    // constexpr objects of its own type.
    static const BookType DEFAULT;
    static const BookType PICTURE_STORY;
    static const BookType SONG_BOOK;
    static const BookType AUDIO_ONLY;
    static const BookType PETAL_PLAYER;
    static const BookType HTML5_MODULE;
    static const BookType GLOSSARY;
    static const BookType PLAN_NOTES;
    static const BookType QUIZ;
    static const BookType UNDEFINED;
};

// inline lets several source files include these definitions without clashing at link time.
inline constexpr BookType BookType::DEFAULT{0};
inline constexpr BookType BookType::PICTURE_STORY{1};
inline constexpr BookType BookType::SONG_BOOK{2};
inline constexpr BookType BookType::AUDIO_ONLY{3};
inline constexpr BookType BookType::PETAL_PLAYER{4};
inline constexpr BookType BookType::HTML5_MODULE{5};
inline constexpr BookType BookType::GLOSSARY{6};
inline constexpr BookType BookType::PLAN_NOTES{7};
inline constexpr BookType BookType::QUIZ{8};
inline constexpr BookType BookType::UNDEFINED{9};

} // namespace rizezivor
