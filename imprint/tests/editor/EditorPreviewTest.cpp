// The editor's picture while the reader moves the filter sliders: the screen shows a preview
// scaled down to the composite's side, filtered once the changes have rested, while the whole
// picture is filtered only when it is asked for (the snapshot), always with the latest values.
#include "imprint/config/IMRConfig.h"
#include "imprint/editor/IMRCustomizeViewController.h"
#include "imprint/picture/PictureEncoder.h"
#include "imprint/picture/PictureFilters.h"

#include "../support/ScratchFolder.h"

#include "platform/core/ManualMainQueue.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using imprint::IMRCustomizeViewController;
using imprint::PictureFilters;
using std::chrono::milliseconds;

platform::Image stripes(int width, int height) {
    std::vector<std::uint8_t> rgba(std::size_t(width) * height * 4, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            p[0] = (x / 7) % 2 ? 230 : 20;
            p[1] = static_cast<std::uint8_t>(y * 255 / height);
            p[2] = 90;
        }
    }
    return platform::Image(width, height, std::move(rgba));
}

class EditorPreviewTest : public testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&queue);
        ASSERT_TRUE(folder.made());
        imprint::IMRConfig::instance().images.clear();
    }
    void TearDown() override {
        editor.reset();
        queue.advance(milliseconds(500));
        imprint::IMRConfig::instance().images.clear();
        platform::setMainQueue(nullptr);
    }
    /// The editor opened over a picture of that size.
    void open(int width, int height) {
        // A name of its own: the shared cache keeps pictures by address.
        const auto file = folder.path / ("picture-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        const auto bytes = imprint::PictureEncoder::png(stripes(width, height));
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
        imprint::IMRConfig::instance().images = {imprint::IMRImage::fromFile(file.string())};
        editor = std::make_shared<IMRCustomizeViewController>();
        editor->loadViewIfNeeded();
    }

    platform::ManualMainQueue queue;
    imprinttest::ScratchFolder folder;
    std::shared_ptr<IMRCustomizeViewController> editor;
};

TEST_F(EditorPreviewTest, ThePreviewCoversTheCompositeAndIsNeverScaledUp) {
    struct Case {
        int width, height;
        int previewWidth, previewHeight;
    };
    // Covering 360 x 360: the shorter side becomes 360.
    const Case cases[] = {{1200, 900, 480, 360}, {900, 1800, 360, 720}, {360, 360, 360, 360}, {200, 120, 200, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        open(c.width, c.height);
        ASSERT_TRUE(editor->previewPicture());
        EXPECT_EQ(editor->previewPicture()->width(), c.previewWidth);
        EXPECT_EQ(editor->previewPicture()->height(), c.previewHeight);
        EXPECT_EQ(editor->shownSize(), std::make_pair(c.width, c.height));
    }
    // A display of scale 2 asks for twice the side: the preview is made anew from the picture.
    open(1200, 900);
    editor->setPreviewSide(720);
    EXPECT_EQ(editor->previewPicture()->width(), 960);
    EXPECT_EQ(editor->previewPicture()->height(), 720);
}

TEST_F(EditorPreviewTest, SliderStepsAreFilteredOnceTheyRestAndTheWholePictureWhenAskedFor) {
    open(1200, 900);
    const auto unfiltered = editor->previewPicture();
    ASSERT_TRUE(unfiltered);

    // Three steps of a drag, 40 ms apart: nothing is filtered until the last has rested.
    editor->setImageBrightness(0.1f);
    queue.advance(milliseconds(40));
    editor->setImageBlur(3);
    queue.advance(milliseconds(40));
    editor->setImageBlur(6);
    EXPECT_TRUE(editor->previewPending());
    queue.advance(milliseconds(IMRCustomizeViewController::kPreviewDelayMs - 1));
    EXPECT_EQ(editor->previewPicture(), unfiltered) << "the last step has not rested yet";
    queue.advance(milliseconds(1));
    EXPECT_FALSE(editor->previewPending());
    ASSERT_NE(editor->previewPicture(), unfiltered);

    // The preview is the scaled picture with the last values, the blur scaled with it.
    const platform::Image expectedPreview =
        PictureFilters::blur(PictureFilters::colourControls(*unfiltered, {0.1f, 1, 1}), 6 * 480.0 / 1200);
    EXPECT_EQ(editor->previewPicture()->rgba(), expectedPreview.rgba());

    // The snapshot's picture: the whole one, with the same values, even before the preview.
    editor->setImageBlur(2);
    EXPECT_TRUE(editor->previewPending());
    const auto whole = editor->shownPicture();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width(), 1200);
    const platform::Image expectedWhole = PictureFilters::blur(PictureFilters::colourControls(stripes(1200, 900), {0.1f, 1, 1}), 2);
    EXPECT_EQ(whole->rgba(), expectedWhole.rgba());
    EXPECT_EQ(editor->shownPicture(), whole) << "asked again without a change: not filtered again";
}

TEST_F(EditorPreviewTest, APendingPreviewOutlivesNoEditorAndFiltersBackToNothing) {
    open(600, 600);
    const auto unfiltered = editor->previewPicture();
    editor->setImageContrast(1.5f);
    editor->setImageContrast(1);
    queue.advance(milliseconds(IMRCustomizeViewController::kPreviewDelayMs));
    EXPECT_EQ(editor->previewPicture(), unfiltered) << "back at no filter: the scaled picture itself";
    editor->setImageSaturation(0);
    editor.reset();
    EXPECT_EQ(queue.advance(milliseconds(200)), 0u) << "the closed editor's preview is cancelled";
}

TEST_F(EditorPreviewTest, TheOpenedPictureIsReadOnceAndItsChooserViewTakesItFromTheCache) {
    open(640, 480);
    ASSERT_EQ(editor->pictureViews().size(), 1u);
    const auto& view = *editor->pictureViews().front();
    ASSERT_TRUE(view.image()) << "shown at once";
    EXPECT_EQ(view.image()->width(), 640);
    EXPECT_EQ(view.requests(), 0) << "the editor's own reading filled the cache";
    // A second opening over the same address needs no file any more.
    const common::String address = imprint::IMRConfig::instance().images.front().imageURL();
    std::filesystem::remove(folder.path / "picture-640x480.png");
    editor = std::make_shared<IMRCustomizeViewController>();
    editor->loadViewIfNeeded();
    EXPECT_EQ(editor->shownSize(), std::make_pair(640, 480));
    EXPECT_EQ(editor->lastAlert().toUtf8(), "");
    EXPECT_TRUE(imprint::IMRConfig::instance().imageCache.get(address));
}

}  // namespace
