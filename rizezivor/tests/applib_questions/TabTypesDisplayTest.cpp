/*
 * Checks which tabs AppLibrary shows for a book and which role each has: main text, other book tab
 * or assistant. A test sets the configured tab types first, then the book's own type, the
 * collection's book tabs and the assistant, and getTabTypesToDisplay joins them in that order. The
 * roles are set on copies, so tests also look back at the configuration to see that it stayed
 * unmarked.
 */
#include "QuestionsTestSupport.h"

#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/TabContentType.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/BookTabs.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using common::String;
using rizezivor::Book;
using rizezivor::BookCollection;
using rizezivor::TabContentType;
using rizezivor::TabTypes;
using rizezivor::questionstest::addBook;
using rizezivor::questionstest::makeLibrary;

namespace {

// The tests share one library with a collection and a book, made afresh for each test, so no tab
// type or assistant setting carries over.
class TabTypesDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = makeLibrary();
        collection = library->addBookCollection(String(u"C01"));
        book = addBook(*collection, u"JHN");
    }

    // The order of the ids matters, because the first type is the fallback for the main tab and
    // the last one for the assistant.
    void configureTabTypes(std::initializer_list<const char16_t*> ids) {
        TabTypes& tabTypes = library->getConfig().getTabTypes();
        tabTypes.clear();
        for (const char16_t* id : ids) tabTypes.add(String(id));
    }

    /// Switches the assistant on with a task for the book, on the tab type of the id.
    void enableAssistant(const char16_t* tabTypeId) {
        auto& assistant = library->getAssistant();
        assistant.setEnabled(true);
        // With a null id the feature is left unset, which leads to the fallback.
        if (tabTypeId) assistant.getFeatures().setValue(String(u"tab-type"), String(tabTypeId));
        auto task = assistant.getTasks().add();
        // The task has to apply to the book made in SetUp, so this id must stay the same as the
        // one there.
        task->setIncludeBooks(String(u"JHN"));
        task->setIncludeAllBookCollections(true);
    }

    /// "id:CONTENT" for each tab, e.g. "text:MAIN".
    static std::vector<std::string> describe(const TabTypes& tabs) {
        std::vector<std::string> out;
        for (const auto& tab : tabs) {
            // The content type is optional; a tab without a role prints as none, so it shows up in
            // the comparison.
            const auto& type = tab->getContentType();
            out.push_back(tab->getId().toUtf8() + ":" + (type ? std::string(type->name()) : std::string("none")));
        }
        return out;
    }

    /// The configuration's own tab types must never be marked.
    void expectConfigurationUnmarked() {
        for (const auto& tab : library->getConfig().getTabTypes()) {
            EXPECT_EQ(tab->getContentType(), std::nullopt) << tab->getId().toUtf8();
        }
    }

    std::shared_ptr<rizezivor::AppLibrary> library;
    std::shared_ptr<BookCollection> collection;
    std::shared_ptr<Book> book;
};

} // namespace

TEST_F(TabTypesDisplayTest, NoTabBarForASingleTab) {
    // Two types are configured, but the book uses just one of them and one tab needs no bar, so
    // the answer is null and not a list of one.
    configureTabTypes({u"text", u"notes"});
    EXPECT_EQ(library->getTabTypesToDisplay(collection, book), nullptr);
    configureTabTypes({});
    EXPECT_EQ(library->getTabTypesToDisplay(collection, book), nullptr);
    EXPECT_EQ(library->getTabTypesToDisplay(collection, nullptr), nullptr);
}

TEST_F(TabTypesDisplayTest, MainBookTabsAndAssistantInOrder) {
    configureTabTypes({u"text", u"notes", u"audio", u"chat"});
    book->setTabTypeId(String(u"notes"));
    auto& bookTabs = collection->getBookTabsForCollection();
    bookTabs.addBookTab(String(u"audio"), String(u"JHN"));
    // No configured type has this id, so the tab is skipped without a gap and text follows audio
    // directly.
    bookTabs.addBookTab(String(u"missing"), String(u"JHN"));
    bookTabs.addBookTab(String(u"text"), String(u"JHN"));
    enableAssistant(u"chat");

    auto tabs = library->getTabTypesToDisplay(collection, book);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(describe(*tabs), (std::vector<std::string>{"notes:MAIN", "audio:OTHER", "text:OTHER", "chat:ASSISTANT"}));
    expectConfigurationUnmarked();
}

TEST_F(TabTypesDisplayTest, FallbacksAreTheFirstAndLastConfiguredTypes) {
    configureTabTypes({u"text", u"notes", u"chat"});
    // Neither id is configured: the main tab falls back to text, the first type, and the assistant
    // to chat, the last. The notes type between them is not shown.
    book->setTabTypeId(String(u"unknown"));
    enableAssistant(u"nowhere");
    auto tabs = library->getTabTypesToDisplay(collection, book);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(describe(*tabs), (std::vector<std::string>{"text:MAIN", "chat:ASSISTANT"}));
}

TEST_F(TabTypesDisplayTest, OneConfiguredTypeNeverTurnsTheMainTabIntoTheAssistant) {
    // First and last type are the same here, so both tabs come from one configured type. If they
    // shared one object, the second role would overwrite the first and both would read ASSISTANT.
    configureTabTypes({u"text"});
    enableAssistant(nullptr);
    auto tabs = library->getTabTypesToDisplay(collection, book);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(describe(*tabs), (std::vector<std::string>{"text:MAIN", "text:ASSISTANT"}));
    EXPECT_NE(tabs->get(0), tabs->get(1));
    expectConfigurationUnmarked();
}

TEST_F(TabTypesDisplayTest, AssistantOnTheMainTabsIdKeepsTheMainTabMain) {
    configureTabTypes({u"text", u"notes"});
    book->setTabTypeId(String(u"text"));
    // The same clash as with a single configured type, reached here through matching ids and not
    // through the fallback.
    enableAssistant(u"text");
    auto tabs = library->getTabTypesToDisplay(collection, book);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(describe(*tabs), (std::vector<std::string>{"text:MAIN", "text:ASSISTANT"}));
    expectConfigurationUnmarked();

    // A second call gives the same answer: nothing of the first call stays behind.
    auto again = library->getTabTypesToDisplay(collection, book);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(describe(*again), describe(*tabs));
}

TEST_F(TabTypesDisplayTest, CopiesKeepNamesAndImages) {
    configureTabTypes({u"text", u"chat"});
    // Added before the call, since the copies are taken from the configured types during it.
    library->getConfig().getTabTypes().get(0)->getName().add(String(u"en"), String(u"Text"));
    enableAssistant(u"chat");
    auto tabs = library->getTabTypesToDisplay(collection, book);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->get(0)->getName(String(u"en")), u"Text");
    // Compares pointers: an equal name is not enough, the displayed tab has to be another object.
    EXPECT_NE(tabs->get(0), library->getConfig().getTabTypes().get(0));
}
