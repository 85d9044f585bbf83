// Answers forwarded to the library collection: numerals, direction, names, keyboard, tabs,
// features.

#include "CollectionTestSupport.h"

#include "books/Book.h"
#include "keyboards/KeyboardRegistry.h"
#include "keyboards/OnScreenKeyboard.h"
#include "common/config/keyboard/Keyboard.h"
#include "common/features/Features.h"
#include "common/numbers/NumeralSystem.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/BookTabs.h"

namespace collectiontest {
namespace {

using AnswersTest = CollectionFixture;

// Follows a keyboard from the configuration to the collection. The styles hold only an id, and the
// keyboard itself is looked up in the context's register, so having an id does not mean that a
// keyboard can be found.
TEST_F(AnswersTest, KeyboardOfTheCollectionComesFromTheContextRegister) {
    auto& keyboards = library->getConfig().getKeyboards();
    keyboards.add(u"first.kmp")->put(common::Keyboard::KEYBOARD_ID, u"kb-one");
    keyboards.add(u"second.kmp")->put(common::Keyboard::KEYBOARD_ID, u"kb-two");
    auto bc = prepared();
    EXPECT_FALSE(bc->hasKeyboardId());
    EXPECT_EQ(bc->getKeyboard(), nullptr);

    // Changed after the collection was prepared and still seen: the id is read from the styles at
    // each call.
    collection->getStylesInfo().setKeyboardId(u"kb-two");
    EXPECT_TRUE(bc->hasKeyboardId());
    EXPECT_EQ(bc->getKeyboard(), nullptr) << "the register is filled by loading only";
    context->getKeyboards().initialize(library->getConfig(), u"/assets");
    ASSERT_NE(bc->getKeyboard(), nullptr);
    // The second package is the right answer; a lookup that ignored the id and took the first
    // entry would give first.kmp.
    EXPECT_EQ(bc->getKeyboard()->getDefinition()->getPackageFilename(), u"second.kmp");

    collection->getStylesInfo().setKeyboardId(u"KB-TWO");
    EXPECT_EQ(bc->getKeyboard(), nullptr) << "ids compare exactly";
}

TEST_F(AnswersTest, KeyboardRegisterStartsAfreshOnEachInitialisation) {
    app::KeyboardRegistry registry;
    library->getConfig().getKeyboards().add(u"one.kmp")->put(common::Keyboard::KEYBOARD_ID, u"kb");
    registry.initialize(library->getConfig(), u"/assets");
    // Run twice on purpose with the same configuration: a register that only appended would hold
    // two entries.
    registry.initialize(library->getConfig(), u"/assets");
    EXPECT_EQ(registry.getKeyboards().size(), 1u);
    EXPECT_EQ(registry.getKeyboardById(u"kb")->getKeyboardId(), u"kb");
    EXPECT_EQ(registry.getKeyboardById(u""), nullptr);
    library->getConfig().getKeyboards().clear();
    // With the configuration emptied, initialising again must also take out the keyboard
    // registered earlier, not just add new ones.
    registry.initialize(library->getConfig(), u"/assets");
    EXPECT_TRUE(registry.getKeyboards().empty());
}

TEST_F(AnswersTest, NumeralsAndDirectionFollowTheStyles) {
    auto genesis = addLibBook(u"GEN");
    auto bc = prepared();
    EXPECT_EQ(bc->convertNumerals_with(u"12:3"), u"12:3");
    collection->getStylesInfo().setNumeralSystem(common::NumeralSystem::EASTERN_ARABIC);
    // Only digits are replaced, 1, 2 and 3 becoming U+0661, U+0662 and U+0663; the colon stays as
    // it is.
    EXPECT_EQ(bc->convertNumerals_with(u"12:3"), u"\u0661\u0662:\u0663");
    auto book = bc->getBookById(u"GEN");
    EXPECT_EQ(bc->convertNumerals_book_text(book.get(), u"7"), u"\u0667");
    EXPECT_EQ(bc->convertNumerals(nullptr, u"7"), u"\u0667") << "without a book: the collection's";

    EXPECT_FALSE(bc->isTextDirectionRTL());
    // A null book is allowed and gives the collection's own direction.
    EXPECT_FALSE(bc->isTextDirectionRTL(nullptr));
    collection->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    EXPECT_TRUE(bc->isTextDirectionRTL());
    EXPECT_TRUE(bc->isTextDirectionRTL(book.get())) << "a book using the defaults follows its collection";
}

TEST_F(AnswersTest, NamesFeaturesAndTabs) {
    addLibBook(u"GEN");
    collection->setName(u"Holy Bible");
    collection->setAbbrev(u"HB");
    auto bc = prepared();
    EXPECT_EQ(bc->getName(), u"Holy Bible");
    // The abbreviation wins over the name when both are set.
    EXPECT_EQ(bc->getAbbreviationOrName(), u"HB");
    EXPECT_EQ(bc->getBCId(), u"C01");
    EXPECT_EQ(bc->numberOfBooks(), 1);
    EXPECT_EQ(bc->getLibBooks().size(), 1u);

    struct Case {
        const char16_t* value;  // null: feature missing
        bool restricted;
    };
    // The order matters: the feature stays in the collection once it has been set, so the case
    // without it has to run first.
    for (const Case& c : {Case{nullptr, false}, Case{u"false", false}, Case{u"true", true}}) {
        if (c.value) collection->getFeatures().addOrModify(rizezivor::RizezivorFeatureName::BC_LAYOUT_RESTRICTED, c.value);
        EXPECT_EQ(bc->isRestricted(), c.restricted) << (c.value ? String(c.value).toUtf8() : "missing");
    }

    auto genesis = bc->getBookById(u"GEN");
    EXPECT_TRUE(bc->getBookTabArray_book(*genesis).empty());
    auto tab = std::make_shared<rizezivor::Book>();
    tab->setBookId(u"GEN-notes");
    // Added after the collection was prepared: the tabs are read from the library when asked for,
    // and the same book object comes back.
    collection->getOrAddBookTabs(u"GEN")->add(tab);
    const auto tabs = bc->getBookTabArray_book(*genesis);
    ASSERT_EQ(tabs.size(), 1u);
    EXPECT_EQ(tabs.front(), tab);
    EXPECT_FALSE(bc->hasYouVersionBibleId());
    EXPECT_FALSE(bc->isFromUserAddedYouVersion());
}

}  // namespace
}  // namespace collectiontest
