// The templates the tool reads are what the library's slideshow writer writes: a slideshow made
// and written by the writer reads back, field by field, as the tool's records.
#include "reelwright/src/slideshow/TemplateReader.h"

#include "common/media/ImageRect.h"
#include "rizezivor/parser/slideshow/Slide.h"
#include "rizezivor/parser/slideshow/Slideshow.h"
#include "rizezivor/parser/slideshow/SlideshowWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using common::String;
using reelwright::slideshow::TemplateReader;

// Builds two slides in memory, writes them to XML text and parses that text with the tool's
// reader, so a name or layout changed on only one side fails here. The first slide sets nearly
// every field, the second almost none.
TEST(WriterContractTest, WhatTheWriterWritesTheToolReads) {
    auto slideshow = std::make_shared<rizezivor::Slideshow>();
    auto first = slideshow->addSlide();
    first->setClipAudioFilename(String(u"audio/clip 1.mp3"));
    // The ampersand is a special character in XML, so the name comes back unchanged only if the
    // writer escapes it and the reader undoes that.
    first->setBackgroundAudioFilename(String(u"music & more.mp3"));
    first->setBackgroundAudioAction(rizezivor::Slide::PLAY);
    // Two pictures, one under "default" and one under "fr": the record must hold pics/field.jpg
    // and not the French one.
    first->getImage().add(String(u"default"), String(u"pics/field.jpg"));
    first->getImage().add(String(u"fr"), String(u"pics/champ.jpg"));
    first->setMotionStart(common::ImageRect(0, 0, 1, 1));
    first->setMotionEnd(common::ImageRect(0.125f, 0.25f, 0.5f, 0.5f));
    first->setTimingStart(100);
    first->setTimingEnd(4300);
    first->setDuration(4200);
    first->setTransitionType(String(u"wipeleft"));
    first->setTransitionDuration(500);
    auto second = slideshow->addSlide();
    second->getImage().add(String(u"default"), String(u"still.jpg"));
    second->setDuration(1000);

    rizezivor::SlideshowWriter writer(slideshow);
    writer.write();
    const std::string xml = writer.getXmlString().toUtf8();
    const auto records = TemplateReader::readText(xml);
    // An assertion that ends the test, because slides[0] and slides[1] are indexed below and a
    // shorter list would be read past its end.
    ASSERT_EQ(records.slides.size(), 2u) << xml;

    const auto& one = records.slides[0];
    EXPECT_EQ(one.narrationFilename.toUtf8(), "audio/clip 1.mp3") << xml;
    EXPECT_EQ(one.backgroundFilename.toUtf8(), "music & more.mp3");
    EXPECT_EQ(one.image.toUtf8(), "pics/field.jpg") << "the picture without a language";
    // Only the presence of both motions is checked; their numbers are not compared.
    EXPECT_FALSE(one.motionStart.isNull());
    EXPECT_FALSE(one.motionEnd.isNull());
    // The record holds times as text, so the integer 4200 is expected back as the string "4200",
    // without a unit or decimals.
    EXPECT_EQ(one.timingDuration.toUtf8(), "4200");
    EXPECT_EQ(one.timingStart.toUtf8(), "100");
    EXPECT_EQ(one.timingEnd.toUtf8(), "4300");
    EXPECT_EQ(one.transitionDuration.toUtf8(), "500");
    // The transition's name as its attribute and as its text, which the tool reads in that order.
    EXPECT_EQ(one.transitionType.toUtf8(), "wipeleft");
    EXPECT_EQ(one.transitionText.toUtf8(), "wipeleft");

    const auto& two = records.slides[1];
    EXPECT_EQ(two.image.toUtf8(), "still.jpg");
    EXPECT_EQ(two.timingDuration.toUtf8(), "1000");
    // The second slide set no narration or transition. Null and empty are both accepted, so the
    // test does not fix how an unset field is represented.
    EXPECT_TRUE(two.narrationFilename.isNull() || two.narrationFilename.isEmpty());
    EXPECT_TRUE(two.transitionType.isNull() || two.transitionType.isEmpty());
}
