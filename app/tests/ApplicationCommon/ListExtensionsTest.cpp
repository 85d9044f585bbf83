/*
 * Checks the list conversions for order, nulls, empty input and wrong element types. Object lists
 * are converted by type while still pointing to the same objects, and one element of another type
 * makes the whole conversion throw.
 */
#include "ApplicationCommon/Extensions/ListExtensions.h"

#include <gtest/gtest.h>

using common::String;

namespace {

// The virtual destructor makes the type polymorphic, which a run-time check needs to tell a Circle
// from a Square behind a Shape pointer.
struct Shape {
    virtual ~Shape() = default;
};
struct Circle : Shape {
    explicit Circle(int r) : radius(r) {}
    int radius;
};
struct Square : Shape {};

TEST(ListExtensionsTest, TextAndNumberListsKeepOrder) {
    EXPECT_EQ(app::stringToUtilList({u"b", u"a", u""}), (common::StringList{u"b", u"a", u""}));
    EXPECT_TRUE(app::stringToUtilList({}).empty());
    EXPECT_EQ(app::intToUtilList({3, -1, 2}), (std::vector<std::int32_t>{3, -1, 2}));
    EXPECT_TRUE(app::intToUtilList({}).empty());
}

TEST(ListExtensionsTest, ObjectListsConvertKeepNullsAndRefuseOtherTypes) {
    std::vector<std::shared_ptr<Shape>> shapes{std::make_shared<Circle>(1), nullptr, std::make_shared<Circle>(3)};
    auto circles = app::toNSArray<Circle>(shapes);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0]->radius, 1);
    EXPECT_EQ(circles[1], nullptr);
    EXPECT_EQ(circles[2].get(), shapes[2].get()) << "the same objects, not copies";

    std::vector<std::shared_ptr<Shape>> mixed{std::make_shared<Circle>(1), std::make_shared<Square>()};
    // The first element would convert, but no partial list is returned. A null, in contrast,
    // belongs to no wrong type and passes.
    EXPECT_THROW(app::toNSArray<Circle>(mixed), common::InvalidArgumentException);
    EXPECT_THROW(app::iosObjectArrayToNSArray<Circle>(std::span<const std::shared_ptr<Shape>>(mixed)),
                 common::InvalidArgumentException);
    EXPECT_TRUE(app::toNSArray<Circle>(std::vector<std::shared_ptr<Shape>>{}).empty());
}

TEST(ListExtensionsTest, MapWalksInOrderAndHandsNullsToTheTransform) {
    std::vector<std::shared_ptr<Circle>> list{std::make_shared<Circle>(2), nullptr, std::make_shared<Circle>(5)};
    // Nulls are not skipped, so the transform has to handle them itself, and the result is as long
    // as the input.
    auto radii = app::map(list, [](const std::shared_ptr<Circle>& c) { return c ? c->radius : -1; });
    EXPECT_EQ(radii, (std::vector<int>{2, -1, 5}));
    EXPECT_TRUE(app::map(std::vector<int>{}, [](int v) { return v; }).empty());
}

} // namespace
