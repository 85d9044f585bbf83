// The library's assistant prompts and the resource collections shown beside the text.
#include "rizezivor/applibrary/AppLibrary.h"

#include "common/ai/AIProvider.h"
#include "common/appdef/AppConfig.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/assistant/AssistantTask.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCodes.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/resources/ResourceCollectionConfig.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"
#include "rizezivor/resources/ResourceItems.h"
#include "rizezivor/resources/ResourceType.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

const String REFERENCE_PLACEHOLDER(u"%reference%");
const String BOOK_PLACEHOLDER(u"%book%");
const String BIBLICAL_LANGUAGE_PLACEHOLDER(u"%biblical-language%");
const String CHAPTER_PLACEHOLDER(u"%chapter%");
const String VERSES_PLACEHOLDER(u"%verses%");

/// The chat messages of one request: the role instructions as a "system" message unless the
/// provider's own assistant keeps the role, then the prompt as the "user" message.
common::Messages buildMessages(const Assistant& assistant, const String& prompt) {
    common::Messages messages;
    std::shared_ptr<common::AIProvider> provider = assistant.getFirstEnabledProvider();
    if (!provider || !provider->hasAssistantId()) {
        const String& role = assistant.getRoleInstructions();
        // A blank role (custom role chosen but never written) would send an empty instruction.
        if (StringUtils::isNotBlank(role)) messages.add(common::Message::ROLE_SYSTEM, role);
    }
    // The prompt goes last, after the role that governs it, and is added even when no role was.
    messages.add(common::Message::ROLE_USER, prompt);
    return messages;
}

} // namespace

// ----- Assistant -----

bool AppLibrary::isAssistantAvailable(const BookCollection* collection, const Book* book) {
    if (collection == nullptr || book == nullptr) return false;
    Assistant& assistant = getAssistant();
    if (!assistant.isEnabled()) return false;
    // Petal and quiz books are ruled out whatever the tasks say.
    if (book->isPetalBook() || book->isQuizBook()) return false;
    // Chapter 1 stands for the whole book when the tasks are asked whether they apply, as no
    // chapter is known here.
    const Reference firstChapter(collection->getId(), book->getBookId(), 1);
    // One enabled task that applies is enough; with no enabled tasks the loop ends in false.
    for (const auto& task : assistant.getEnabledTasks()) {
        if (task->isDisplayed(firstChapter)) return true;
    }
    return false;
}

namespace {

String currentInterfaceLanguageCode(common::AppConfig& config) {
    std::shared_ptr<common::WritingSystem> language = config.getCurrentInterfaceLanguage();
    // Without a current interface language a default String is passed on as the code, so this
    // never dereferences null.
    return language ? language->getCode() : String();
}

} // namespace

common::Messages AppLibrary::buildAssistantPromptMessages(const AssistantTask& task, const Reference* reference) {
    return buildAssistantPromptMessages(task, reference, currentInterfaceLanguageCode(getAppConfig()));
}

// Fills the placeholders of the task's prompt. A given reference decides book, chapter and verses;
// without one, the book and chapter now open are used and the verses stay empty. With book name
// "John", chapter 3 and verses "16-18", the prompt "Explain %reference%" first becomes "Explain
// %book% %chapter%:%verses%" and ends as "Explain John 3:16-18".
common::Messages AppLibrary::buildAssistantPromptMessages(const AssistantTask& task, const Reference* reference,
                                                          const String& languageCode) {
    Assistant& assistant = getAssistant();
    String prompt = assistant.getTaskPrompt(task, languageCode);
    std::shared_ptr<Book> book;
    std::int32_t chapter = 0;
    String verses(u"");
    if (reference != nullptr) {
        if (reference->hasVerse()) verses = reference->getVerseRange();
        // The book is looked up in the current collection by its id alone; the collection named in
        // the reference is not consulted.
        if (BookCollectionPtr collection = getCurrentBookCollection()) book = collection->getBook(reference->getBookId());
        chapter = reference->getChapterNumber();
        // The reference expands into other placeholders, so it has to be replaced before them.
        // Done later, the new placeholders would reach the provider unfilled.
        prompt = prompt.replace(REFERENCE_PLACEHOLDER, u"%book% %chapter%:%verses%");
    } else {
        book = getCurrentBook();
        // Zero marks "no chapter" for the tests below, which treat every number under 1 that way.
        chapter = getCurrentChapter() ? getCurrentChapter()->getChapterNumber() : 0;
        // Leaving out the chapter here avoids a dangling space after the book: chapter 0 gives
        // "John", chapter 3 gives "John 3".
        if (book) prompt = prompt.replace(REFERENCE_PLACEHOLDER, chapter < 1 ? u"%book%" : u"%book% %chapter%");
    }
    if (book) {
        const String& bookId = book->getBookId();
        // The name is the English one whatever the interface language, and a null name is turned
        // into empty text before it goes into the prompt.
        String name = BookCodes::getEnglishBookNameFromBookCode(bookId);
        prompt = prompt.replace(BOOK_PLACEHOLDER, name.isNull() ? String(u"") : name);
        prompt = prompt.replace(BIBLICAL_LANGUAGE_PLACEHOLDER,
                                BookCodes::isNewTestamentBook(bookId) ? u"Greek" : u"Hebrew");
    }
    // Chapter and verses are filled in even without a book, so that their placeholders never stay
    // in the prompt.
    prompt = prompt.replace(CHAPTER_PLACEHOLDER, chapter < 1 ? String(u"") : String::number(chapter));
    prompt = prompt.replace(VERSES_PLACEHOLDER, verses.isNull() ? String(u"") : verses);
    return buildMessages(assistant, prompt);
}

common::Messages AppLibrary::buildAssistantPromptMessagesForQuery(const String& question, const Reference* reference) {
    return buildAssistantPromptMessagesForQuery(question, reference, currentInterfaceLanguageCode(getAppConfig()));
}

// The assistant wraps the user's question, and a reference is added as plain text at the end, for
// example " Reference: John 3:16." No task placeholders are replaced on this path. Without a
// collection, or with a blank display text, the reference is left out and the question goes alone.
common::Messages AppLibrary::buildAssistantPromptMessagesForQuery(const String& question, const Reference* reference,
                                                                  const String& languageCode) {
    Assistant& assistant = getAssistant();
    String prompt = assistant.getPromptForUserQuery(question, languageCode);
    if (reference != nullptr) {
        BookCollectionPtr collection = getCurrentBookCollection();
        String text = collection ? getReferenceDisplayString(collection.get(), *reference, true, false) : String(u"");
        if (StringUtils::isNotBlank(text)) prompt += String(u" Reference: ") + text + u".";
    }
    return buildMessages(assistant, prompt);
}

// ----- Resources -----

void AppLibrary::updateResourceCollectionConfig() {
    // This test also guards the pointer used in the next line, which stays null until the first
    // call of getResourceCollections().
    if (hasResourceCollections()) {
        // Only study notes feed the settings; every book collection gets the same list of ids.
        common::StringList ids = mResourceCollections->getResourceCollectionIds(ResourceType::STUDY_NOTES);
        for (const auto& collection : mBookCollections) collection->getResourceConfig().updateResourceIds(ids);
    } else {
        // With no resource collections left, settings from an earlier state would refer to ids
        // that no longer exist.
        for (const auto& collection : mBookCollections) collection->getResourceConfig().clear();
    }
}

void AppLibrary::loadResourcesForBook(BookCollection& collection, Book& book) {
    for (const auto& chapter : book.getChapters()) loadResourcesForChapter(collection, book, *chapter);
}

// Run this after the resource collections are loaded and their settings updated, since it reads
// both. The chapter's lists come out in the order of the settings, not in that of the resource
// collections.
void AppLibrary::loadResourcesForChapter(BookCollection& collection, Book& book, Chapter& chapter) {
    // Rebuilt from scratch on every load, so that a changed display choice shows at once.
    chapter.getResourceItemsList().clear();
    for (const auto& setting : collection.getResourceConfig().getCollectionConfigList()) {
        // A hidden setting adds nothing, and because the list was emptied first, items shown
        // before disappear too.
        if (!setting->isDisplayed()) continue;
        // A setting whose collection is not loaded is skipped (the settings are out of step).
        if (auto resourceCollection = getResourceCollections().getFromId(setting->getId())) {
            loadResourceItemsForChapter(book, chapter, *resourceCollection);
        }
    }
}

void AppLibrary::loadResourceItemsForChapter(const Book& book, Chapter& chapter, ResourceCollection& resourceCollection) {
    // The new list carries the id of its resource collection, which tells apart the lists of one
    // chapter.
    auto items = std::make_shared<ResourceItems>(resourceCollection.getId());
    // The collection's items are bucketed by book and chapter once, not scanned per chapter.
    for (const auto& item : resourceCollection.getResourceItems().getItemsForChapter(book.getBookId(),
                                                                                      chapter.getChapterNumber())) {
        items->add(item);
    }
    // Collections with nothing for this chapter leave no empty list behind, so a chapter without
    // items has an empty outer list.
    if (!items->isEmpty()) chapter.getResourceItemsList().add(items);
}

} // namespace rizezivor
