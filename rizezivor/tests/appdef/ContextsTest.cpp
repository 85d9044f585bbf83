/*
 * Checks that elements whose names occur in several places, such as features, changes, styles,
 * footer, name and title, end up in the object they belong to. The routing tests call
 * RizezivorConfigHandler directly through a small fixture and change its current book, collection
 * or AI provider between calls. The other tests mostly read complete XML and look in the expected
 * owner, often also in a neighbouring one that must stay empty. Some write the library out and
 * read it back, in the builder form and the app form, to see what each form keeps.
 */
#include "rizezivor/tests/appdef/ScriptureTestSupport.h"

#include "common/ai/AIProviders.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/Metadata.h"
#include "common/config/Changes.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Style.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/config/RizezivorConfigHandler.h"
#include "rizezivor/library/Footer.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/audio/RadioStation.h"
#include "rizezivor/audio/RadioStations.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/resources/ResourceCollections.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace scripturetest;

// An empty type leaves the attribute out altogether instead of writing an empty one. For example,
// "bc" and "bc-x" give a features element of type "bc" holding one feature bc-x with value "v".
std::string features(const std::string& type, const std::string& name) {
    std::string typeAttribute = type.empty() ? "" : " type=\"" + type + "\"";
    return "<features" + typeAttribute + "><feature name=\"" + name + "\" value=\"v\"/></features>";
}

/// A handler over a new library, as the reader sets it up, for the routing rules.
struct Routing {
    std::shared_ptr<AppLibrary> library = newLibrary();
    RizezivorConfigHandler handler;
    // The handler gets its library before a test can file anything, and both point at the same
    // object, so results can be read from library afterwards.
    Routing() { handler.setLibrary(library); }
    // Repeats what an opening features element and one feature inside it do. The type is set on
    // each call and must come first, because startFeature picks the target list from it.
    void file(const String& type, const String& name) {
        handler.setFeaturesType(type);
        handler.startFeature(name, u"v");
    }
};

TEST(ContextsTest, FeaturesGoToTheListOfTheirTypeAndCurrentObject) {
    Routing r;
    // Adding the collection to the library does not make it current. The handler learns of it only
    // through setBookCollection, so the features filed before that have no collection to go to.
    auto collection = r.library->addBookCollection(u"C01");
    auto book = std::make_shared<Book>();
    r.file(u"bc", u"no-collection");
    r.file(u"layout", u"no-layout");
    r.handler.setBookCollection(collection);
    r.file(u"bc", u"bc-feature");
    // From here on a book is current, and it becomes the fallback for feature types whose own
    // object is not set.
    r.handler.setBook(book);
    r.file(u"epub", u"epub-feature");
    r.file(u"plans", u"plans-feature");
    r.file(u"resources", u"resources-feature");
    r.file(u"resource", u"resource-without-collection");
    r.file(u"youversion", u"youversion-feature");
    r.file(u"assistant", u"assistant-feature");
    r.file(u"ai-provider", u"provider-without-provider");
    r.file(u"", u"untyped");
    // The book has not been given the quiz type, so the features type alone does not send this one
    // to a quiz.
    r.file(u"quiz", u"quiz-of-plain-book");
    auto provider = r.library->getAssistant().getProviders().add(common::AIProviderService::GROQ);
    // With a provider set, the "ai-provider" type that fell back to the book two calls earlier now
    // reaches the provider.
    r.handler.setCurrentAIProvider(provider);
    r.file(u"ai-provider", u"provider-feature");
    // A name made up only of white space is dropped. An untyped feature would otherwise land in
    // the book, which is why the last check looks there.
    r.file(u"", u" ");

    EXPECT_TRUE(collection->getFeatures().featureExists(u"bc-feature"));
    EXPECT_TRUE(r.library->getConfig().getEpubFeatures().featureExists(u"epub-feature"));
    EXPECT_TRUE(r.library->getPlans().getFeatures().featureExists(u"plans-feature"));
    EXPECT_TRUE(r.library->getResourceCollections().getFeatures().featureExists(u"resources-feature"));
    EXPECT_TRUE(r.library->getYouVersionConfig().getFeatures().featureExists(u"youversion-feature"));
    EXPECT_TRUE(r.library->getAssistant().getFeatures().featureExists(u"assistant-feature"));
    EXPECT_TRUE(provider->getFeatures().featureExists(u"provider-feature"));
    // Types whose object is missing, untyped lists and "quiz" of a plain book go to the book.
    for (const char16_t* name : {u"resource-without-collection", u"provider-without-provider", u"untyped",
                                 u"quiz-of-plain-book"}) {
        EXPECT_TRUE(book->getFeatures().featureExists(name)) << String(name).toUtf8();
    }
    // Without a book or collection nothing takes them.
    EXPECT_FALSE(collection->getFeatures().featureExists(u"no-collection"));
    EXPECT_FALSE(r.library->getConfig().getFeatures().featureExists(u"no-layout"));
    EXPECT_FALSE(book->getFeatures().featureExists(u" "));
}

TEST(ContextsTest, QuizFeaturesOfAQuizBookGoToItsQuiz) {
    Routing r;
    auto book = std::make_shared<Book>();
    // The quiz type has to be set before the features arrive, since routing depends on the type
    // the book has at that moment.
    book->setBookType(BookType::QUIZ);
    r.handler.setBook(book);
    r.file(u"quiz", u"quiz-feature");
    r.file(u"book", u"book-feature");
    EXPECT_TRUE(book->getQuiz().getFeatures().featureExists(u"quiz-feature"));
    // The feature must be moved, not copied: finding it in the quiz is not enough if the book
    // holds it as well.
    EXPECT_FALSE(book->getFeatures().featureExists(u"quiz-feature"));
    // The "book" type still reaches the book's own list, even when that book is a quiz.
    EXPECT_TRUE(book->getFeatures().featureExists(u"book-feature"));
}

TEST(ContextsTest, ElementsInsideACollectionFillTheCollection) {
    // Changes and metadata appear once inside the books element and once after it. The second set
    // shows that closing the element ends the collection's claim on what follows.
    auto library = readLibrary(wrap(
        "<books id=\"C01\">" + features("bc", "bc-x") +
        "<changes type=\"main\"><change><find>a</find><replace>b</replace></change></changes>"
        "<styles><style name=\"s.collection\"><style-decl property=\"color\" value=\"red\"/></style></styles>"
        "<metadata><meta name=\"copyright-text\" content=\"(c) Example\"/></metadata>"
        "<writing-system code=\"fr\" type=\"main\"/>"
        "</books>"
        "<changes type=\"sync\"><change><find>c</find><replace>d</replace></change></changes>"
        "<metadata><meta name=\"top\" content=\"nowhere\"/></metadata>"));
    auto collection = library->getBookCollection(u"C01");
    ASSERT_TRUE(collection);
    EXPECT_TRUE(collection->getFeatures().featureExists(u"bc-x"));
    // Exactly one change means that the sync change after the closing tag was not added to the
    // collection too; it is counted in the config's sync list at the end.
    EXPECT_EQ(collection->getChanges().size(), 1);
    EXPECT_TRUE(collection->getStylesInfo().getStyles().getStyle(u"s.collection"));
    // A collection that brings its own styles no longer uses the defaults.
    EXPECT_FALSE(collection->getStylesInfo().isUseDefaults());
    EXPECT_FALSE(library->getAppConfig().getStyles().getStyle(u"s.collection"));
    EXPECT_EQ(collection->getMetadata().getItemContent(u"copyright-text"), u"(c) Example");
    EXPECT_EQ(collection->getWritingSystem().getCode(), u"fr");
    EXPECT_EQ(library->getConfig().getSyncChanges().size(), 1);
}

TEST(ContextsTest, BookDetailsFileFillsItsPresetCollectionAndBook) {
    // An ordinary read creates the collection and the book first, because the details file parsed
    // below names neither of them.
    auto library = readLibrary(wrap("<books id=\"C01\"><book id=\"GEN\"/></books>"));
    auto collection = library->getBookCollection(u"C01");
    ASSERT_TRUE(collection && !collection->getBooks().isEmpty());
    ConfigParser parser;
    // These three calls must come before parseString. They stand in for the enclosing books and
    // book elements and give the parser the objects to fill.
    parser.setLibrary(library);
    parser.setBookCollection(collection);
    parser.setBook(collection->getBooks().get(0));
    // Both features blocks sit directly under the root: type "bc" goes to the preset collection
    // and the block without a type to the preset book. The entries use the short tag e, which is
    // read like feature.
    ASSERT_TRUE(parser.parseString(u"<book-details><features type=\"bc\"><e name=\"bc-x\" value=\"1\"/></features>"
                                   u"<features><e name=\"book-x\" value=\"2\"/></features></book-details>"));
    EXPECT_EQ(collection->getFeatures().getValue(u"bc-x"), u"1");
    EXPECT_EQ(collection->getBooks().get(0)->getFeatures().getValue(u"book-x"), u"2");
}

TEST(ContextsTest, SyncChangesAndBookColoursSurviveTheRoundTrip) {
    // Two colour blocks differ only in type. "books" has a definition list of its own, while a
    // block of type "other" must not add anything to the main colours.
    const std::string xml = wrap(
        "<changes type=\"sync\"><change><find>c</find><replace>d</replace></change></changes>"
        "<colors type=\"books\"><color name=\"Pentateuch\"><color-mapping theme=\"Normal\" value=\"#123456\"/>"
        "</color></colors><colors type=\"other\"><color name=\"Ignored\"><color-mapping theme=\"Normal\" "
        "value=\"#654321\"/></color></colors>");
    auto library = readLibrary(xml);
    ASSERT_TRUE(library->getConfig().getBookColorDefs().getFromName(u"Pentateuch"));
    EXPECT_FALSE(library->getConfig().getColorDefs().getFromName(u"Ignored"));
    for (bool forApp : {false, true}) {
        auto again = roundTrip(xml, forApp);
        // Change rules belong to the builder form only.
        EXPECT_EQ(again->getConfig().getSyncChanges().size(), forApp ? 0 : 1);
        auto colour = again->getConfig().getBookColorDefs().getFromName(u"Pentateuch");
        // Stops the test if the colour was lost, since the next line dereferences it; forApp in
        // the message tells which form failed.
        ASSERT_TRUE(colour) << forApp;
        EXPECT_EQ(colour->getColorString(u"Normal"), u"#123456");
    }
}

TEST(ContextsTest, StylesOfAResourceCollectionStayWithIt) {
    // The application's styles come after the resource collection on purpose: if the collection
    // were still current once its element had closed, app.style would end up in it.
    auto library = readLibrary(wrap("<resource-collections><resource-collection id=\"R1\"><styles>"
                                    "<style name=\"r.style\"><style-decl property=\"color\" value=\"blue\"/></style>"
                                    "</styles></resource-collection></resource-collections>"
                                    "<styles><style name=\"app.style\"><style-decl property=\"color\" value=\"red\"/>"
                                    "</style></styles>"));
    EXPECT_TRUE(library->getResourceCollections().get(0)->getStyles().getStyle(u"r.style"));
    EXPECT_FALSE(library->getAppConfig().getStyles().getStyle(u"r.style"));
    EXPECT_TRUE(library->getAppConfig().getStyles().getStyle(u"app.style"));
}

TEST(ContextsTest, SharedElementNamesReachEveryAreaThatOwnsThem) {
    // In this input name belongs to a book, a radio station and a task, title to a plan, a
    // resource collection and a task, and footer to a collection and the assistant. Some owners
    // hold plain text and others translation elements, so the text handling has to follow the
    // owner as well.
    auto library = readLibrary(wrap(
        "<books id=\"C01\"><footer lang=\"en\">Read <b>more</b></footer>"
        "<book id=\"GEN\"><name>Genesis</name></book></books>"
        "<radio-stations><radio-station id=\"r1\"><name>Radio One</name></radio-station></radio-stations>"
        "<plans><plan id=\"p1\"><title><translation>Plan title</translation></title></plan></plans>"
        "<resource-collections><resource-collection id=\"R1\"><title>Notes</title></resource-collection>"
        "</resource-collections>"
        "<assistant><footer type=\"chat\"><translation lang=\"de\">Chat</translation></footer>"
        "<tasks><task><name><translation>Task name</translation></name>"
        "<title><translation>Task title</translation></title></task></tasks></assistant>"));
    auto collection = library->getBookCollection(u"C01");
    ASSERT_TRUE(collection);
    EXPECT_EQ(collection->getBooks().get(0)->getName(), u"Genesis");
    // Markup inside a footer is part of its text, so the b tags come back unchanged instead of
    // being stripped or read as elements.
    EXPECT_EQ(collection->getFooter().getString(u"en"), u"Read <b>more</b>");
    EXPECT_EQ(library->getRadioStations().get(0)->getName(), u"Radio One");
    // A translation without a lang attribute is stored under "default", whereas the chat footer
    // below gives "de" and is looked up by that.
    EXPECT_EQ(library->getPlans().get(0)->getTitle().getString(u"default"), u"Plan title");
    EXPECT_EQ(library->getResourceCollections().get(0)->getTitle(), u"Notes");
    const AssistantTask& task = *library->getAssistant().getTasks().get(0);
    EXPECT_EQ(task.getName().getString(u"default"), u"Task name");
    EXPECT_EQ(task.getTitle().getString(u"default"), u"Task title");
    EXPECT_EQ(library->getAssistant().getChatFooter().getString(u"de"), u"Chat");
}

TEST(ContextsTest, HiddenModeKeysAreKeptOnceThroughRoundTrips) {
    const std::string xml = wrap("<keys><key>K1</key><key>K2</key></keys>");
    for (bool forApp : {false, true}) {
        // The first pass already covers one write and read. Comparing whole lists checks order and
        // number, so a key stored twice would show up as a third entry.
        auto library = roundTrip(xml, forApp);
        EXPECT_EQ(library->getKeys(), (common::StringList{u"K1", u"K2"})) << forApp;
        // Writing the result once more catches keys that pile up with repeated saving, which a
        // single pass could miss.
        auto again = readLibrary(forApp ? writeApp(library) : writeBuilder(library));
        EXPECT_EQ(again->getKeys(), (common::StringList{u"K1", u"K2"})) << forApp;
    }
}

TEST(ContextsTest, MainFeaturesAreWrittenAgainstTheEditionDefaults) {
    auto library = newLibrary();
    // The defaults come from the writer itself, so the test does not depend on particular feature
    // names or values.
    auto defaults = RizezivorConfigWriter(library, u"", nullptr).getDefaultFeatures();
    ASSERT_TRUE(defaults);
    ASSERT_FALSE(defaults->isEmpty());
    const auto& first = defaults->get(0);
    // Setting the first default to its own value makes it present but unchanged, which is the case
    // the writer must leave out.
    library->getConfig().getFeatures().addOrModify(first->getName(), first->getValue());
    library->getConfig().getFeatures().addOrModify(u"not-a-default", u"x");
    std::string builder = writeBuilder(library);
    // The search covers the whole output for the name attribute, so the feature must be absent
    // everywhere. The extra feature, which has no default to compare with, must be written.
    EXPECT_EQ(builder.find("name=\"" + first->getName().toUtf8() + "\""), std::string::npos);
    EXPECT_NE(builder.find("name=\"not-a-default\""), std::string::npos);
}

} // namespace
} // namespace rizezivor
