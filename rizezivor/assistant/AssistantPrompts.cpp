// The texts that the assistant sends to the AI service: role, format instructions and prompts.
#include "rizezivor/assistant/Assistant.h"

#include "common/text/StringUtils.h"
#include "common/utils/StringManager.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

// The adjacent literals join into one string, so the space that ends each piece keeps the words
// apart.
const String Assistant::DEFAULT_ROLE_INSTRUCTIONS(
    u"You are a helpful assistant who provides answers in accordance with the Christian faith. This includes "
    u"belief in the reliability and relevance of the Bible, the trinity, the importance of following Jesus as "
    u"Saviour and Lord, and of sharing our faith with others. Your answers should reflect the belief that Jesus "
    u"demonstrated God's love for sinners by suffering the penalty of death in their place, rose bodily from the "
    u"dead, ascended to heaven and will come back again.");

const String Assistant::FORMAT_INSTRUCTIONS(
    u"Use Markdown format in your answer. For headings, please use #s, rather than lines of equal signs or "
    u"hyphens. Do not say that you are using Markdown format. Do not begin with 'Sure', 'Certainly', or anything "
    u"like that. Do not use emojis.");

namespace {

/// Appends the format instructions and, for a language other than English, the request to
/// answer in that language, each after one space when text precedes it.
String completePrompt(String text, const String& languageCode) {
    // Captures the by-value parameter by reference, so both calls extend the same local text and
    // the caller's string stays as it was.
    auto appendPart = [&text](const String& part) {
        if (!text.isEmpty()) text += u" ";
        text += part;
    };
    appendPart(Assistant::FORMAT_INSTRUCTIONS);
    // Only a blank code or exactly "en", in either case, skips the request; a code such as "en-GB"
    // still gets one.
    if (StringUtils::isNotBlank(languageCode) && !languageCode.equalsIgnoreCase(String(u"en"))) {
        // The name is looked up in English because the sentence around it is English: "fr" uses
        // the id "Language_fr", for "Give your answer in French."
        String name = common::StringManager::INSTANCE.getString(String(u"Language_") + languageCode, String(u"en"));
        appendPart(String(u"Give your answer in ") + name + u".");
    }
    return text;
}

} // namespace

AssistantTasks Assistant::getEnabledTasks() const {
    AssistantTasks tasks;
    for (const auto& task : mTasks) {
        if (task->isEnabled()) tasks.add(task);
    }
    return tasks;
}

// A blank prompt is dropped, so the result then starts with the format instructions and no leading
// space.
String Assistant::getTaskPrompt(const AssistantTask& task, const String& languageCode) const {
    String text(u"");
    if (StringUtils::isNotBlank(task.getPrompt())) text += task.getPrompt();
    return completePrompt(text, languageCode);
}

// Trimming keeps the joint to one space: " Who was Ruth? " becomes "Who was Ruth? Use Markdown
// format" and so on.
String Assistant::getPromptForUserQuery(const String& question, const String& languageCode) const {
    String text(u"");
    if (StringUtils::isNotBlank(question)) text += question.trim();
    return completePrompt(text, languageCode);
}

} // namespace rizezivor
