#include "common/media/BorderImages.h"
#include "common/media/ImageCollections.h"
#include "common/text/Exceptions.h"
#include "common/media/MediaImages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

using common::BorderImages;
using common::BorderPosition;
using common::Image;
using common::ImageOrientation;
using common::ImageRect;
using common::Images;
using common::MediaImages;
using common::PlacementPosition;
using common::StringList;
using common::ImageResizingType;
using common::ImageZoomType;
using common::String;

TEST(ImageTest, NewAndClearedImages) {
    Image image;
    EXPECT_TRUE(image.getFilename().isNull());
    EXPECT_FALSE(image.hasFilename());
    EXPECT_EQ(image.getZoomType(), ImageZoomType::DEFAULT);
    EXPECT_EQ(image.getResizingType(), ImageResizingType::DEFAULT);
    EXPECT_FALSE(image.hasTextAreaRect());

    Image filled(String(u"map.png"), 800, 600);
    filled.setFilename(String(u"x1.png"), true);
    filled.setLanguage(String(u"en"));
    filled.setResizedDimension(400, 300);
    filled.setZoomType(ImageZoomType::PREVENT_ZOOM);
    filled.setResizingType(ImageResizingType::CUSTOM_RESIZING);
    filled.setResizingWidth(400);
    filled.setTextAreaRect(std::make_shared<common::ImageRect>(0.1f, 0.1f, 0.8f, 0.8f));
    EXPECT_EQ(filled.getFilename(false), u"map.png");
    EXPECT_EQ(filled.getFilename(true), u"x1.png");
    EXPECT_TRUE(filled.isResized());
    EXPECT_EQ(filled.getTextAreaRect()->getWidth(), 0.8f);

    filled.clear();
    for (const String* text : {&filled.getFilename(), &filled.getFilename(true), &filled.getLanguage()}) {
        EXPECT_FALSE(text->isNull());
        EXPECT_TRUE(text->isEmpty());
    }
    EXPECT_FALSE(filled.hasWidth());
    EXPECT_FALSE(filled.hasHeight());
    EXPECT_FALSE(filled.isResized());
    EXPECT_EQ(filled.getZoomType(), ImageZoomType::DEFAULT);
    EXPECT_EQ(filled.getResizingType(), ImageResizingType::DEFAULT);
    EXPECT_EQ(filled.getResizingWidth(), 0);
    EXPECT_FALSE(filled.hasTextAreaRect());
}

TEST(ImageTest, AbsentTypesStoreDefault) {
    Image image;
    image.setZoomType(ImageZoomType::ALLOW_ZOOM);
    image.setZoomType(ImageZoomType::fromString(String(u"Allow"))); // unknown text: none
    EXPECT_EQ(image.getZoomType(), ImageZoomType::DEFAULT);
    image.setResizingType(ImageResizingType::PREVENT_RESIZING);
    image.setResizingType(std::nullopt);
    EXPECT_EQ(image.getResizingType(), ImageResizingType::DEFAULT);
    image.setFilename(String(u"  "));
    EXPECT_FALSE(image.hasFilename());
}

TEST(ImageCollectionsTest, LookupsTakeTheFirstListOfAType) {
    common::ImageCollections collections;
    EXPECT_TRUE(collections.isEmpty());
    EXPECT_FALSE(collections.hasImage());
    auto emptyIcons = collections.add(String(u"icons"));
    auto laterIcons = collections.add(String(u"icons"));
    laterIcons->add()->setFilename(String(u"icon.png"));
    EXPECT_EQ(emptyIcons->getType(), u"icons");
    EXPECT_EQ(collections.getImages(String(u"icons")), emptyIcons);
    EXPECT_EQ(collections.getImages(String(u"Icons")), nullptr);
    EXPECT_TRUE(collections.hasImage());
    EXPECT_FALSE(collections.hasImage(String(u"icons"))); // only the first list of the type counts
    EXPECT_FALSE(collections.hasImage(String(u"splash")));
    EXPECT_EQ(common::Images().getType(), u"");
}

TEST(BorderImagesTest, FindsTheFirstPictureOfAPlaceAndOrientation) {
    BorderImages borders;
    EXPECT_TRUE(borders.isEmpty());
    EXPECT_EQ(borders.getTotalWidth(), 0);
    auto first = borders.add(String(u"left1.png"), BorderPosition::LEFT, ImageOrientation::PORTRAIT, 20, 400);
    auto second = borders.add(String(u"left2.png"), BorderPosition::LEFT, ImageOrientation::PORTRAIT, 20, 400);
    EXPECT_EQ(borders.getImage(BorderPosition::LEFT, ImageOrientation::PORTRAIT), first);
    EXPECT_EQ(borders.getImage(BorderPosition::LEFT, ImageOrientation::LANDSCAPE), nullptr);
    EXPECT_EQ(first->getWidth(), 20);
    EXPECT_EQ(first->getHeight(), 400);
    EXPECT_EQ(first->getFilename(), u"left1.png");

    // An unknown position text reaches add as none; such a picture is never found for a place.
    auto unknown = borders.add(BorderPosition::fromString(String(u"top-right")), ImageOrientation::PORTRAIT);
    EXPECT_EQ(borders.size(), 3);
    for (const auto& position : BorderPosition::values()) {
        EXPECT_NE(borders.getImage(position, ImageOrientation::PORTRAIT), unknown);
    }
    EXPECT_EQ(borders.getImage(std::nullopt, ImageOrientation::PORTRAIT), unknown);
    (void)second;
}

TEST(BorderImagesTest, PictureMadeFromPlaceAndOrientationOnly) {
    BorderImages borders;
    auto image = borders.add(BorderPosition::TOP, ImageOrientation::LANDSCAPE);
    EXPECT_EQ(image->getFilename(), u"");
    EXPECT_FALSE(image->hasFilename());
    EXPECT_EQ(image->getWidth(), 0);
    EXPECT_EQ(image->getHeight(), 0);
    EXPECT_EQ(image->getPosition(), BorderPosition::TOP);
    EXPECT_EQ(image->getOrientation(), ImageOrientation::LANDSCAPE);
    borders.setTotalWidth(1080);
    borders.setTotalHeight(1920);
    EXPECT_EQ(borders.getTotalWidth(), 1080);
    EXPECT_EQ(borders.getTotalHeight(), 1920);
}

namespace {

Images sizedImages(std::initializer_list<std::pair<int, int>> sizes) {
    Images images;
    int n = 0;
    for (auto [width, height] : sizes) images.add(String::fromUtf8("p" + std::to_string(n++) + ".png"), width, height);
    return images;
}

String nameOf(const std::shared_ptr<Image>& image) {
    return image ? image->getFilename() : String(u"(none)");
}

} // namespace

TEST(ImagesTest, AddingAKnownNameResizesItAndNameLookupsDifferOnExtensions) {
    Images images;
    auto map = images.add(String(u"MAP.PNG"), 10, 10);
    EXPECT_EQ(images.add(String(u"map.png"), 800, 600), map);
    EXPECT_EQ(images.size(), 1);
    EXPECT_EQ(map->getDimensionString(), u"800 x 600");
    EXPECT_NE(images.add(String(u"map.jpg"), 1, 1), map);
    EXPECT_EQ(images.size(), 2);

    Images other;
    other.add(String(u"MAP.png"), 1, 1);
    other.add(String(u"pics.old/map"), 2, 2);
    EXPECT_TRUE(other.hasFilename(String(u"map.jpg")));
    EXPECT_EQ(other.getImageFromFilename(String(u"map.jpg")), nullptr);
    // A dot in a folder name is no extension.
    EXPECT_EQ(other.getImageFromFilenameIgnoringExt(String(u"PICS.OLD/MAP.gif"))->getWidth(), 2);
    EXPECT_FALSE(other.hasFilename(String(u" ")));

    other.add(std::make_shared<Image>(String(u"map.png"), 3, 3)); // a second picture of the name
    other.removeByFilename(String(u"Map.PNG"));
    ASSERT_EQ(other.size(), 2);
    EXPECT_EQ(other.get(0)->getFilename(), u"pics.old/map");
    EXPECT_EQ(other.get(1)->getWidth(), 3);
}

TEST(ImagesTest, SizeLookupsFollowTheirOwnTieAndSquareRules) {
    struct Case {
        const char* what;
        Images images;
        std::shared_ptr<Image> (Images::*lookup)() const;
        const char16_t* expected;
    };
    Case cases[] = {
        {"biggest compares sides, not areas", sizedImages({{100, 200}, {150, 100}}), &Images::getBiggest, u"p1.png"},
        {"biggest in the other order", sizedImages({{150, 100}, {100, 200}}), &Images::getBiggest, u"p1.png"},
        {"biggest of an empty list", Images(), &Images::getBiggest, u"(none)"},
        {"largest of zero widths", sizedImages({{0, 10}, {-1, 10}}), &Images::getLargestImage, u"(none)"},
        {"largest tie goes to the first", sizedImages({{300, 1}, {300, 2}}), &Images::getLargestImage, u"p0.png"},
        {"smallest tie goes to the first", sizedImages({{50, 1}, {80, 1}, {50, 2}}), &Images::getSmallestImage,
         u"p0.png"},
        {"first portrait skips squares", sizedImages({{300, 300}, {400, 400}}), &Images::getFirstPortrait, u"(none)"},
        {"first landscape else last square", sizedImages({{100, 200}, {300, 300}, {400, 400}}),
         &Images::getFirstLandscape, u"p2.png"},
        {"a real landscape wins", sizedImages({{300, 300}, {500, 100}, {400, 400}}), &Images::getFirstLandscape,
         u"p1.png"},
    };
    for (Case& c : cases) EXPECT_EQ(nameOf((c.images.*c.lookup)()), c.expected) << c.what;
    Images squares = sizedImages({{300, 300}});
    EXPECT_TRUE(squares.get(0)->isPortrait());
    EXPECT_FALSE(squares.get(0)->isLandscape());

    Images matching = sizedImages({{32, 32}, {48, 10}, {48, 48}});
    EXPECT_EQ(nameOf(matching.getMatchingImage(48, -1)), u"p1.png");
    EXPECT_FALSE(matching.matchingImageExists(48, -1));
    EXPECT_TRUE(matching.matchingImageExists(48, 48));
}

TEST(ImagesTest, SortByDimensionIsStableOnAreasBeyondThirtyTwoBits) {
    // 70000 x 70000 overflows 32 bits; a 32-bit product would sort it first.
    Images images = sizedImages({{70000, 70000}, {2, 3}, {3, 2}, {1, 1}});
    images.sortByDimension();
    StringList order;
    for (const auto& image : images) order.push_back(image->getFilename());
    EXPECT_EQ(order, (StringList{String(u"p3.png"), String(u"p1.png"), String(u"p2.png"), String(u"p0.png")}));
    EXPECT_EQ(Image(String(u"a"), 16, 0).getWidthHeightRatio(), 0.0f);
    EXPECT_FLOAT_EQ(Image(String(u"a"), 16, 9).getWidthHeightRatio(), 16.0f / 9.0f);
}

TEST(ImagesTest, CopiesOwnTheirTextAreaAndKeepCaptions) {
    Image source(String(u"map.png"), 800, 600);
    source.setTextAreaRect(std::make_shared<ImageRect>(0.1f, 0.1f, 0.8f, 0.8f));
    source.getPlacements().add(PlacementPosition::AFTER, String(u"GEN 1:1"))->setCaption(String(u"Eden"));

    Images list(String(u"illustrations"));
    list.add(std::make_shared<Image>(source));
    Images copies;
    copies.copyFrom(&list);
    copies.copyFrom(nullptr);
    EXPECT_EQ(copies.getType(), u"illustrations");
    ASSERT_EQ(copies.size(), 1);
    const Image& copy = *copies.get(0);
    EXPECT_TRUE(copy == source);
    EXPECT_NE(copy.getTextAreaRect(), source.getTextAreaRect());
    EXPECT_NE(&copy.getPlacements(), &source.getPlacements());
    EXPECT_EQ(copy.getPlacements().get(0)->getCaption(), u"Eden");

    source.getPlacements().get(0)->setCaption(String(u"Garden"));
    EXPECT_FALSE(copy == source);
    Image plain(String(u"map.png"), 800, 600);
    EXPECT_FALSE(plain == source);
    plain.getPlacements();
    Image bare(String(u"map.png"), 800, 600);
    EXPECT_TRUE(plain.isPlacementsEqual(bare)); // an empty list counts as none

    // A copy from a picture without text area or placements keeps this picture's own.
    Image keeper(source);
    keeper.copyFrom(bare);
    EXPECT_TRUE(keeper.hasTextAreaRect());
    EXPECT_TRUE(keeper.hasPlacements());
    keeper.clear();
    EXPECT_FALSE(keeper.hasTextAreaRect());
    EXPECT_TRUE(keeper.hasPlacements());
}

TEST(MediaImagesTest, ConcatListTimesPicturesAndQuotesNamesByTheListsRule) {
    MediaImages images;
    EXPECT_TRUE(images.getImageListForConcatMuxer().empty());
    images.add(String(u"a.jpg"), 2000);
    images.add(String(u"b.jpg"), 500);
    images.add(String(u"p.jpg"), 3333);
    images.add(String(u"O'Brien dir/z.jpg"));
    EXPECT_EQ(images.getImageListForConcatMuxer(),
              (StringList{String(u"file 'a.jpg'"), String(u"duration 2"), String(u"file 'b.jpg'"),
                          String(u"duration .5"), String(u"file 'p.jpg'"), String(u"duration 3.33"),
                          String(u"file 'O'\\''Brien dir/z.jpg'"), String(u"duration 0"),
                          String(u"file 'O'\\''Brien dir/z.jpg'")}));

    struct Duration {
        int ms;
        const char16_t* text;
    };
    // Halves of the exact binary value go to the even digit: 0.125 is exact, 1.005 is not.
    for (Duration d : {Duration{125, u"duration .12"}, Duration{375, u"duration .38"}, Duration{1005, u"duration 1"},
                       Duration{60000, u"duration 60"}}) {
        MediaImages one;
        one.add(String(u"x.jpg"), d.ms);
        EXPECT_EQ(one.getImageListForConcatMuxer()[1], d.text) << d.ms;
    }

    // A line break would add directives of its own to the list.
    MediaImages forged;
    forged.add(String(u"a.jpg'\nfile '/etc/passwd"), 1000);
    EXPECT_THROW(forged.getImageListForConcatMuxer(), common::InvalidArgumentException);
    MediaImages unnamed;
    unnamed.add(String(), 1000);
    EXPECT_THROW(unnamed.getImageListForConcatMuxer(), common::InvalidArgumentException);
}
