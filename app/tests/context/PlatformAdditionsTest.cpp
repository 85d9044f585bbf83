/*
 * Checks small platform helpers: telling a tablet from a phone, turning an object list into a
 * typed array or mapping it, and making a picture of a single colour. The list tests share a small
 * shape hierarchy, in which the list holds base pointers and the conversion has to arrive at the
 * derived type.
 */
#include "ApplicationCommon/Helpers/ColorImage.h"
#include "ApplicationCommon/Extensions/ObjectListExtensions.h"
#include "ApplicationCommon/Views/TraitCollection.h"
#include "ApplicationCommon/Extensions/ListExtensions.h"

#include <gtest/gtest.h>

namespace {

struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {
    explicit Circle(int r) : radius(r) {}
    int radius;
};
// A sibling of Circle, there to be the element that cannot be converted to one.
struct Square : Shape {};

common::ObjectList<Shape> circles(std::initializer_list<int> radii) {
    common::ObjectList<Shape> list;
    for (int r : radii) list.add(std::make_shared<Circle>(r));
    return list;
}

}  // namespace

TEST(PlatformAdditionsTest, OnlyTheTabletIdiomIsAnIpad) {
    EXPECT_FALSE(app::TraitCollection{}.isIpad()) << "a phone by default";
    EXPECT_FALSE(app::TraitCollection{app::InterfaceIdiom::Phone}.isIpad());
    EXPECT_TRUE(app::TraitCollection{app::InterfaceIdiom::Pad}.isIpad());
}

TEST(PlatformAdditionsTest, ObjectListConversionsKeepOrder) {
    auto list = circles({3, 1, 2});
    auto array = app::toNSArray<Circle>(list);
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[0]->radius, 3);
    EXPECT_EQ(array[2]->radius, 2);
    // Comparing shared pointers compares addresses, so an equal copy would fail here.
    EXPECT_EQ(array[1], list.get(1)) << "the same objects, not copies";

    // The unchecked cast holds because circles() puts nothing but Circle objects in the list.
    auto radii = app::map(list, [](const std::shared_ptr<Shape>& s) { return static_cast<Circle&>(*s).radius; });
    EXPECT_EQ(radii, (std::vector<int>{3, 1, 2}));
}

TEST(PlatformAdditionsTest, MapCollectsBeforeTransforming) {
    auto list = circles({1, 2});
    int calls = 0;
    auto out = app::map(list, [&](const std::shared_ptr<Shape>&) {
        // Two elements are visited and each visit adds one, so the list ends at 4 while the result
        // has 2 entries. Walking the live list would meet the new elements as well and never
        // finish.
        list.add(std::make_shared<Circle>(9));  // growing the list does not change what is visited
        return ++calls;
    });
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    EXPECT_EQ(list.size(), 4);
}

TEST(PlatformAdditionsTest, EmptyListsGiveEmptyArraysWithoutCallingTheTransform) {
    common::ObjectList<Shape> empty;
    EXPECT_TRUE(app::toNSArray<Circle>(empty).empty());
    int calls = 0;
    EXPECT_TRUE(app::map(empty, [&](const std::shared_ptr<Shape>&) { return ++calls; }).empty());
    EXPECT_EQ(calls, 0);
}

TEST(PlatformAdditionsTest, ElementOfAnotherTypeIsAClearError) {
    auto list = circles({1});
    // The square is second in the list, and the message is expected to say "element 1" because
    // positions count from zero.
    list.add(std::make_shared<Square>());
    try {
        app::toNSArray<Circle>(list);
        FAIL() << "a square passed as a circle";
    } catch (const common::InvalidArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("element 1"), std::string::npos) << error.what();
    }
}

TEST(PlatformAdditionsTest, ColorImageFillsEveryPixel) {
    struct Case {
        double width, height;
        int pixelsWide, pixelsHigh;
    };
    // Sizes are rounded to the nearest pixel and never fall below 1: 2.4 x 3.6 gives 2 x 4, and 0
    // x -3 gives 1 x 1.
    const Case cases[] = {{1, 1, 1, 1}, {20, 20, 20, 20}, {39, 39, 39, 39}, {0, -3, 1, 1}, {2.4, 3.6, 2, 4}};
    const platform::Color color{1, 0.5, 0, 0.25};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto picture = app::image(color, c.width, c.height);
        ASSERT_EQ(picture->width(), c.pixelsWide);
        ASSERT_EQ(picture->height(), c.pixelsHigh);
        const auto& rgba = picture->rgba();
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(c.pixelsWide * c.pixelsHigh * 4));
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            // Channels are scaled to 255 and rounded: 0.5 gives 127.5, so 128, and 0.25 gives
            // 63.75, so 64. Red stays 255 despite the low alpha, so the colours are not
            // premultiplied.
            ASSERT_EQ(rgba[i], 255);
            ASSERT_EQ(rgba[i + 1], 128);
            ASSERT_EQ(rgba[i + 2], 0);
            ASSERT_EQ(rgba[i + 3], 64);
        }
    }
    auto byDefault = app::image(platform::Color{0, 0, 0, 0});
    EXPECT_EQ(byDefault->width(), 1);
    EXPECT_EQ(byDefault->height(), 1);
}
