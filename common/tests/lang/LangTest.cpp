/*
 * Exercises four small helpers: enums that carry a text, a list of shared objects, a factory that
 * runs an init step, and the prefix of log lines. The tests share no data and define their own
 * types in anonymous namespaces. Only the log test changes state outside itself, the sink of the
 * log, and it resets that before its checks.
 */
#include "common/lang/Create.h"
#include "common/lang/Log.h"
#include "common/lang/ObjectList.h"
#include "common/lang/TextEnum.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class Colour : public common::TextEnum<Colour> {
    KAV_TEXT_ENUM(Colour)
    static constexpr common::EnumEntry kEntries[] = {{"RED", u"red"}, {"DARK_BLUE", u"dark-blue"}};
    static const Colour RED;
    static const Colour DARK_BLUE;
};
// The number is the index into kEntries, so constants and entries must keep the same order:
// DARK_BLUE{1} takes "dark-blue" from the second entry. The definitions stand outside the class
// because Colour is still incomplete within its own body.
inline constexpr Colour Colour::RED{0};
inline constexpr Colour Colour::DARK_BLUE{1};

} // namespace

TEST(TextEnumTest, TextsNamesAndOrdinals) {
    EXPECT_EQ(Colour::DARK_BLUE.getText(), u"dark-blue");
    EXPECT_EQ(Colour::DARK_BLUE.name(), "DARK_BLUE");
    EXPECT_EQ(Colour::DARK_BLUE.ordinal(), 1);
    EXPECT_EQ(Colour::fromString(common::String(u"red")), Colour::RED);
    EXPECT_FALSE(Colour::fromString(common::String(u"Red")).has_value()); // case counts
    EXPECT_FALSE(Colour::fromString(common::String()).has_value());
    EXPECT_EQ(Colour::valueOf("RED"), Colour::RED);
    EXPECT_THROW(Colour::valueOf("red"), common::InvalidArgumentException);
    EXPECT_EQ(Colour::fromOrdinal(1), Colour::DARK_BLUE);
    EXPECT_FALSE(Colour::fromOrdinal(2).has_value());
    EXPECT_FALSE(Colour::fromOrdinal(-1).has_value());
    ASSERT_EQ(Colour::values().size(), 2u);
    EXPECT_EQ(Colour::values()[0], Colour::RED);
}

namespace {

struct Item {
    int id;
};

} // namespace

TEST(ObjectListTest, ReorderMovesOneLessWhenMovingDown) {
    struct Case {
        int from, to;
        std::vector<int> expected;
    };
    // The target counts places in the list as it was before the move. For {0, 2} item 0 leaves,
    // the later items slide down by one, and it goes in at index 1, which gives 1, 0, 2, 3. Moving
    // up needs no such correction.
    const Case cases[] = {
        {0, 2, {1, 0, 2, 3}}, // from < to: inserted at to - 1
        {0, 4, {1, 2, 3, 0}}, // to the end
        {3, 0, {3, 0, 1, 2}},
        {2, 2, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        common::ObjectList<Item> list;
        for (int i = 0; i < 4; ++i) list.add(std::make_shared<Item>(Item{i}));
        list.reorder(c.from, c.to);
        std::vector<int> ids;
        for (const auto& item : list) ids.push_back(item->id);
        EXPECT_EQ(ids, c.expected) << "from " << c.from << " to " << c.to;
    }
}

TEST(ObjectListTest, IdentityLookupAndBounds) {
    common::ObjectList<Item> list;
    auto a = std::make_shared<Item>(Item{1});
    auto b = std::make_shared<Item>(Item{1});
    list.add(a);
    EXPECT_EQ(list.indexOf(a.get()), 0);
    EXPECT_EQ(list.indexOf(b.get()), -1); // equal value, other object
    EXPECT_FALSE(list.remove(b.get()));
    EXPECT_THROW(list.get(1), common::IndexOutOfBoundsException);
    EXPECT_EQ(list.get(0).get(), a.get()); // the object itself, not a copy
}

namespace {

class Base {
public:
    virtual ~Base() = default;
    virtual void init() { setup(); }
    virtual void setup() { mWho = "base"; }
    std::string mWho;
};

class Derived : public Base {
public:
    void setup() override { mWho = "derived"; }
};

} // namespace

// A virtual call made while Base is being constructed would reach Base::setup, so "derived" shows
// that init ran on the finished object.
TEST(CreateTest, InitReachesTheSubclassOverride) {
    auto object = common::create<Derived>();
    EXPECT_EQ(object->mWho, "derived");
}

namespace {

struct Widget {
    void work() { KAV_LOG_ERROR(std::string_view("cannot open")); }
};

} // namespace

TEST(LogTest, LinesStartWithClassAndFunction) {
    std::vector<std::string> lines;
    common::Log::setSink([&](common::LogLevel, const std::string& line) { lines.push_back(line); });
    Widget().work();
    KAV_LOG_DEBUG(std::string_view("dropped below the level"));
    // The sink refers to the local vector, so it is removed while the vector still exists. This
    // comes before ASSERT_EQ, which leaves the test at once when it fails.
    common::Log::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Widget::work: cannot open");
    EXPECT_EQ(common::Log::where("static int common::XmlParser::parseFile(const String&) const"),
              "XmlParser::parseFile");
    EXPECT_EQ(common::Log::where("void freeFunction()"), "freeFunction");
    // Either compiler's name of an anonymous namespace.
    EXPECT_EQ(common::Log::where("void {anonymous}::Widget::work()"), "Widget::work");
    EXPECT_EQ(common::Log::where("void (anonymous namespace)::Widget::work()"), "Widget::work");
    // A free function in an anonymous namespace must give the same text for both spellings; the
    // test does not fix what that text is.
    EXPECT_EQ(common::Log::where("void (anonymous namespace)::helper(int)"),
              common::Log::where("void {anonymous}::helper(int)"));
}
