#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// Where an assistant task is offered: on a chapter, a verse or a selection of verses.
class AssistantTaskContext : public common::TextEnum<AssistantTaskContext> {
    KAV_TEXT_ENUM(AssistantTaskContext)
    static constexpr common::EnumEntry kEntries[] = {
        {"CHAPTER", u"chapter"},
        {"VERSE", u"verse"},
        {"VERSES", u"verses"},
    };
    static const AssistantTaskContext CHAPTER;
    static const AssistantTaskContext VERSE;
    static const AssistantTaskContext VERSES;
};

inline constexpr AssistantTaskContext AssistantTaskContext::CHAPTER{0};
inline constexpr AssistantTaskContext AssistantTaskContext::VERSE{1};
inline constexpr AssistantTaskContext AssistantTaskContext::VERSES{2};

} // namespace rizezivor
