/*
 * Builds complete HTML pages for the assistant as strings, appending to one buffer inherited from
 * the base writer. A page starts with the html tag and head, then gets its body, its scripts and
 * the closing tags, and the finished buffer is returned. The order of calls is therefore the order
 * of the markup. Plain text goes through encodeForHtml on its way in, while answers are formatted
 * as Markdown and then given a cursor. The language code is read as texts are written, so it must
 * be set before a page is requested.
 */
#include "rizezivor/writer/AssistantDisplayWriter.h"

#include "common/ai/AnswerFormatter.h"
#include "common/config/Translations.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/assistant/AssistantTask.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tables/pageScriptAssistantButtons.h"
#include "rizezivor/tables/pageScriptAssistantChat.h"
#include "rizezivor/tables/pageScriptAssistantChooser.h"
#include "rizezivor/tables/pageScriptAssistantLinks.h"
#include "rizezivor/tables/pageScriptAssistantResponse.h"
#include "rizezivor/writer/display/PageScript.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// Stands in the chat script where the cursor markup belongs; getCursor() replaces it when the
// script is appended, so page and script use the same markup.
const String kCursorPlaceholder(u"%CURSOR%");

void appendScript(String& html, std::string_view utf8) { PageScript(utf8).appendTo(html); }

} // namespace

// The base class is initialised before the members, so it receives the library before the pointer
// is moved into mLibrary. The assistant is kept as a reference and must outlive this writer.
AssistantDisplayWriter::AssistantDisplayWriter(std::shared_ptr<AppLibrary> library, const Assistant& assistant)
    : common::BaseWriter(library, common::ExportType::APP), mLibrary(std::move(library)), mAssistant(assistant) {}

AssistantDisplayWriter::~AssistantDisplayWriter() = default;

Config& AssistantDisplayWriter::getConfig() const { return mLibrary->getConfig(); }

// The static string is built on the first call and lives until the program ends, so the returned
// reference stays valid.
const String& AssistantDisplayWriter::getCursor() {
    static const String cursor(u"<span class=\"assistant-cursor\" id=\"cursor\"></span>");
    return cursor;
}

// The ampersand has to be replaced first. Done last, it would also hit the entities just written,
// and "<" would end up as "&amp;lt;" instead of "&lt;".
String AssistantDisplayWriter::encodeForHtml(const String& text) {
    if (text.isNull()) return String(u"");
    return text.replace(u"&", u"&amp;").replace(u"<", u"&lt;").replace(u">", u"&gt;").replace(u"\"", u"&quot;");
}

String AssistantDisplayWriter::translated(const common::Translations& translations) const {
    return encodeForHtml(translations.getStringForLanguageOrDefaultOrFirst(mLangCode));
}

bool AssistantDisplayWriter::isChatTaskIncluded() const { return mAssistant.isChatTaskEnabled(); }

// The missing verse is tested first, so a whole chapter never reaches the range and list tests. A
// range or a list both count as several verses.
AssistantTaskContext AssistantDisplayWriter::getContextFromReference(const Reference& reference) {
    if (!reference.hasVerse()) return AssistantTaskContext::CHAPTER;
    if (reference.hasVerseRange() || reference.hasVerseList()) return AssistantTaskContext::VERSES;
    return AssistantTaskContext::VERSE;
}

// The answer may end in a block element, and a cursor placed after that would drop to a line of
// its own. It is put inside the last block instead, directly behind the text.
String AssistantDisplayWriter::addCursorToResponseHtml(const String& html) {
    if (StringUtils::isBlank(html)) return getCursor();
    if (html.endsWith(u"</ul>")) {
        // For "<ul><li>One</li></ul>" the last "</li>" is at 11, so the cursor lands right after
        // "One". With nested lists this is the end of the outermost last item.
        const int item = html.lastIndexOf(u"</li>");
        if (item < 0) return html + getCursor();
        return html.substring(0, item) + getCursor() + html.substring(item);
    }
    if (html.endsWith(u"</div>")) {
        // 6 is the length of "</div>". "<div>Hi</div>" has 13 characters, so the cursor goes in at
        // 7, after "Hi".
        const int end = html.length() - 6;
        return html.substring(0, end) + getCursor() + html.substring(end);
    }
    return html + getCursor();
}

void AssistantDisplayWriter::writeHead() {
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(u"<title>Assistant</title>");
    startStyle();
    writeCssElements();
    endStyle();
    endHead();
    addLine(u"");
}

void AssistantDisplayWriter::writeReference(const Reference& reference) {
    auto collection = mLibrary->getCurrentBookCollection();
    const String text = mLibrary->getReferenceDisplayString(collection.get(), reference, true, false);
    addLine(div(u"assistant-reference", encodeForHtml(text)));
}

// Finishes the page, closing body and html itself. The caller must have written the head already
// and has to return the buffer without adding more.
void AssistantDisplayWriter::writeMessagePage(const String& bodyClass) {
    startBody(bodyClass);
    addLine(div(u"assistant-message", encodeForHtml(getString(u"Assistant_Introduction_Chapter_Message"))));
    endBody();
    endHtml();
}

String AssistantDisplayWriter::getHtmlForAssistantTasksPage(const Reference* reference) {
    startHtml();
    writeHead();
    // No reference to work on: the same message as for a book introduction, never a page of tasks.
    if (!reference || reference->getChapterNumber() == 0) {
        writeMessagePage(u"assistant-tasks");
        return getHtml();
    }
    const AssistantTaskContext context = getContextFromReference(*reference);
    startBody(u"assistant-tasks");
    writeReference(*reference);
    addLine(div(u"assistant-heading", translated(mAssistant.getHeading())));
    int color = 1;
    // The position counts skipped tasks too, because it becomes the link code and must still index
    // the assistant's full task list. If task 1 of three is not shown, the codes are "AT-0" and
    // "AT-2".
    for (int position = 0; position < mAssistant.getTasks().size(); ++position) {
        const auto& task = mAssistant.getTasks().get(position);
        if (!task->isDisplayed(*reference) || !task->hasContext(context)) continue;
        addLine(div(String(u"assistant-task assistant-task-color-") + String::number(color),
                    String(u"AT-") + String::number(position), translated(task->getTitle())));
        // Advances for displayed tasks only and runs 1, 2, 3, 4, 1, so hidden tasks leave no gap
        // in the colours.
        color = color % 4 + 1;
    }
    if (isChatTaskIncluded()) {
        addLine(div(u"assistant-task assistant-task-color-1 assistant-chat-task", u"ASSISTANT-CHAT",
                    encodeForHtml(mAssistant.getChatText(Assistant::CHAT_TASK_TITLE, mLangCode))));
    }
    addLine(u"<script>");
    appendScript(getHtmlStringBuilder(), tables::pageScriptAssistantLinks());
    appendScript(getHtmlStringBuilder(), tables::pageScriptAssistantChooser());
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

// The page works with or without an answer. With a blank one it starts with just the cursor in the
// response division, and the buttons and follow-up controls are written hidden in either case.
String AssistantDisplayWriter::getHtmlForAssistantResponsePage(const AssistantTask& task, const Reference* reference,
                                                               const String& answer) {
    startHtml();
    writeHead();
    startBody(u"assistant-response");
    if (reference) writeReference(*reference);
    int position = -1;
    const AssistantTasks enabled = mAssistant.getEnabledTasks();
    for (int k = 0; k < enabled.size(); ++k) {
        // Compares addresses, so the task must be the very object held in the enabled list; an
        // equal copy is not found and position stays -1.
        if (enabled.get(k).get() == &task) position = k;
    }
    // Positions 0 to 3 give colours 1 to 4 and position 4 starts again at 1. A task that was not
    // found gets colour 0.
    addLine(div(String(u"assistant-task assistant-task-color-") + String::number(position < 0 ? 0 : position % 4 + 1),
                translated(task.getTitle())));
    const String html = addCursorToResponseHtml(common::AnswerFormatter::formatMarkdownAsHtml(answer));
    addLine(u"<div class=\"assistant-chat-log\" id=\"chat-log\">");
    addLine(div(u"assistant-response", u"response", html));
    addLine(u"</div>");
    const bool followUp = mAssistant.isTaskFollowUpChatEnabled();
    addLine(u"<div class=\"assistant-buttons hidden\" id=\"buttons\">");
    // The label is passed as markup, which is why its "<" is already written as an entity.
    addLine(div(u"assistant-button", u"ASSISTANT-button-back", u"&lt; Back"));
    if (followUp) {
        addLine(div(u"assistant-button", u"ASSISTANT-button-ask",
                    encodeForHtml(mAssistant.getChatText(Assistant::CHAT_TASK_TITLE, mLangCode))));
    }
    addLine(u"</div>");
    const String footer = mAssistant.getFooter().getStringForLanguageOrDefaultOrFirst(mLangCode);
    if (mAssistant.isTaskResponseDisclaimerEnabled() && StringUtils::isNotBlank(footer)) {
        // The disclaimer is written even while there is no answer, but hidden, so that its element
        // with the id "footer" exists in the page from the start.
        addLine(div(StringUtils::isBlank(answer) ? u"assistant-footer hidden" : u"assistant-footer", u"footer",
                    encodeForHtml(footer)));
    }
    if (followUp) {
        addLine(u"<div class=\"assistant-chat-controls hidden\" id=\"assistant-chat-controls\" data-task-follow-up=\"true\">");
        writeChatInputControls(getChatPlaceholder());
        addLine(u"</div>");
    }
    addLine(u"<script>");
    appendScript(getHtmlStringBuilder(), tables::pageScriptAssistantLinks());
    appendScript(getHtmlStringBuilder(), tables::pageScriptAssistantButtons());
    appendScript(getHtmlStringBuilder(), tables::pageScriptAssistantResponse());
    // The chat script is added under the same condition as the input controls above, so it is not
    // present on a page that lacks them.
    if (followUp) PageScript(tables::pageScriptAssistantChat()).appendTo(getHtmlStringBuilder(), kCursorPlaceholder, getCursor());
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

// A standalone chat skips the introduction check, so it opens even when the reference has chapter
// 0. The reference may be null in both modes and is then left out.
String AssistantDisplayWriter::getHtmlForAssistantChatPage(const Reference* reference, const String& question,
                                                           const String& answer, bool standalone) {
    startHtml();
    writeHead();
    if (!standalone && reference && reference->getChapterNumber() == 0) {
        writeMessagePage(u"assistant-chat");
        return getHtml();
    }
    startBody(u"assistant-chat");
    if (reference) writeReference(*reference);
    const String heading = mAssistant.getChatText(
        standalone ? Assistant::CHAT_STANDALONE_HEADING : Assistant::CHAT_TASK_TITLE, mLangCode);
    addLine(div(u"assistant-heading", encodeForHtml(heading)));
    addLine(u"<div class=\"assistant-chat-log\" id=\"chat-log\">");
    if (StringUtils::isNotBlank(question)) addLine(div(u"assistant-chat-question", encodeForHtml(question)));
    String html = common::AnswerFormatter::formatMarkdownAsHtml(answer);
    // A freshly opened chat has neither question nor answer and gets an empty response division
    // without a cursor. Once a question is present, the cursor appears even though the answer is
    // still blank.
    if (StringUtils::isNotBlank(question) || StringUtils::isNotBlank(answer)) html = addCursorToResponseHtml(html);
    addLine(div(u"assistant-response", u"response", html));
    addLine(u"</div>");
    addLine(u"<div class=\"assistant-chat-controls\" id=\"assistant-chat-controls\">");
    writeChatInputControls(getChatPlaceholder());
    // This page uses the chat's own footer and places it inside the input controls, below the
    // input bar.
    const String footer = mAssistant.getChatFooter().getStringForLanguageOrDefaultOrFirst(mLangCode);
    if (mAssistant.isChatFooterEnabled() && StringUtils::isNotBlank(footer)) {
        addLine(div(u"assistant-chat-footer", u"footer", encodeForHtml(footer)));
    }
    addLine(u"</div>");
    addLine(u"<script>");
    appendScript(getHtmlStringBuilder(), tables::pageScriptAssistantLinks());
    appendScript(getHtmlStringBuilder(), tables::pageScriptAssistantButtons());
    appendScript(getHtmlStringBuilder(), tables::pageScriptAssistantResponse());
    PageScript(tables::pageScriptAssistantChat()).appendTo(getHtmlStringBuilder(), kCursorPlaceholder, getCursor());
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

// The configured hint wins, and the app's own string fills in when it is blank. The result is
// already escaped, quotes included, because it goes into a quoted attribute.
String AssistantDisplayWriter::getChatPlaceholder() const {
    String hint = mAssistant.getChatText(Assistant::CHAT_HINT, mLangCode);
    if (StringUtils::isBlank(hint)) hint = getString(u"Assistant_Chat_Placeholder");
    return encodeForHtml(hint);
}

// The placeholder is inserted as it is, so it must arrive escaped; escaping it here again would
// show entities to the reader. Both icons are always written, and the styles show the send or the
// stop icon depending on the button's "busy" class.
void AssistantDisplayWriter::writeChatInputControls(const String& placeholder) {
    addLine(u"<div class=\"assistant-input-bar\" id=\"assistant-input-bar\">");
    addLine(u"<div class=\"assistant-input-wrapper\" id=\"assistant-input-wrapper\">");
    addLine(String(u"<input class=\"assistant-input\" id=\"assistant-query\" type=\"text\" maxlength=\"4096\" placeholder=\"") +
            placeholder + u"\"/>");
    addLine(u"<div class=\"assistant-send-button\" id=\"assistant-send\" role=\"button\" aria-label=\"Send\" title=\"Send\">");
    addLine(u"<svg viewBox=\"0 0 24 24\" class=\"assistant-send-icon assistant-send-icon-send\" aria-hidden=\"true\" focusable=\"false\"><path d=\"M2 21l21-9L2 3v7l15 2-15 2z\"/></svg>");
    addLine(u"<svg viewBox=\"0 0 24 24\" class=\"assistant-send-icon assistant-send-icon-stop\" aria-hidden=\"true\" focusable=\"false\"><rect x=\"4\" y=\"4\" width=\"16\" height=\"16\" rx=\"2\"/></svg>");
    addLine(u"</div>");
    addLine(u"</div>");
    addLine(u"</div>");
}

} // namespace rizezivor
