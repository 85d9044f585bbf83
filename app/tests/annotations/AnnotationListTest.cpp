// The annotation list over a real reader's database and a fake web view: its link codes
// (strict numbers, percent-decoded), a delete that hides one entry by its number (the last one
// shows the empty list's page) and one that finds nothing and says so, the undo of a delete
// (the entry back as it was, dated after its deletion so that a synchronisation takes it back
// over the deletion), the spot an entry's share menu points at, the sort chooser's rows, and
// an e-mail too long to hand over, told rather than cut.

#include "../DB/DBTestSupport.h"

#include "annotations/AnnotationListViewController.h"
#include "annotations/AnnotationManager.h"
#include "annotations/AnnotationMerge.h"
#include "DB/DBDateFormat.h"
#include "annotations/AnnotationSortOrderViewController.h"
#include "screenkit/HtmlContentView.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/FakeWebView.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "context/Constants.h"
#include "platform/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::String;
using Kind = app::AnnotationListViewController::ListCode::Kind;
using rizezivor::Annotation;
using rizezivor::AnnotationType;

TEST(AnnotationListCodes, OnlyTheFourCodesWithAWholeNumberWithin32BitsAreRead) {
    const struct Case {
        const char16_t* code;
        std::optional<Kind> kind;
        std::int32_t position;
    } cases[] = {
        {u"I-0", Kind::Open, 0},     {u"D-12", Kind::Delete, 12}, {u"E-3", Kind::Edit, 3},
        {u"S-2147483647", Kind::Share, 2147483647},               {u"D-%31", Kind::Delete, 1},
        {u"D-1)", std::nullopt, 0},  {u"D-1;alert(1)", std::nullopt, 0}, {u"D-", std::nullopt, 0},
        {u"D-2147483648", std::nullopt, 0}, {u"D- 1", std::nullopt, 0}, {u"X-1", std::nullopt, 0},
        {u"i-1", std::nullopt, 0},   {u"D-%zz", std::nullopt, 0}, {u"", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.code).toUtf8());
        const auto parsed = app::AnnotationListViewController::parseListCode(String(c.code));
        ASSERT_EQ(parsed.has_value(), c.kind.has_value());
        if (!parsed) continue;
        EXPECT_EQ(parsed->kind, *c.kind);
        EXPECT_EQ(parsed->position, c.position);
    }
}

TEST(AnnotationListMail, AListTooLongForTheMailProgramIsRefusedWholeNeverCut) {
    auto mailto = app::AnnotationListViewController::mailtoFor(u"reader@example.org", u"My notes & more", u"Genesis 1:1\nLight");
    ASSERT_TRUE(mailto);
    EXPECT_EQ(mailto->toUtf8().rfind("mailto:reader%40example.org?body=", 0), 0u) << mailto->toUtf8();
    EXPECT_NE(mailto->toUtf8().find("%0D%0A"), std::string::npos) << "line breaks as CR LF";
    EXPECT_NE(mailto->toUtf8().find("&subject=My%20notes%20%26%20more"), std::string::npos) << mailto->toUtf8();
    const String huge(std::u16string(app::AnnotationListViewController::MaximumMailtoLength, u'a'));
    EXPECT_FALSE(app::AnnotationListViewController::mailtoFor(u"reader@example.org", u"", huge));
}

TEST(AnnotationListShareSpot, TheEntrysBoxInTheViewOrNoneWhenThePageCannotTell) {
    using List = app::AnnotationListViewController;
    auto spot = [](std::optional<String> json, std::optional<String> error = std::nullopt) {
        return List::entrySpot(platform::ScriptResult{std::move(json), std::move(error)});
    };
    EXPECT_EQ(spot(String(u"{\"x\":8,\"y\":120.5,\"width\":384,\"height\":64}")),
              (platform::Rect{8, 120.5, 384, 64}));
    EXPECT_FALSE(spot(String(u"null"))) << "the entry is gone or out of view";
    EXPECT_FALSE(spot(std::nullopt));
    EXPECT_FALSE(spot(std::nullopt, String(u"ReferenceError")));
    EXPECT_FALSE(spot(String(u"{\"x\":8,\"y\":12,\"width\":0,\"height\":64}"))) << "nothing to point at";
    EXPECT_FALSE(spot(String(u"{\"x\":\"8\",\"y\":12,\"width\":10,\"height\":64}")));
}

TEST(AnnotationSortRows, HighlightsAlsoSortByColour) {
    auto orders = [](const char16_t* type) {
        std::vector<std::string> out;
        for (const auto& row : app::AnnotationSortOrderViewController::rowsFor(String(type))) out.push_back(row.order.toUtf8());
        return out;
    };
    EXPECT_EQ(orders(u"highlight"), (std::vector<std::string>{"book", "date-modified", "color"}));
    EXPECT_EQ(orders(u"note"), (std::vector<std::string>{"book", "date-modified"}));
    EXPECT_EQ(orders(u"bookmark"), (std::vector<std::string>{"book", "date-modified"}));
}

class AnnotationListTest : public dbtest::DBFixture {
protected:
    void SetUp() override {
        DBFixture::SetUp();
        initialise();
        store.initializeAnnotationManager(nullptr, &manager);
        store.setSyncAllowed([] { return false; });
        app::AnnotationManager::setSharedInstance(&store);
        app::HtmlContentView::setWebViewFactory([] { return std::make_unique<platform::FakeWebView>(); });
        library->addBookCollection(u"C01")->addBook(u"GEN");
        rizezivor::Annotations saved;
        for (const char* reference : {"C01|GEN.1.1", "C01|GEN.1.2"}) {
            auto mark = std::make_shared<Annotation>(AnnotationType::BOOKMARK);
            mark->setText(String::fromUtf8(reference));
            mark->setReference(std::make_shared<rizezivor::Reference>(String::fromUtf8(reference)));
            mark->setDateModified(common::Date{std::chrono::sys_days{std::chrono::year{2024} / 5 / 1}});
            saved.add(mark);
        }
        ASSERT_TRUE(manager.saveAnnotationsToDatabase(saved));
        list = std::make_shared<app::AnnotationListViewController>();
        list->annotationType = u"bookmark";
        navigation = platform::NavigationController::create(std::make_shared<platform::Screen>());
        navigation->pushViewController(list, false);
        list->loadViewIfNeeded();
    }
    void TearDown() override {
        list.reset();
        navigation.reset();
        app::HtmlContentView::setWebViewFactory({});
        app::AnnotationManager::setSharedInstance(nullptr);
        DBFixture::TearDown();
    }
    platform::FakeWebView* web() { return static_cast<platform::FakeWebView*>(list->content().webView()); }
    std::size_t liveRows() {
        rizezivor::Annotations read;
        EXPECT_TRUE(manager.readAllAnnotationsFromDatabase(read, true));
        return static_cast<std::size_t>(read.size());
    }

    app::AnnotationManager store;
    std::shared_ptr<app::AnnotationListViewController> list;
    std::shared_ptr<platform::NavigationController> navigation;
};

TEST_F(AnnotationListTest, ADeleteHidesItsEntryByNumberAndOneThatFindsNothingSaysSo) {
    ASSERT_NE(web(), nullptr);
    ASSERT_EQ(web()->loads().size(), 1u);
    ASSERT_EQ(store.getSortedAnnotations().size(), 2u);
    // A code that is no number, and a position the list does not have, change nothing.
    for (const char16_t* code : {u"file:///assets/D-1);alert(1", u"file:///assets/D-7"}) {
        list->linkActivated(String(code));
        EXPECT_EQ(liveRows(), 2u);
        EXPECT_TRUE(web()->calls().empty());
    }
    list->linkActivated(u"file:///assets/D-1");
    EXPECT_EQ(liveRows(), 1u);
    ASSERT_EQ(web()->calls().size(), 1u);
    EXPECT_EQ(web()->calls()[0].functionName.toUtf8(), "hideAnnotation");
    EXPECT_EQ(web()->calls()[0].jsonArguments.toUtf8(), "[1]");
    EXPECT_TRUE(list->failureMessage().isEmpty());
    list->linkActivated(u"file:///assets/D-1");  // gone from the list: nothing more
    EXPECT_EQ(web()->calls().size(), 1u);
    // The other entry was deleted meanwhile on another device (a synchronisation marked its row):
    // the page is not told to hide anything, the reader is told why.
    dbtest::runSql(userDb(), "UPDATE annotations SET deleted = 1");
    int shown = 0;
    list->onFailureChanged = [&] { ++shown; };
    list->linkActivated(u"file:///assets/D-0");
    EXPECT_EQ(web()->calls().size(), 1u);
    EXPECT_FALSE(list->failureMessage().isEmpty());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(store.getSortedAnnotations().size(), 1u) << "the entry stays listed";
}

// A tap on an entry's text and Enter on an entry move the page to the entry's "I-" code by
// script: the entry opens (the reading screen goes to it) and the list goes.
TEST_F(AnnotationListTest, AnEntryTappedOrEnteredInThePageOpensIt) {
    platform::ManualMainQueue queue;
    platform::setMainQueue(&queue);
    ASSERT_NE(web(), nullptr);
    web()->finishLoad();
    EXPECT_EQ(web()->navigate({u"file:///assets/I-1", true, true, platform::NavigationType::Other}),
              platform::NavigationDecision::Cancel);
    queue.runPending();
    EXPECT_TRUE(list->viewingAnnotation);
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the list went back to the reading screen";
    platform::setMainQueue(nullptr);
}

// Escape asks the page first: an entry's menu it closed keeps the list; no menu open, or a page
// that could not answer, leaves it. Another Escape while the page has not answered yet waits for
// that answer (asking again could leave two screens).
TEST_F(AnnotationListTest, EscapeClosesAnEntrysOpenMenuBeforeItLeavesTheList) {
    ASSERT_NE(web(), nullptr);
    const struct {
        const char* what;
        platform::ScriptResult answer;
        bool stays;
    } cases[] = {
        {"a menu closed", {String(u"true"), std::nullopt, false}, true},
        {"no menu open", {String(u"false"), std::nullopt, false}, false},
        {"a page that could not answer", {std::nullopt, String(u"no such function"), true}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (navigation->viewControllers().size() < 2) navigation->pushViewController(list, false);
        const std::size_t asked = web()->calls().size();
        EXPECT_TRUE(list->didGoBack());
        EXPECT_TRUE(list->didGoBack()) << "a second Escape waits for the first's answer";
        ASSERT_EQ(web()->calls().size(), asked + 1);
        EXPECT_EQ(web()->calls().back().functionName.toUtf8(), "closeEntryMenu");
        EXPECT_EQ(navigation->viewControllers().size(), 2u) << "nothing left before the answer";
        ASSERT_TRUE(web()->answerNextScript(c.answer));
        EXPECT_EQ(navigation->viewControllers().size(), c.stays ? 2u : 1u);
    }
}

// The page hides a deleted entry and keeps the others' numbers: a later entry's links still
// reach that entry. Once the last one is gone the page says at once that the list is empty.
TEST_F(AnnotationListTest, EntriesAfterADeletedOneKeepTheirNumbersAndTheLastDeleteShowsTheEmptyList) {
    ASSERT_NE(web(), nullptr);
    list->linkActivated(u"file:///assets/D-0");
    ASSERT_EQ(liveRows(), 1u);
    ASSERT_EQ(web()->calls().size(), 1u);
    EXPECT_EQ(web()->calls()[0].jsonArguments.toUtf8(), "[0]");
    EXPECT_EQ(web()->loads().size(), 1u) << "an entry is hidden, the page not written again";
    list->linkActivated(u"file:///assets/D-1");
    EXPECT_EQ(liveRows(), 0u) << "the second entry is deleted by its own number";
    EXPECT_TRUE(list->failureMessage().isEmpty());
    EXPECT_TRUE(store.getSortedAnnotations().empty());
    ASSERT_EQ(web()->loads().size(), 2u) << "the empty list's page";
    EXPECT_NE(web()->loads()[1].content.toUtf8().find("annotation-message-none"), std::string::npos);
    EXPECT_EQ(web()->calls().size(), 1u);
}

// A synchronisation stores a bookmark made on another device while the list is open: the list
// shows it at once.
TEST_F(AnnotationListTest, WhatASynchronisationBringsIsListedAtOnce) {
    ASSERT_NE(web(), nullptr);
    ASSERT_EQ(web()->loads().size(), 1u);
    auto mark = std::make_shared<Annotation>(AnnotationType::BOOKMARK);
    mark->setText(u"C01|GEN.1.3");
    mark->setReference(std::make_shared<rizezivor::Reference>(String(u"C01|GEN.1.3")));
    mark->setDateModified(common::Date{std::chrono::sys_days{std::chrono::year{2024} / 5 / 2}});
    rizezivor::Annotations arrived;
    arrived.add(mark);
    ASSERT_TRUE(manager.saveAnnotationsToDatabase(arrived));
    platform::NotificationCenter::defaultCenter().post(app::Constants::AnnotationsArrivedNotification);
    EXPECT_EQ(web()->loads().size(), 2u);
    EXPECT_EQ(store.getSortedAnnotations().size(), 3u);
}

TEST_F(AnnotationListTest, AChosenOrderWritesThePageAgainAndGoesBackToTheList) {
    list->sortButtonPressed();
    auto chooser = std::dynamic_pointer_cast<app::AnnotationSortOrderViewController>(navigation->topViewController());
    ASSERT_TRUE(chooser);
    chooser->loadViewIfNeeded();
    ASSERT_EQ(chooser->rows().size(), 2u);
    chooser->choose(0);
    EXPECT_EQ(navigation->topViewController(), list);
    EXPECT_EQ(list->sortOrder.toUtf8(), "book");
    EXPECT_EQ(web()->loads().size(), 2u);
}

// An entry deleted from the list comes back from the offer to undo: the same row (id, kind,
// place, details) live again, listed again, dated after its deletion, so that a
// synchronisation, which already sent the deletion, uploads it as live and no device keeps it
// deleted. A deletion stored a second ahead of this clock still loses against the undo.
TEST_F(AnnotationListTest, AnUndoneDeleteBringsTheEntryBackAsItWasAndASynchronisationSeesItLive) {
    ASSERT_NE(web(), nullptr);
    const auto rowsOf = [&] {
        return dbtest::queryRows(userDb(), "SELECT id || '|' || page || '|' || type || '|' || details || '|' || deleted "
                                           "FROM annotations ORDER BY page");
    };
    const std::vector<std::string> before = rowsOf();
    ASSERT_EQ(before.size(), 2u);
    int offers = 0;
    list->onDeleted = [&] { ++offers; };
    list->linkActivated(u"file:///assets/D-1");
    ASSERT_EQ(liveRows(), 1u);
    EXPECT_EQ(offers, 1);
    ASSERT_TRUE(list->deletedEntry());
    EXPECT_EQ(list->deletedMessage().toUtf8(), "Bookmark deleted");
    // The deletion as a synchronisation uploaded it; its row then stands in this clock's future.
    const common::Date ahead = app::DBDateFormat::toWholeSecond(common::DateUtils::getCurrentDate()) + std::chrono::seconds(1);
    dbtest::runSql(userDb(), "UPDATE annotations SET date = '" + app::DBDateFormat::format(ahead).toUtf8() +
                                 "' WHERE deleted = 1");
    rizezivor::Annotations uploaded;
    ASSERT_TRUE(manager.readAllAnnotationsFromDatabase(uploaded, false));
    std::vector<app::RemoteAnnotation> remote;
    for (const auto& annotation : uploaded) remote.push_back({annotation, ahead});

    const String deletedId = list->deletedEntry()->getId();
    const std::size_t loads = web()->loads().size();
    list->undoDeletion();
    EXPECT_TRUE(list->failureMessage().isEmpty()) << list->failureMessage().toUtf8();
    EXPECT_FALSE(list->deletedEntry()) << "one undo per deletion";
    EXPECT_EQ(rowsOf(), before) << "the same row, live again";
    EXPECT_EQ(web()->loads().size(), loads + 1) << "listed again";
    EXPECT_EQ(store.getSortedAnnotations().size(), 2u);

    rizezivor::Annotations local;
    ASSERT_TRUE(manager.readAllAnnotationsFromDatabase(local, false));
    app::AnnotationMergeMemory memory;
    memory.lastRun = ahead - std::chrono::seconds(5);
    const auto merged = app::AnnotationMerge::merge(local, remote, memory);
    ASSERT_EQ(merged.toUpload.size(), 1) << "the restored entry goes up over its deletion";
    EXPECT_FALSE((*merged.toUpload.begin())->isDeleted());
    EXPECT_EQ((*merged.toUpload.begin())->getId(), deletedId);
    EXPECT_GT(*(*merged.toUpload.begin())->getDateModified(), ahead);
    EXPECT_EQ(merged.toSave.size(), 0) << "the deletion does not come back down";

    // Undone again, or after the entry came back by another road: nothing changes, nothing said.
    list->undoDeletion();
    EXPECT_EQ(rowsOf(), before);
}

// The offer ends (the reader closed it, or left): the deletion stays; a row that is live again
// when the undo comes (a synchronisation brought it back) is not written over, and the reader is told.
TEST_F(AnnotationListTest, AnEndedOfferKeepsTheDeletionAndAnUndoOfALiveRowSaysSo) {
    ASSERT_NE(web(), nullptr);
    list->linkActivated(u"file:///assets/D-0");
    ASSERT_EQ(liveRows(), 1u);
    list->forgetDeletion();
    list->undoDeletion();
    EXPECT_EQ(liveRows(), 1u);
    list->linkActivated(u"file:///assets/D-1");
    ASSERT_EQ(liveRows(), 0u);
    dbtest::runSql(userDb(), "UPDATE annotations SET deleted = 0");
    list->undoDeletion();
    EXPECT_EQ(liveRows(), 2u);
    EXPECT_FALSE(list->failureMessage().isEmpty()) << "the reader learns why nothing was put back";
}

}  // namespace
