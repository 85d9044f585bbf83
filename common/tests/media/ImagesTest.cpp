#include "common/media/BorderImages.h"
#include "common/media/ImageCollections.h"

#include <gtest/gtest.h>

using common::BorderImages;
using common::BorderPosition;
using common::Image;
using common::ImageOrientation;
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
