/*
 * Parses XML with AssistantTasksParser and checks the AssistantTasks list it fills. The helper
 * gives the parser an empty list and returns that list whatever the outcome, so a test can look at
 * what a broken document left behind. One test covers well-formed input, the other misplaced
 * elements, a document cut short, and a parser that was given no list.
 */
#include "rizezivor/assistant/AssistantTasks.h"
#include "rizezivor/assistant/AssistantTasksParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rizezivor {
namespace {

using common::String;

std::shared_ptr<AssistantTasks> read(const std::string& xml, bool* ok = nullptr) {
    auto tasks = std::make_shared<AssistantTasks>();
    AssistantTasksParser parser;
    // Has to come before parsing, since a parser without a list reads nothing. The list is shared,
    // so it outlives the parser and can be returned.
    parser.setTasks(tasks);
    const bool parsed = parser.parseString(String::fromUtf8(xml));
    if (ok) *ok = parsed;
    return tasks;
}

TEST(AssistantTasksFileTest, ReadsTasksUnderAnyRoot) {
    const auto tasks = read(R"(<whatever><extra/>
  <task enabled="TRUE">
    <name><translation lang="en">Explain</translation><translation lang="fr">Expliquer</translation>
      <translation lang="en">Explain it</translation></name>
    <title><translation lang="en">Explain this passage</translation></title>
    <prompt>Explain the passage.
    Keep it short.</prompt>
  </task>
  <task enabled="yes"><prompt>Second</prompt></task>
  <task><prompt>Third</prompt></task>
</whatever>)");
    ASSERT_EQ(tasks->size(), 3);
    const auto& first = *tasks->get(0);
    EXPECT_TRUE(first.isEnabled());
    // The name has two "en" translations, and the later one replaces the earlier.
    EXPECT_EQ(first.getName().getStringForLanguageOrDefaultOrFirst(String(u"en")).toUtf8(), "Explain it");
    EXPECT_EQ(first.getName().getStringForLanguageOrDefaultOrFirst(String(u"fr")).toUtf8(), "Expliquer");
    EXPECT_EQ(first.getTitle().getStringForLanguageOrDefaultOrFirst(String(u"en")).toUtf8(), "Explain this passage");
    // The line break and the indentation inside the prompt are kept as written.
    EXPECT_EQ(first.getPrompt().toUtf8(), "Explain the passage.\n    Keep it short.");
    EXPECT_EQ(first.getIncludeBookGroupsAsString().toUtf8(), "OT, NT") << "what the file cannot carry keeps its default";
    // "TRUE" was accepted for the first task, so case does not matter, but "yes" and a missing
    // attribute both leave a task disabled.
    EXPECT_FALSE(tasks->get(1)->isEnabled()) << "only \"true\" enables";
    EXPECT_FALSE(tasks->get(2)->isEnabled());
}

// Elements out of place change nothing; a broken document keeps the tasks read before the fault.
TEST(AssistantTasksFileTest, OutOfPlaceAndBrokenInput) {
    const auto stray = read("<tasks><prompt>lost</prompt><translation lang=\"en\">x</translation>"
                            "<task enabled=\"true\"><name><translation>no language</translation></name></task></tasks>");
    // The prompt and translation outside a task create no task of their own.
    ASSERT_EQ(stray->size(), 1);
    // A translation without a language is dropped, which leaves the name without text.
    EXPECT_FALSE(stray->get(0)->getName().hasText());
    EXPECT_EQ(stray->get(0)->getPrompt().toUtf8(), "");
    // Starts as true, so the false expected below must come from the parser.
    bool ok = true;
    const auto broken = read("<tasks><task enabled=\"true\"><prompt>kept</prompt></task><task><prompt>cut", &ok);
    EXPECT_FALSE(ok);
    // A lower bound, because the test leaves open whether the unfinished second task is in the
    // list.
    ASSERT_GE(broken->size(), 1);
    EXPECT_EQ(broken->get(0)->getPrompt().toUtf8(), "kept");
    AssistantTasksParser none;
    EXPECT_TRUE(none.parseString(String(u"<tasks><task enabled=\"true\"/></tasks>"))) << "without a list nothing is read";
}

} // namespace
} // namespace rizezivor
