// A pane's filing of the verse positions its page posts: every post read and checked by the
// message bridge and filed in the book (once per verse, under its number), at page sizes up to
// 8,000 elements, and the lookups that restore a scroll position from them. Filing must stay
// linear: no scan of the list per post. Also the colour rules of a theme change, built for
// each pane at each page load and theme change, over publications of a few hundred styles:
// they should take well under a millisecond.

#include "books/Book.h"
#include "webpanes/PaneMessageBridge.h"
#include "webpanes/PaneMessageReceiver.h"
#include "webpanes/PaneThemeRules.h"
#include "common/config/style/Styles.h"
#include "rizezivor/misc/ElementPositions.h"
#include "rizezivor/misc/ScrollPosition.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using common::String;

/// Files positions as the web pane does: continuation parts left out, the rest to the book.
class FilingReceiver : public app::PaneMessageReceiver {
public:
    explicit FilingReceiver(app::Book& book) : mBook(book) {}
    void addVersePosition(const String& id, std::int32_t yTop) override {
        if (!id.contains(u'+')) mBook.addVersePosition_id_yTop(id, yTop);
    }
    void addSectionHeadingPosition(const String&, std::int32_t) override {}
    void finishedUpdatingVersePositions() override { mBook.finishedUpdatingVersePositions(); }
    void returnElementBottom(std::int32_t) override {}
    void addSelectedText(const String&) override {}
    void removeSelectedText(const String&) override {}
    void verseActionsAsked(const String&) override {}
    void linkKeyed(const app::KeyedLink&) override {}
    void homeButtonPressed() override {}
    void setOrientation(bool, bool) override {}

private:
    app::Book& mBook;
};

/// The posts of a page of `elements` div ids in the shapes of a chapter page: a verse, its
/// continuation, a second part "a" and now and then a title.
std::vector<String> pagePosts(int elements) {
    std::vector<String> posts;
    int verse = 0;
    for (int i = 0; static_cast<int>(posts.size()) < elements; ++i) {
        std::string id;
        switch (i % 4) {
            case 0: id = std::to_string(++verse); break;
            case 1: id = std::to_string(verse) + "+1"; break;
            case 2: id = std::to_string(verse) + "a"; break;
            default: id = std::string("d").append(std::to_string(verse)); break;
        }
        posts.push_back(String::fromUtf8("{\"id\":\"" + id + "\",\"yTop\":" + std::to_string(i * 24) + ".5,\"yBottom\":" +
                                         std::to_string(i * 24 + 20) + "}"));
    }
    return posts;
}

void BM_FileVersePositions(benchmark::State& state) {
    const auto posts = pagePosts(static_cast<int>(state.range(0)));
    app::Book book(u"bench", {}, nullptr);
    FilingReceiver receiver(book);
    app::PaneMessageBridge bridge(receiver);
    for (auto _ : state) {
        book.finishedUpdatingVersePositions();
        book.updateVersePositions_isPageLoaded(true);
        for (const String& post : posts) bridge.receive(app::PaneMessageBridge::ADD_VERSE_POSITION, post);
        bridge.receive(app::PaneMessageBridge::FINISHED_UPDATING_VERSE_POSITIONS, u"\"Finished\"");
        benchmark::DoNotOptimize(book.getVersePositions()->size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FileVersePositions)->Arg(500)->Arg(2000)->Arg(8000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_RestoreLookupsAt2000(benchmark::State& state) {
    const auto posts = pagePosts(2000);
    app::Book book(u"bench", {}, nullptr);
    FilingReceiver receiver(book);
    app::PaneMessageBridge bridge(receiver);
    book.updateVersePositions_isPageLoaded(true);
    for (const String& post : posts) bridge.receive(app::PaneMessageBridge::ADD_VERSE_POSITION, post);
    book.finishedUpdatingVersePositions();
    const auto positions = book.getVersePositions();
    std::int32_t y = 0;
    for (auto _ : state) {
        // What a follower pane does once per gesture: the leader's position, then both ids' offsets.
        y = (y + 7919) % (500 * 24 * 4);
        auto position = book.getCurrentScrollPosition_yPosition(y);
        benchmark::DoNotOptimize(positions->getPositionOfElement(position->getFirstVisiblElementId()));
        benchmark::DoNotOptimize(positions->getPositionOfElement(position->getPrevElementId()));
    }
}
BENCHMARK(BM_RestoreLookupsAt2000)->Unit(benchmark::kMicrosecond);

/// A theme's page rules for `styles` styles, each with a colour, every third with a background.
void BM_ThemeRules(benchmark::State& state) {
    common::Styles styles;
    for (int i = 0; i < state.range(0); ++i) {
        auto style = std::make_shared<common::Style>(String::fromUtf8("div.s" + std::to_string(i)));
        style->addOrModifyDeclaration(u"color", u"TextColor");
        if (i % 3 == 0) style->addOrModifyDeclaration(u"background-color", u"BackgroundColor");
        styles.add(style);
    }
    auto colourOf = [](const String&, bool background) { return String(background ? u"#FAF0E6" : u"#202124"); };
    for (auto _ : state) {
        auto rules = app::PaneThemeRules::build(styles, true, true, colourOf, u"#FAF0E6", u"");
        benchmark::DoNotOptimize(app::PaneThemeRules::script(rules));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ThemeRules)->Arg(100)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
