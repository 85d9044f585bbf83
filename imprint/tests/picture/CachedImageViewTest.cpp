// The picture views fed by address: a cached picture shown at once without a fetch, an
// uncached one cleared and fetched (each assignment its own fetch), failures shown as such and
// tried again, and a picture that arrives for an address the view no longer has cached only.
#include "../support/ScratchFolder.h"

#include "imprint/config/IMRImage.h"
#include "imprint/picture/CachedImageView.h"
#include "imprint/picture/PictureEncoder.h"

#include "platform/core/ManualMainQueue.h"
#include "platform/core/ManualSerialQueue.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using imprint::CachedImageView;

class CachedImageViewTest : public testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&main);
        ASSERT_TRUE(scratch.made());
        red = write("red.png", 6, 4);
        blue = write("blue.png", 3, 5);
    }
    void TearDown() override { platform::setMainQueue(nullptr); }

    common::String write(const std::string& name, int width, int height) {
        const platform::Image picture(width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 120));
        const auto bytes = imprint::PictureEncoder::png(picture);
        std::ofstream(scratch.path / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), bytes->size());
        return imprint::IMRImage::fromFile((scratch.path / name).string()).imageURL();
    }
    /// The fetches read, and their answers reach the main queue.
    void finishFetches() {
        worker.runPending();
        main.runPending();
    }

    platform::ManualMainQueue main;
    platform::ManualSerialQueue worker;
    imprinttest::ScratchFolder scratch{"imprint-views"};
    imprint::PictureCache cache;
    imprint::PictureLoader loader{cache, worker};
    common::String red, blue;
};

TEST_F(CachedImageViewTest, CachedPicturesShowAtOnceAndOthersAreClearedWhileTheyCome) {
    CachedImageView view(loader);
    int changes = 0;
    view.onChange = [&] { ++changes; };
    view.setImageURL(red);
    EXPECT_FALSE(view.image()) << "nothing is shown while the picture comes";
    EXPECT_EQ(view.requests(), 1);
    finishFetches();
    ASSERT_TRUE(view.image());
    EXPECT_EQ(view.image()->width(), 6);
    EXPECT_TRUE(cache.get(red)) << "the fetched picture is cached under its address";

    // A new address clears the old picture until its own comes.
    view.setImageURL(blue);
    EXPECT_FALSE(view.image());
    finishFetches();
    ASSERT_TRUE(view.image());
    EXPECT_EQ(view.image()->width(), 3);

    // Back to the cached one: shown at once, no fetch.
    CachedImageView other(loader);
    other.setImageURL(red);
    ASSERT_TRUE(other.image());
    EXPECT_EQ(other.image(), cache.get(red));
    EXPECT_EQ(other.requests(), 0);

    // No address: no picture, no fetch.
    view.setImageURL(std::nullopt);
    EXPECT_FALSE(view.image());
    view.setImageURL(common::String(u""));
    EXPECT_FALSE(view.image());
    EXPECT_EQ(view.requests(), 2);
    EXPECT_GE(changes, 5) << "each change is told";
}

TEST_F(CachedImageViewTest, TwoViewsOfOneUncachedAddressFetchEachAndALatePictureIsOnlyCached) {
    CachedImageView first(loader), second(loader);
    first.setImageURL(red);
    second.setImageURL(red);
    EXPECT_EQ(first.requests() + second.requests(), 2) << "each assignment of an uncached address fetches";
    // The first is given another address before its picture comes.
    first.setImageURL(blue);
    finishFetches();
    ASSERT_TRUE(second.image());
    EXPECT_EQ(second.image()->width(), 6);
    ASSERT_TRUE(first.image());
    EXPECT_EQ(first.image()->width(), 3) << "the late red picture is not shown over blue";
    EXPECT_TRUE(cache.get(red) && cache.get(blue));
}

TEST_F(CachedImageViewTest, FailuresLeaveTheViewEmptyWithTheReasonAndAreTriedAgain) {
    std::ofstream(scratch.path / "broken.png") << "not a picture";
    const common::String broken = imprint::IMRImage::fromFile((scratch.path / "broken.png").string()).imageURL();
    const common::String missing = imprint::IMRImage::fromFile((scratch.path / "missing.png").string()).imageURL();
    for (const common::String& address : {broken, missing, common::String(u"ftp://example.org/a.png")}) {
        SCOPED_TRACE(address.toUtf8());
        CachedImageView view(loader);
        view.setImageURL(address);
        finishFetches();
        EXPECT_FALSE(view.image());
        EXPECT_FALSE(view.failure().empty());
        EXPECT_FALSE(cache.get(address)) << "nothing is cached";
        view.setImageURL(address);
        EXPECT_EQ(view.requests(), 2) << "the next assignment tries again";
        finishFetches();
    }
    // Once the file is whole, the same address shows.
    const platform::Image fixed(2, 2, std::vector<std::uint8_t>(16, 40));
    const auto bytes = imprint::PictureEncoder::png(fixed);
    std::ofstream(scratch.path / "broken.png", std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    CachedImageView view(loader);
    view.setImageURL(broken);
    finishFetches();
    EXPECT_TRUE(view.image());
    EXPECT_TRUE(view.failure().empty());
}

TEST_F(CachedImageViewTest, AViewGoneBeforeItsPictureCameIsNotTouchedAndBlurredViewsStartEmpty) {
    {
        CachedImageView gone(loader);
        gone.setImageURL(red);
    }
    finishFetches();
    EXPECT_TRUE(cache.get(red)) << "the fetch ran to its end and was cached";

    const auto picture = std::make_shared<platform::Image>(1, 1, std::vector<std::uint8_t>(4, 9));
    imprint::BlurredImageView blurred(loader, picture, picture);
    EXPECT_EQ(blurred.image(), picture);
    EXPECT_EQ(blurred.highlightedImage(), picture);
    EXPECT_FALSE(blurred.imageURL());
    EXPECT_FALSE(blurred.imageURLString);
    EXPECT_FALSE(blurred.effect());
    blurred.addBlur(8);
    EXPECT_EQ(blurred.image(), picture) << "its blur is the editor's filters' work";
    EXPECT_EQ(blurred.requests(), 0) << "no constructor fetches";
}

}  // namespace
