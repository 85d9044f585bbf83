#pragma once

#include "common/text/String.h"
#include "common/writer/BaseWriter.h"
#include "rizezivor/assistant/AssistantTaskContext.h"

#include <memory>

namespace common {
class Translations;
}

namespace rizezivor {

class AppLibrary;
class Assistant;
class AssistantTask;
class Config;
class Reference;

/// Writes the three pages of the AI assistant: the task chooser for a reference, the answer
/// page of one task (the answer with a blinking cursor, buttons and a disclaimer shown once it
/// is complete, the follow-up chat) and the chat page. Every text from the publication, the
/// reference and the reader is escaped where it enters the markup; answers become HTML only
/// through the answer formatter. The page scripts report taps as link codes ("AT-" and the
/// task's position, "ASSISTANT-..." codes) and give the app the functions that show an answer.
class AssistantDisplayWriter : public common::BaseWriter {
public:
    AssistantDisplayWriter(std::shared_ptr<AppLibrary> library, const Assistant& assistant);
    ~AssistantDisplayWriter() override;

    void setLangCode(const common::String& code) { mLangCode = code; }
    const common::String& getLanguageCode() const noexcept { return mLangCode; }

    /// The chooser; without a reference (or for a book introduction) a page with only a message.
    common::String getHtmlForAssistantTasksPage(const Reference* reference);
    common::String getHtmlForAssistantResponsePage(const AssistantTask& task, const Reference* reference,
                                                   const common::String& answer);
    common::String getHtmlForAssistantChatPage(const Reference* reference, const common::String& question,
                                               const common::String& answer, bool standalone);

    static AssistantTaskContext getContextFromReference(const Reference& reference);
    /// The answer's HTML with the cursor inside its last list item or division.
    static common::String addCursorToResponseHtml(const common::String& html);
    static const common::String& getCursor();
    /// & < > " escaped; an absent text gives "".
    static common::String encodeForHtml(const common::String& text);
    bool isChatTaskIncluded() const;

private:
    Config& getConfig() const;
    void writeHead();
    void writeCssElements();
    void writeMessagePage(const common::String& bodyClass);
    void writeReference(const Reference& reference);
    void writeChatInputControls(const common::String& placeholder);
    common::String getChatPlaceholder() const;
    common::String translated(const common::Translations& translations) const;

    std::shared_ptr<AppLibrary> mLibrary;
    const Assistant& mAssistant;
    common::String mLangCode{u"en"};
};

} // namespace rizezivor
