#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The AI services that an AI provider can stand for, with their texts in the app definition.
class AIProviderService : public TextEnum<AIProviderService> {
    KAV_TEXT_ENUM(AIProviderService)
    static constexpr EnumEntry kEntries[] = {
        {"AERO", u"aero"},         {"ANTHROPIC", u"anthropic"}, {"CHIPP", u"chipp"},
        {"FIREWORKS", u"fireworks"}, {"GEMINI", u"gemini"},     {"GLOO", u"gloo"},
        {"GROQ", u"groq"},         {"OPENAI", u"openai"},       {"TOGETHER", u"together"},
        {"XAI", u"xai"},           {"CUSTOM", u"custom"},
    };
    static const AIProviderService AERO;
    static const AIProviderService ANTHROPIC;
    static const AIProviderService CHIPP;
    static const AIProviderService FIREWORKS;
    static const AIProviderService GEMINI;
    static const AIProviderService GLOO;
    static const AIProviderService GROQ;
    static const AIProviderService OPENAI;
    static const AIProviderService TOGETHER;
    static const AIProviderService XAI;
    static const AIProviderService CUSTOM;
};

inline constexpr AIProviderService AIProviderService::AERO{0};
inline constexpr AIProviderService AIProviderService::ANTHROPIC{1};
inline constexpr AIProviderService AIProviderService::CHIPP{2};
inline constexpr AIProviderService AIProviderService::FIREWORKS{3};
inline constexpr AIProviderService AIProviderService::GEMINI{4};
inline constexpr AIProviderService AIProviderService::GLOO{5};
inline constexpr AIProviderService AIProviderService::GROQ{6};
inline constexpr AIProviderService AIProviderService::OPENAI{7};
inline constexpr AIProviderService AIProviderService::TOGETHER{8};
inline constexpr AIProviderService AIProviderService::XAI{9};
inline constexpr AIProviderService AIProviderService::CUSTOM{10};

} // namespace common
