#include "common/ai/AIModels.h"

namespace common {

const String AIModels::TTS_1(u"tts-1");
const String AIModels::TTS_1_HD(u"tts-1-hd");

const std::vector<AIModels::ModelName>& AIModels::modelNames() {
    static const std::vector<ModelName> kNames = {
        {u"openai", u"gpt-4.1-mini", u"GPT-4.1 mini"},
        {u"openai", u"gpt-4.1", u"GPT-4.1"},
        {u"openai", u"gpt-4o-mini", u"GPT-4o mini"},
        {u"openai", u"gpt-4o", u"GPT-4o"},
        {u"openai", u"gpt-4-turbo", u"GPT-4 Turbo"},
        {u"openai", u"gpt-5-mini", u"GPT-5 mini"},
        {u"openai", u"gpt-5", u"GPT-5"},
        {u"openai", u"gpt-5.1", u"GPT-5.1"},
        {u"openai", u"gpt-5.2", u"GPT-5.2"},
        {u"openai", u"gpt-5.4", u"GPT-5.4"},
        {u"openai", u"gpt-5.4-mini", u"GPT-5.4 mini"},
        {u"openai", u"gpt-5.5", u"GPT-5.5"},
        {u"openai", u"gpt-3.5-turbo", u"GPT-3.5 Turbo"},
        {u"anthropic", u"claude-sonnet-4-6", u"Claude 4.6 Sonnet"},
        {u"anthropic", u"claude-sonnet-4-5", u"Claude 4.5 Sonnet"},
        {u"anthropic", u"claude-haiku-4-5", u"Claude 4.5 Haiku"},
        {u"xai", u"grok-4", u"Grok 4"},
        {u"xai", u"grok-3", u"Grok 3"},
        {u"gemini", u"gemini-1.5-pro", u"Gemini 1.5 Pro"},
        {u"gemini", u"gemini-1.5-flash", u"Gemini 1.5 Flash"},
        {u"gemini", u"gemini-2.0-flash-exp", u"Gemini 2.0 Flash"},
        {u"gemini", u"gemini-2.5-pro", u"Gemini 2.5 Pro"},
        {u"groq", u"llama-3.3-70b-versatile", u"Meta Llama 3.3 70B"},
        {u"groq", u"llama-3.1-70b-versatile", u"Meta Llama 3.1 70B"},
        {u"groq", u"llama3-70b-8192", u"Meta Llama 3 70B"},
        {u"groq", u"mixtral-8x7b-32768", u"Mixtral 8x7B (Mistral AI)"},
        {u"together", u"meta-llama/Llama-3.3-70B-Instruct-Turbo-Free", u"Meta Llama 3.3 70B Instruct Turbo Free"},
        {u"together", u"meta-llama/Meta-Llama-3.1-70B-Instruct-Turbo", u"Meta Llama 3.1 70B Instruct Turbo"},
        {u"together", u"meta-llama/Meta-Llama-3.1-405B-Instruct-Turbo", u"Meta Llama 3.1 405B Instruct Turbo"},
        {u"together", u"meta-llama/Meta-Llama-3-70B-Instruct-Turbo", u"Meta Llama 3 70B Instruct Turbo"},
        {u"together", u"mistralai/Mixtral-8x22B-Instruct-v0.1", u"Mixtral 8x22B (Mistral AI)"},
        {u"together", u"google/gemma-2-27b-it", u"Gemma-2 Instruct (27B) (Google)"},
        {u"fireworks", u"accounts/fireworks/models/llama-v3p3-70b-instruct", u"Meta Llama 3.3 70B Instruct"},
        {u"fireworks", u"accounts/fireworks/models/llama4-maverick-instruct-basic", u"Meta Llama 4 Maverick Instruct (Basic)"},
        {u"fireworks", u"accounts/fireworks/models/deepseek-v3", u"DeepSeek V3"},
        {u"fireworks", u"accounts/fireworks/models/llama-v3p1-70b-instruct", u"Meta Llama 3.1 70B Instruct"},
        {u"fireworks", u"accounts/fireworks/models/llama-v3p1-405b-instruct", u"Meta Llama 3.1 405B Instruct Long"},
        {u"fireworks", u"accounts/fireworks/models/llama-v3-70b-instruct", u"Meta Llama 3 70B Instruct"},
        {u"fireworks", u"accounts/fireworks/models/mixtral-8x7b-instruct", u"Mixtral MoE 8x7B"},
        {u"fireworks", u"accounts/fireworks/models/mixtral-8x22b-instruct", u"Mixtral MoE 8x22B"},
    };
    return kNames;
}

StringList AIModels::getAvailableTextModels(const AIProviderService& service) {
    StringList models;
    for (const auto& row : modelNames()) {
        if (row.service.equalsIgnoreCase(service.getText())) models.push_back(row.model);
    }
    return models;
}

String AIModels::getFirstAvailableTextModel(const AIProviderService& service) {
    for (const auto& row : modelNames()) {
        if (row.service.equalsIgnoreCase(service.getText())) return row.model;
    }
    return String();
}

String AIModels::getModelDisplayName(const String& model) {
    if (model.isNull()) return String();
    for (const auto& row : modelNames()) {
        if (row.model.equalsIgnoreCase(model)) return row.displayName;
    }
    return String();
}

} // namespace common
