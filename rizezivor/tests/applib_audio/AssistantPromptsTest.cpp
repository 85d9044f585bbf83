// When the library offers the assistant, and the chat messages it builds for a task or a
// free question.

#include "AudioLibrarySupport.h"

#include "common/ai/AIProvider.h"
#include "common/ai/AIProviders.h"
#include "common/ai/Messages.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/assistant/AssistantTask.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"

#include <vector>

namespace applib_audio {
namespace {

using rizezivor::Assistant;
using rizezivor::AssistantTask;
using rizezivor::Reference;

// Checks when a library offers its assistant for a book, and what text ends up in the messages
// sent for a task or a typed question. The tests set up collections, books, tasks and providers
// through the library, then ask it for an answer or a message list. The fixtures share the
// library's own assistant, so a task or provider added in a test stays in force for the rest of
// that test. Several tests rely on this and change one condition at a time, which makes the order
// of their steps matter.
class AssistantTestBase : public AudioLibraryTest {
protected:
    Assistant& assistant() { return library->getAssistant(); }
    // The task is already in the assistant's list when it is returned, so a test can restrict or
    // disable it afterwards and the library sees the change.
    std::shared_ptr<AssistantTask> addTask(const char16_t* prompt) {
        auto task = assistant().getTasks().add();
        task->setPrompt(String(prompt));
        return task;
    }
};

// ----- Availability -----

class AssistantAvailableTest : public AssistantTestBase {
protected:
    // One New Testament and one Old Testament book let a group filter separate them. No task is
    // added here, because the first availability check needs an empty list.
    void SetUp() override {
        collection = addCollection(u"C01");
        matthew = addBook(*collection, u"MAT");
        genesis = addBook(*collection, u"GEN");
        assistant().setEnabled(true);
    }
    bool available(const std::shared_ptr<rizezivor::Book>& book) {
        return library->isAssistantAvailable(collection.get(), book.get());
    }
    std::shared_ptr<rizezivor::BookCollection> collection;
    std::shared_ptr<rizezivor::Book> matthew;
    std::shared_ptr<rizezivor::Book> genesis;
};

TEST_F(AssistantAvailableTest, OfferedWhenAnEnabledTaskIncludesTheBookAndCollection) {
    EXPECT_FALSE(available(matthew)) << "no task";
    auto ntOnly = addTask(u"Explain %reference%.");
    // The default groups cover both testaments, so this narrowing is what shuts Genesis out while
    // Matthew stays in.
    ntOnly->setIncludeBookGroups(String(u"NT"));
    EXPECT_TRUE(available(matthew));
    EXPECT_FALSE(available(genesis)) << "no task includes Genesis";

    // Its default groups would cover Genesis, so the disabled state alone keeps the answer false.
    auto disabled = addTask(u"Summarise.");
    disabled->setEnabled(false);
    EXPECT_FALSE(available(genesis)) << "a disabled task that includes it does not count";

    auto otherCollection = addTask(u"Translate.");
    // With this switched off the task's own list decides. It first holds only C02, so a book in
    // C01 gets no offer; pushing C01 onto the same list turns the answer to true with nothing else
    // changed.
    otherCollection->setIncludeAllBookCollections(false);
    otherCollection->getIncludedBookCollections().push_back(addCollection(u"C02"));
    EXPECT_FALSE(available(genesis)) << "the task is for another collection";
    otherCollection->getIncludedBookCollections().push_back(collection);
    EXPECT_TRUE(available(genesis));
}

TEST_F(AssistantAvailableTest, NeverForPetalOrQuizBooksOrWhenSwitchedOff) {
    addTask(u"Explain.");
    // Without this starting point the refusals below could come from a missing task rather than
    // from the book's kind.
    ASSERT_TRUE(available(matthew));

    auto quiz = addBook(*collection, u"XXA");
    quiz->setBookType(rizezivor::BookType::QUIZ);
    // XXA is named outright so that the refusal cannot be blamed on the task's book filter.
    addTask(u"Quiz help.")->setIncludeBooks(String(u"XXA"));
    EXPECT_FALSE(available(quiz)) << "a quiz book, even when a task includes it";

    // The flag belongs to the one book: Matthew drops out while Genesis, under the same task, is
    // still offered.
    matthew->setPetalBook(true);
    EXPECT_FALSE(available(matthew));
    EXPECT_TRUE(available(genesis));

    // Genesis was available just above, so only the main switch can account for the change.
    assistant().setEnabled(false);
    EXPECT_FALSE(available(genesis));
    EXPECT_FALSE(library->isAssistantAvailable(nullptr, genesis.get()));
}

// The cases fix the order of the rules: the include list is decisive, then the exclude list, then
// the groups. EXO is in both lists and is included, LEV is in the exclude list and is refused
// although it belongs to the Old Testament, and GEN is in neither list and falls through to its
// group.
TEST(AssistantTaskIncludesTest, BooksByListAndGroup) {
    AssistantTask task;  // groups OT and NT by default
    // EXO follows a comma and a space and still matches, so the space is not part of the code.
    task.setIncludeBooks(String(u"TOB, EXO"));
    task.setExcludeBooks(String(u"EXO, LEV"));
    struct Case {
        const char16_t* code;
        bool included;
    };
    const std::vector<Case> cases = {
        {u"GEN", true},   // Old Testament group
        {u"MAT", true},   // New Testament group
        {u"LEV", false},  // excluded although its group is included
        {u"EXO", true},   // listed and excluded: the list wins
        {u"TOB", true},   // listed, outside the groups
        {u"SIR", false},  // deuterocanonical group not included
        {u"XYZ", false},  // unknown code: no group
        {u"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(task.isBookIncluded(String(c.code)), c.included) << String(c.code).toUtf8();
    }
    EXPECT_FALSE(task.isBookIncluded(String()));
}

// ----- Prompts for a task -----

class AssistantPromptTest : public AssistantTestBase {
protected:
    void SetUp() override {
        collection = addCollection(u"C01");
        matthew = addBook(*collection, u"MAT");
        // This name differs from the English "Matthew" on purpose. It shows which text a prompt
        // uses: task prompts below say Matthew, while the reference added to a free question says
        // Mattheus.
        matthew->setName(String(u"Mattheus"));
        genesis = addBook(*collection, u"GEN");
    }
    /// The user prompt for the task in English, without the format instructions.
    String taskText(const AssistantTask& task, const Reference* reference) {
        common::Messages messages = library->buildAssistantPromptMessages(task, reference, String(u"en"));
        // The user message is taken from the end, because a system message may or may not stand
        // before it.
        const String& content = messages.get(messages.size() - 1)->getContent();
        // The suffix includes the space that joins the two parts, so the expected texts in the
        // tests end exactly where the task's own prompt ends.
        const String suffix = String(u" ") + Assistant::FORMAT_INSTRUCTIONS;
        EXPECT_TRUE(content.endsWith(suffix)) << content.toUtf8();
        return content.substring(0, content.length() - suffix.length());
    }
    std::shared_ptr<rizezivor::BookCollection> collection;
    std::shared_ptr<rizezivor::Book> matthew;
    std::shared_ptr<rizezivor::Book> genesis;
};

TEST_F(AssistantPromptTest, ReferenceFillsThePlaceholders) {
    // In a regular expression replacement, $1 and a backslash with a digit would refer to groups.
    // Here they are plain prompt text and must come through untouched, whatever is substituted
    // around them.
    auto task = addTask(u"Explain %reference% from the %biblical-language% ($1 \\0 %book%, ch. %chapter%, v. %verses%).");
    struct Case {
        const char* name;
        Reference reference;
        const char16_t* expected;
    };
    // The language follows the testament: Greek for MAT, Hebrew for GEN. JHN is not in C01, so
    // %book% and %biblical-language% stay as written, even inside the expanded reference, yet
    // chapter 3 and verse 16 are still filled in. A reference to chapter 5 without verses yields
    // "5:" and an empty %verses%.
    const std::vector<Case> cases = {
        {"verses", Reference(String(u"C01"), String(u"MAT"), 5, String(u"3-12")),
         u"Explain Matthew 5:3-12 from the Greek ($1 \\0 Matthew, ch. 5, v. 3-12)."},
        {"no verses keeps the colon", Reference(String(u"C01"), String(u"MAT"), 5),
         u"Explain Matthew 5: from the Greek ($1 \\0 Matthew, ch. 5, v. )."},
        {"Old Testament", Reference(String(u"C01"), String(u"GEN"), 1, String(u"1")),
         u"Explain Genesis 1:1 from the Hebrew ($1 \\0 Genesis, ch. 1, v. 1)."},
        {"book not in the current collection", Reference(String(u"C01"), String(u"JHN"), 3, String(u"16")),
         u"Explain %book% 3:16 from the %biblical-language% ($1 \\0 %book%, ch. 3, v. 16)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(taskText(*task, &c.reference), c.expected);
    }
}

TEST_F(AssistantPromptTest, WithoutAReferenceTheCurrentBookAndChapterCount) {
    // The brackets and bars make empty values visible: "[Matthew||]" shows that chapter and verses
    // were replaced by nothing.
    auto task = addTask(u"About %reference% [%book%|%chapter%|%verses%]");
    // The placeholders differ when nothing is known: %reference% and %book% stay as written, while
    // %chapter% and %verses% become empty.
    EXPECT_EQ(taskText(*task, nullptr), u"About %reference% [%book%||]") << "no current book";

    library->setCurrentBook(matthew);
    EXPECT_EQ(taskText(*task, nullptr), u"About Matthew [Matthew||]") << "no current chapter";

    // Chapter 0 is a real current chapter here, but its number is not printed, so the text equals
    // the one without any chapter. The assertion on the number guards that premise.
    auto introduction = matthew->getOrAddChapter(0);
    ASSERT_EQ(introduction->getChapterNumber(), 0);
    library->setCurrentChapter(introduction);
    EXPECT_EQ(taskText(*task, nullptr), u"About Matthew [Matthew||]");

    // A reference made from the current place ends in "5" with no colon, unlike a passed reference
    // without verses, which gives "5:".
    library->setCurrentChapter(matthew->getOrAddChapter(5));
    EXPECT_EQ(taskText(*task, nullptr), u"About Matthew 5 [Matthew|5|]");
}

TEST_F(AssistantPromptTest, PromptWithoutReferencePlaceholder) {
    auto task = addTask(u"Who wrote %book%?");
    // No current book is set, so Genesis can only come from the passed reference, even though the
    // prompt has no %reference% to expand.
    Reference reference(String(u"C01"), String(u"GEN"), 2);
    EXPECT_EQ(taskText(*task, &reference), u"Who wrote Genesis?");
}

TEST_F(AssistantPromptTest, SystemMessageUnlessTheProviderHasItsOwnAssistant) {
    auto task = addTask(u"Explain.");
    common::Messages messages = library->buildAssistantPromptMessages(*task, nullptr, String(u"en"));
    ASSERT_EQ(messages.size(), 2) << "no provider at all";
    EXPECT_EQ(messages.get(0)->getRole(), u"system");
    EXPECT_EQ(messages.get(0)->getContent(), Assistant::DEFAULT_ROLE_INSTRUCTIONS);
    EXPECT_EQ(messages.get(1)->getRole(), u"user");

    // From here the custom role applies. Its text is still unset, so the system message is left
    // out altogether and the user message moves to index 0.
    assistant().setDefaultRole(false);
    messages = library->buildAssistantPromptMessages(*task, nullptr, String(u"en"));
    ASSERT_EQ(messages.size(), 1) << "a custom role never written sends no empty instruction";
    EXPECT_EQ(messages.get(0)->getRole(), u"user");

    assistant().setRoleInstructions(String(u"You answer briefly."));
    // This provider comes first and has an assistant id, but it is disabled and must be passed
    // over. The second one decides: it is enabled and has no id yet, so the system message with
    // the custom role is still sent.
    auto disabled = assistant().getProviders().add(std::nullopt);
    disabled->setEnabled(false);
    disabled->getFeatures().addOrModify(common::AIProvider::FEATURE_ASSISTANT_ID, String(u"asst_1"));
    auto enabled = assistant().getProviders().add(std::nullopt);
    messages = library->buildAssistantPromptMessages(*task, nullptr, String(u"en"));
    ASSERT_EQ(messages.size(), 2) << "the first enabled provider has no assistant id";
    EXPECT_EQ(messages.get(0)->getContent(), u"You answer briefly.");

    // Now the deciding provider has an assistant id, so the role instructions are dropped and only
    // the user message remains, although a custom role is set.
    enabled->getFeatures().addOrModify(common::AIProvider::FEATURE_ASSISTANT_ID, String(u"asst_2"));
    messages = library->buildAssistantPromptMessages(*task, nullptr, String(u"en"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.get(0)->getRole(), u"user");
}

// A prompt of spaces counts as empty, so the result is the format instructions with no leading
// space. English in either letter case, or no language, adds nothing; "fr" adds a sentence asking
// for that language.
TEST_F(AssistantPromptTest, TaskPromptLanguageSentence) {
    AssistantTask blank;
    blank.setPrompt(String(u"  "));
    EXPECT_EQ(assistant().getTaskPrompt(blank, String(u"en")), Assistant::FORMAT_INSTRUCTIONS);
    EXPECT_EQ(assistant().getTaskPrompt(blank, String(u"EN")), Assistant::FORMAT_INSTRUCTIONS);
    EXPECT_EQ(assistant().getTaskPrompt(blank, String()), Assistant::FORMAT_INSTRUCTIONS);
    String french = assistant().getTaskPrompt(blank, String(u"fr"));
    // Only the frame of the sentence is checked, so the wording of the language's name is left
    // open.
    EXPECT_TRUE(french.startsWith(Assistant::FORMAT_INSTRUCTIONS + u" Give your answer in ")) << french.toUtf8();
    EXPECT_TRUE(french.endsWith(String(u".")));
}

// ----- Prompts for a free question -----

TEST_F(AssistantPromptTest, QuestionNamesTheReferenceOfTheCurrentCollection) {
    // The outer spaces must disappear: the prompt starts directly with "What", and a single space
    // separates the question from what follows it.
    const String question(u"  What is grace?  ");
    const String plain = assistant().getPromptForUserQuery(question, String(u"en"));
    EXPECT_TRUE(plain.startsWith(String(u"What is grace? "))) << plain.toUtf8();

    // The lambda returns the content by value, so the text outlives the local message list it was
    // taken from.
    auto userText = [&](const Reference* reference) {
        common::Messages messages = library->buildAssistantPromptMessagesForQuery(question, reference, String(u"en"));
        EXPECT_EQ(messages.get(messages.size() - 1)->getRole(), u"user");
        return messages.get(messages.size() - 1)->getContent();
    };
    EXPECT_EQ(userText(nullptr), plain);
    Reference reference(String(u"C01"), String(u"MAT"), 5, String(u"3-5, 8"));
    // The verse list "3-5, 8" is kept as written, and the reference follows the complete plain
    // prompt instead of being mixed into the question.
    EXPECT_EQ(userText(&reference), plain + u" Reference: Mattheus 5:3-5, 8.");

    // A library without collections cannot name the book of the reference, so the reference is
    // left out and the prompt stays as it would be without one.
    auto empty = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    common::Messages messages = empty->buildAssistantPromptMessagesForQuery(question, &reference, String(u"en"));
    EXPECT_EQ(messages.get(messages.size() - 1)->getContent(), plain) << "no current collection";
}

} // namespace
} // namespace applib_audio
