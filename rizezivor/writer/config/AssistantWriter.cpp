/*
 * Writes the configuration's assistant element: its AI providers, translated texts, role, features
 * and tasks. The registered section callback fetches the library's assistant and hands it to
 * writeAssistant, which emits the parts in a fixed order and passes providers, chat texts and
 * tasks on to their own functions. The free helpers either build a string for one line or write
 * through the writer they are given, so all output goes through the same writer in call order.
 * Each function gets the nesting level of its own element and adds to it for the children.
 */
#include "rizezivor/writer/config/ConfigSections.h"

#include "common/writer/config/EscapedXml.h"

#include "common/ai/AIProvider.h"
#include "common/config/TranslationMappings.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/Config.h"

namespace rizezivor {

using common::String;
using common::escapedxml::attribute;
using common::escapedxml::textElement;
using common::StringUtils;

namespace {

String bookContext(const String& type, const String& value) {
    return u"<book-context" + attribute(u"type", type) + attribute(u"value", value) + u"/>";
}

// Joins the task's contexts with "|". The order is that of AssistantTaskContext::values(), not one
// kept by the task, so equal sets of contexts give equal text. A task with no context gives an
// empty string.
String contextsText(const AssistantTask& task) {
    String text(u"");
    for (const auto& context : AssistantTaskContext::values()) {
        if (!task.hasContext(context)) continue;
        // Testing the text built so far, not the loop position, keeps a skipped first context from
        // leaving a leading "|": with only the second and third present the result is
        // "second|third".
        if (!text.isEmpty()) text += u"|";
        text += context.getText();
    }
    return text;
}

// The start tag comes in whole because it may carry attributes, as the two footers do, while the
// closing tag needs the bare name. The caller must make both name the same element.
void writeTranslationsElement(RizezivorConfigWriter& writer, int level, const String& start, const String& name,
                              const common::Translations& translations) {
    writer.addLine(level, start);
    writer.writeTranslations(level + 1, translations);
    writer.addLine(level, RizezivorConfigWriter::closeTag(name));
}

// Prompt, context and include-groups are written for every task, even when their value is empty;
// name, title and the book lists appear only when they hold something.
void writeTask(RizezivorConfigWriter& writer, int level, const AssistantTask& task) {
    writer.addLine(level, u"<task" + attribute(u"enabled", writer.booleanToString(task.isEnabled())) + u">");
    if (task.hasName()) writeTranslationsElement(writer, level + 1, u"<name>", u"name", task.getName());
    if (task.hasTitle()) writeTranslationsElement(writer, level + 1, u"<title>", u"title", task.getTitle());
    writer.addLine(level + 1, textElement(u"prompt", task.getPrompt()));
    writer.addLine(level + 1, u"<context" + attribute(u"value", contextsText(task)) + u"/>");
    writer.addLine(level + 1, bookContext(u"include-groups", task.getIncludeBookGroupsAsString()));
    if (StringUtils::isNotBlank(task.getIncludeBooksAsString())) {
        writer.addLine(level + 1, bookContext(u"include-books", task.getIncludeBooksAsString()));
    }
    if (StringUtils::isNotBlank(task.getExcludeBooksAsString())) {
        writer.addLine(level + 1, bookContext(u"exclude-books", task.getExcludeBooksAsString()));
    }
    // The collection list counts only for a task limited to certain collections, so a list still
    // held by a task that includes them all is not written.
    if (!task.isIncludeAllBookCollections() && StringUtils::isNotBlank(task.getIncludeBookCollectionsAsString())) {
        writer.addLine(level + 1, bookContext(u"include-book-collections", task.getIncludeBookCollectionsAsString()));
    }
    writer.addLine(level, u"</task>");
}

// A library without an assistant gives null here and adds nothing to the output.
void writeLibraryAssistant(RizezivorConfigWriter& writer) {
    if (const Assistant* assistant = writer.getLibrary()->findAssistant()) writer.writeAssistant(1, *assistant);
}

} // namespace

// The early return comes before the blank line, so a skipped assistant leaves no gap in the
// output.
void RizezivorConfigWriter::writeAssistant(int level, const Assistant& assistant) {
    if (getConfig().isTolve() || assistant.isEmpty()) return;
    addBlankLine();
    addLine(level, u"<assistant" + attribute(u"enabled", booleanToString(assistant.isEnabled())) + u">");
    // The wrapper is left out when there are no providers, so no empty providers element appears.
    if (!assistant.getProviders().isEmpty()) {
        addLine(level + 1, u"<providers>");
        for (const auto& provider : assistant.getProviders()) writeAIProvider(level + 2, *provider);
        addLine(level + 1, u"</providers>");
        addBlankLine();
    }
    // Heading and footers are written without a test for text, unlike the chat translations. The
    // two footers share one element name and differ only in their type attribute.
    writeTranslationsElement(*this, level + 1, u"<heading>", u"heading", assistant.getHeading());
    writeAssistantChatTranslations(level + 1, assistant);
    writeTranslationsElement(*this, level + 1, u"<footer type=\"tasks\">", u"footer", assistant.getFooter());
    writeTranslationsElement(*this, level + 1, u"<footer type=\"chat\">", u"footer", assistant.getChatFooter());
    // No role element is written for the default role, nor for another role whose instructions are
    // blank.
    if (!assistant.isDefaultRole() && StringUtils::isNotBlank(assistant.getRoleInstructions())) {
        addLine(level + 1, u"<role default=\"false\">" + encodeForXml(assistant.getRoleInstructions()) + u"</role>");
    }
    writeFeatures(level + 1, assistant.getFeatures(), String(u"assistant"));
    if (assistant.hasTask()) {
        addBlankLine();
        addLine(level + 1, u"<tasks>");
        // Blank lines go between tasks only: three tasks get two of them, and none follows the
        // opening tag.
        bool first = true;
        for (const auto& task : assistant.getTasks()) {
            if (!first) addBlankLine();
            first = false;
            writeTask(*this, level + 2, *task);
        }
        addLine(level + 1, u"</tasks>");
    }
    addLine(level, u"</assistant>");
}

void RizezivorConfigWriter::writeAIProvider(int level, const common::AIProvider& provider) {
    // A provider without a service still gets the service attribute, with an empty value.
    String service = provider.getProviderService() ? provider.getProviderService()->getText() : String(u"");
    // The id is written so that a generated id stays the same through a round trip.
    addLine(level, u"<provider" + attribute(u"service", service) +
                       attribute(u"enabled", booleanToString(provider.isEnabled())) +
                       (provider.hasId() ? attribute(u"id", provider.getId()) : String(u"")) + u">");
    if (provider.hasCustomBaseUrl()) addLine(level + 1, u"<base-url" + attribute(u"value", provider.getCustomBaseUrl()) + u"/>");
    if (provider.hasModel()) addLine(level + 1, u"<model" + attribute(u"value", provider.getModel()) + u"/>");
    if (provider.hasApiKey()) addLine(level + 1, textElement(u"api-key", provider.getApiKey()));
    if (provider.hasClientId()) addLine(level + 1, textElement(u"client-id", provider.getClientId()));
    if (provider.hasClientSecret()) addLine(level + 1, textElement(u"client-secret", provider.getClientSecret()));
    writeFeatures(level + 1, provider.getFeatures(), String(u"ai-provider"));
    addLine(level, u"</provider>");
}

// Works in two passes: the first only looks for a mapping with text, so that the wrapper is never
// opened for nothing, and the second writes those mappings and skips the empty ones.
void RizezivorConfigWriter::writeAssistantChatTranslations(int level, const Assistant& assistant) {
    const common::TranslationMappings& mappings = assistant.getChatTranslationMappings();
    bool anyText = false;
    for (const auto& mapping : mappings) anyText = anyText || mapping->getTranslations().hasText();
    if (!anyText) return;
    String language = getConfig().getTranslationMappings().getLanguage();
    // The default language is the one of the configuration's own translation mappings, with
    // English standing in when that is blank.
    if (StringUtils::isBlank(language)) language = u"en";
    addLine(level, u"<translation-mappings" + attribute(u"default-lang", language) + u">");
    // Built once before the loop and passed by address to each call, so every mapping is written
    // against the same set of languages.
    const LanguageSet languages = buildSetOfEnabledLanguages();
    const String mappingTag = getTag(common::ConfigTag::TRANSLATION_MAPPING);
    for (const auto& mapping : mappings) {
        if (!mapping->getTranslations().hasText()) continue;
        addLine(level + 1, u"<" + mappingTag + attribute(u"id", mapping->getId()) + u">");
        writeTranslations(level + 2, mapping->getTranslations(), &languages);
        addLine(level + 1, closeTag(mappingTag));
    }
    addLine(level, u"</translation-mappings>");
}

// The key is the step times 100 plus a place within it, which leaves 0 to 99 for the sections of
// one step; this one takes 14.
void registerAssistantSections(RizezivorConfigWriter::Registry& registry) {
    registry.add(RizezivorConfigWriter::SCRIPTURE_STEP * 100 + 14, writeLibraryAssistant);
}

} // namespace rizezivor
