/*
 * Fills the library's assistant from its configuration elements, using functions registered by tag
 * and a few handler members. The handler's current assistant, provider, task list and task are the
 * shared state: a start tag sets one, the inner elements write into it, and the end tag drops it.
 * Details of a provider or task met outside one are therefore not stored. Headings, footers, names
 * and titles store no text themselves but point the handler at the translations to be filled.
 */
#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/ai/AIProviders.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/library/BookCollection.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;
using Tag = RizezivorConfigTag;

namespace {

/// The flag from a yes-no attribute; a blank or missing value leaves it as it is.
void setFlag(const String& value, bool& flag) {
    if (StringUtils::isNotBlank(value)) flag = StringUtils::getBooleanFromString(value, true);
}

// The assistant already exists in the library and is updated in place. Its present flag is read
// first, so a missing attribute writes the same value back.
void startAssistant(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    const auto& assistant = handler.getLibrary()->getAssistantPtr();
    handler.setCurrentAssistant(assistant);
    bool enabled = assistant->isEnabled();
    setFlag(attributes.getValue(u"enabled"), enabled);
    assistant->setEnabled(enabled);
}

bool endAssistant(RizezivorConfigHandler& handler, const String&) {
    // Only the handler's pointer is dropped; the library still holds the assistant.
    handler.setCurrentAssistant(nullptr);
    return true;
}

void startProvider(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    // Cleared before anything can fail, so that the key or model inside a skipped provider does
    // not end up in the provider before it.
    handler.setCurrentAIProvider(nullptr);
    String serviceText = attributes.getValue(u"service");
    if (StringUtils::isBlank(serviceText)) return;
    auto service = common::AIProviderService::fromString(serviceText);
    if (!service) {
        handler.reportProblem(u"Unknown AI provider service \"" + serviceText + u"\"; the provider is skipped");
        return;
    }
    common::AIProviders& providers = handler.getLibrary()->getAssistant().getProviders();
    auto provider = providers.add(service);
    // A provider keeps the id it was written with; one without keeps the id made for it.
    String id = attributes.getValue(u"id");
    // An id already in use is not taken over, since two providers would then answer to the same
    // one; the new provider keeps its generated id.
    if (StringUtils::isNotBlank(id) && !providers.getFromId(id)) provider->setId(id);
    bool enabled = provider->isEnabled();
    setFlag(attributes.getValue(u"enabled"), enabled);
    provider->setEnabled(enabled);
    // Set only once the service is known, which is what makes the inner elements of a skipped
    // provider fall through.
    handler.setCurrentAIProvider(provider);
}

bool endProvider(RizezivorConfigHandler& handler, const String&) {
    handler.setCurrentAIProvider(nullptr);
    return true;
}

void startBaseUrl(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    String value = attributes.getValue(u"value");
    // A blank address leaves the provider without a custom one, whereas the model below is passed
    // on whatever its value.
    if (handler.getCurrentAIProvider() && StringUtils::isNotBlank(value)) {
        handler.getCurrentAIProvider()->setCustomBaseUrl(value);
    }
}

void startModel(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    if (handler.getCurrentAIProvider()) handler.getCurrentAIProvider()->setModel(attributes.getValue(u"value"));
}

// Keys and client data are element text, so they are read at the end tag, when the text is
// complete. Without a current provider the function returns false and stores nothing.
bool endApiKey(RizezivorConfigHandler& handler, const String& text) {
    if (!handler.getCurrentAIProvider()) return false;
    handler.getCurrentAIProvider()->setApiKey(text);
    return true;
}

bool endClientId(RizezivorConfigHandler& handler, const String& text) {
    if (!handler.getCurrentAIProvider()) return false;
    handler.getCurrentAIProvider()->setClientId(text);
    return true;
}

bool endClientSecret(RizezivorConfigHandler& handler, const String& text) {
    if (!handler.getCurrentAIProvider()) return false;
    handler.getCurrentAIProvider()->setClientSecret(text);
    return true;
}

// Must run when a translated element closes; otherwise a translation read later could still land
// in the assistant's text.
void clearTranslationTargets(RizezivorConfigHandler& handler) {
    handler.setCurrentTranslation(nullptr);
    handler.setCurrentTranslations(nullptr);
}

void startHeading(RizezivorConfigHandler& handler, const XmlAttributes&) {
    // The handler gets a pointer into the assistant, so the translations read next fill the
    // heading directly.
    if (handler.getCurrentAssistant()) handler.setCurrentTranslations(&handler.getCurrentAssistant()->getHeading());
}

bool endHeading(RizezivorConfigHandler& handler, const String&) {
    clearTranslationTargets(handler);
    return true;
}

void startRole(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    if (!handler.getCurrentAssistant()) return;
    String value = attributes.getValue(u"default");
    // Has to be set at the start tag, because the end tag decides by this flag whether to keep the
    // text.
    handler.getCurrentAssistant()->setDefaultRole(StringUtils::getBooleanFromString(value, true));
}

bool endRole(RizezivorConfigHandler& handler, const String& text) {
    Assistant* assistant = handler.getCurrentAssistant().get();
    if (!assistant) return false;
    // Text written under a default role is ignored, and the instructions the assistant already has
    // stay. The element still counts as handled.
    if (!assistant->isDefaultRole()) assistant->setRoleInstructions(text);
    return true;
}

void startTasks(RizezivorConfigHandler& handler, const XmlAttributes&) {
    if (!handler.getCurrentAssistant()) return;
    AssistantTasks& tasks = handler.getCurrentAssistant()->getTasks();
    // The configured list replaces the tasks already there instead of adding to them, so an empty
    // element leaves the assistant with none.
    tasks.clear();
    handler.setCurrentAssistantTasks(&tasks);
}

bool endTasks(RizezivorConfigHandler& handler, const String&) {
    handler.setCurrentAssistantTasks(nullptr);
    return true;
}

void startTask(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    if (!handler.getCurrentAssistantTasks()) return;
    // The task joins the list at once, with its defaults, and the inner elements then fill it in
    // place; one without a prompt or name stays in the list too.
    auto task = handler.getCurrentAssistantTasks()->add();
    bool enabled = task->isEnabled();
    setFlag(attributes.getValue(u"enabled"), enabled);
    task->setEnabled(enabled);
    handler.setCurrentAssistantTask(task);
}

bool endTask(RizezivorConfigHandler& handler, const String&) {
    handler.setCurrentAssistantTask(nullptr);
    return true;
}

bool endPrompt(RizezivorConfigHandler& handler, const String& text) {
    if (!handler.getCurrentAssistantTask()) return false;
    handler.getCurrentAssistantTask()->setPrompt(text);
    return true;
}

// Reads a list separated by "|" and replaces the task's contexts as a whole. If the second of
// three pieces is unknown, the first and third are set in that order and one problem is reported.
// A blank value changes nothing.
void startContext(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    AssistantTask* task = handler.getCurrentAssistantTask().get();
    String value = attributes.getValue(u"value");
    if (!task || StringUtils::isBlank(value)) return;
    std::vector<AssistantTaskContext> contexts;
    for (const String& piece : StringUtils::split(value, u'|')) {
        if (auto context = AssistantTaskContext::fromString(piece)) {
            contexts.push_back(*context);
        } else {
            handler.reportProblem(u"Unknown task context \"" + piece + u"\" is left out");
        }
    }
    task->setContexts(contexts);
}

// The type chooses which book filter the value goes to. Groups and books are handed over as text,
// while collections are looked up in the library right away. A type that matches none of these is
// ignored.
void startBookContext(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    AssistantTask* task = handler.getCurrentAssistantTask().get();
    String type = attributes.getValue(u"type");
    if (!task || type.isNull()) return;
    String value = attributes.getValue(u"value");
    if (type == u"include-groups") {
        task->setIncludeBookGroups(value);
    } else if (type == u"include-books") {
        task->setIncludeBooks(value);
    } else if (type == u"exclude-books") {
        task->setExcludeBooks(value);
    } else if (type == u"include-book-collections") {
        handler.addAssistantTaskIncludedBookCollections(value);
    }
}

} // namespace

// Turns a list of ids into the collections themselves, so only collections the library already has
// at this point can be found. An id without a match is left out with no report, and the new list
// replaces the earlier one.
void RizezivorConfigHandler::addAssistantTaskIncludedBookCollections(const String& text) {
    AssistantTask* task = getCurrentAssistantTask().get();
    if (!task) return;
    auto& included = task->getIncludedBookCollections();
    included.clear();
    for (const String& id : AssistantTask::getItemsListFromString(text)) {
        if (auto collection = getLibrary()->getBookCollectionFromId(id)) included.push_back(collection);
    }
    // Naming collections ends the include-all setting, even when none of the ids was found.
    task->setIncludeAllBookCollections(false);
}

// Returns whether an assistant was open to take the footer. Only the exact type "chat" selects the
// chat footer; another type, or none, means the general one.
bool RizezivorConfigHandler::startAssistantFooter(const XmlAttributes& attributes) {
    Assistant* assistant = getCurrentAssistant().get();
    if (!assistant) return false;
    const bool chat = attributes.getValue(u"type") == u"chat";
    setCurrentTranslations(chat ? &assistant->getChatFooter() : &assistant->getFooter());
    return true;
}

bool RizezivorConfigHandler::endAssistantFooter() {
    if (!getCurrentAssistant()) return false;
    setCurrentTranslation(nullptr);
    setCurrentTranslations(nullptr);
    return true;
}

bool RizezivorConfigHandler::startAssistantTaskText(bool title) {
    AssistantTask* task = getCurrentAssistantTask().get();
    // While a plan is current, a title is not taken for the task, but a name still is.
    if (!task || (title && getCurrentPlan())) return false;
    setCurrentTranslations(title ? &task->getTitle() : &task->getName());
    return true;
}

bool RizezivorConfigHandler::endAssistantTaskText() {
    if (!getCurrentAssistantTask()) return false;
    setCurrentTranslation(nullptr);
    setCurrentTranslations(nullptr);
    return true;
}

void registerAssistantElements(RizezivorConfigHandler::Registry& registry) {
    // Elements whose data sits in attributes need only a start function, and those that carry text
    // only an end function. Containers need both, so that what they make current is dropped again.
    registry.onStart(Tag::ASSISTANT, startAssistant)
        .onEnd(Tag::ASSISTANT, endAssistant)
        .onStart(Tag::PROVIDER, startProvider)
        .onEnd(Tag::PROVIDER, endProvider)
        .onStart(Tag::BASE_URL, startBaseUrl)
        .onStart(Tag::MODEL, startModel)
        .onEnd(Tag::API_KEY, endApiKey)
        .onEnd(Tag::CLIENT_ID, endClientId)
        .onEnd(Tag::CLIENT_SECRET, endClientSecret)
        .onStart(Tag::HEADING, startHeading)
        .onEnd(Tag::HEADING, endHeading)
        .onStart(Tag::ROLE, startRole)
        .onEnd(Tag::ROLE, endRole)
        .onStart(Tag::TASKS, startTasks)
        .onEnd(Tag::TASKS, endTasks)
        .onStart(Tag::TASK, startTask)
        .onEnd(Tag::TASK, endTask)
        .onEnd(Tag::PROMPT, endPrompt)
        .onStart(Tag::CONTEXT, startContext)
        .onStart(Tag::BOOK_CONTEXT, startBookContext);
}

} // namespace rizezivor
