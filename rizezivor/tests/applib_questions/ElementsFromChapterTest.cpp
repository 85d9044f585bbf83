/*
 * Checks which elements of a chapter the library returns for a range of verses. The tests load a
 * chapter from marker, index and content lines, ask for a first and last verse through range, and
 * compare the result as short texts. load must run before range, which reads the chapter it
 * builds.
 */
#include "QuestionsTestSupport.h"

#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

using common::String;
using rizezivor::Chapter;
using rizezivor::Elements;
using rizezivor::questionstest::makeLibrary;

namespace {

struct Line {
    const char16_t* marker;
    const char16_t* index;
    const char16_t* content;
};

/// A chapter of numbered element lines, each described as "marker index" for comparison.
class ElementsFromChapterTest : public ::testing::Test {
protected:
    void load(std::initializer_list<Line> lines) {
        // A new chapter each time, so a test can load repeatedly without elements piling up.
        chapter = std::make_shared<Chapter>(0, 1);
        for (const auto& line : lines) chapter->addElement(String(line.marker), String(line.index), String(line.content));
    }

    std::vector<std::string> range(int first, int last) {
        Elements elements = library->getElementsFromChapter(*chapter, first, last);
        std::vector<std::string> out;
        for (const auto& element : elements) {
            std::string text = element->getMarker().toUtf8();
            // Content is left out, and a range index stays whole: a v line with index 4-5 gives "v
            // 4-5".
            if (!element->getIndex().isEmpty()) text += " " + element->getIndex().toUtf8();
            out.push_back(text);
        }
        return out;
    }

    std::shared_ptr<rizezivor::AppLibrary> library = makeLibrary();
    std::shared_ptr<Chapter> chapter;
};

using Texts = std::vector<std::string>;

} // namespace

TEST_F(ElementsFromChapterTest, VerseRangesOfAChapter) {
    load({{u"s1", u"", u"Heading"},
          {u"p", u"", u""},
          {u"v", u"1", u"One"},
          {u"v", u"2", u"Two"},
          {u"p", u"", u""},
          {u"v", u"3", u"Three"},
          {u"w", u"", u"word"},
          {u"s1", u"", u"Next part"},
          {u"q1", u"", u""},
          {u"v", u"4-5", u"Four and five"},
          {u"v", u"6", u"Six"}});
    struct Case {
        int first;
        int last;
        Texts expected;
        const char* what;
    };
    // Neighbouring ranges can share elements: the empty p between verses 2 and 3 closes the range
    // 2 to 2 and also opens 3 to 3, just as q1 ends verse 3 and opens verse 4. In the range 2 to 3
    // that p appears once.
    const Case cases[] = {
        {1, 1, {"s1", "p", "v 1"}, "opening headings count as verse 1"},
        {2, 2, {"v 2", "p"}, "a verse inside a paragraph starts with its verse and runs to the next verse"},
        {3, 3, {"p", "v 3", "w", "s1", "q1"}, "a verse after an empty paragraph opens with it; the next heading belongs to it"},
        {2, 3, {"v 2", "p", "v 3", "w", "s1", "q1"}, "two verses"},
        {4, 4, {"q1", "v 4-5"}, "a poetry line opens the range; a range index counts as its first verse"},
        {5, 5, {}, "the second verse of a range index is not a verse of its own"},
        {6, 9, {"v 6"}, "a range past the end"},
        {3, 2, {}, "first verse after the last"},
    };
    for (const auto& c : cases) EXPECT_EQ(range(c.first, c.last), c.expected) << c.what;
}

TEST_F(ElementsFromChapterTest, OnlyParagraphPoetryAndListMarkersOpenARange) {
    struct Case {
        const char16_t* marker;
        const char16_t* content;
        bool opens;
    };
    // An empty p, li1 or q1 before the verse is taken along; a p with text of its own is not, nor
    // are s1, zz and b.
    const Case cases[] = {
        {u"p", u"", true},     {u"li1", u"", true},  {u"q1", u"", true},    {u"p", u"text", false},
        {u"s1", u"", false},   {u"zz", u"", false},  {u"b", u"", false},
    };
    for (const auto& c : cases) {
        load({{u"v", u"1", u"One"}, {c.marker, u"", c.content}, {u"v", u"2", u"Two"}});
        const Texts result = range(2, 2);
        // Two elements mean that the marker line came along with v 2; one means that the range
        // starts at the verse itself.
        EXPECT_EQ(result.size() == 2, c.opens) << String(c.marker).toUtf8();
        EXPECT_EQ(result.back(), "v 2");
    }
}

TEST_F(ElementsFromChapterTest, EmptyChapter) {
    load({});
    EXPECT_EQ(range(1, 3), Texts{});
}
