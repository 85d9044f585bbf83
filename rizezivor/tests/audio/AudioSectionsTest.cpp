#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <memory>

namespace rizezivor {
namespace {

using common::String;

// Sections are keyed by the reference string: references that write the same text share a
// section, whose reference is replaced by the newest.
TEST(AudioSectionsTest, SectionsAreKeyedByTheReferenceString) {
    AudioSections sections;
    auto first = std::make_shared<Reference>(String(u"JHN 3:16"));
    auto same = std::make_shared<Reference>(String(u"JHN.3.16"));
    auto other = std::make_shared<Reference>(String(u"C01|JHN.3.16"));

    EXPECT_EQ(AudioSections::getReferenceString(first), u"JHN.3.16");
    auto section = sections.addAudioSection(first);
    EXPECT_EQ(sections.addAudioSection(same), section);
    EXPECT_EQ(section->getReference(), same);
    EXPECT_NE(sections.addAudioSection(other), section);
    EXPECT_EQ(sections.size(), 2);
    EXPECT_EQ(sections.getAudioSection(std::make_shared<Reference>(String(u"JHN 3:16"))), section);

    // A reference without a book has a blank key and finds nothing.
    auto noBook = std::make_shared<Reference>(String(u""));
    EXPECT_EQ(AudioSections::getReferenceString(noBook), u"");
    EXPECT_EQ(sections.getAudioSection(noBook), nullptr);
    EXPECT_EQ(sections.getAudioSection(nullptr), nullptr);

    // Reference texts: the same text twice is one section, holding the second reference.
    AudioSections byText;
    auto mat = byText.addAudioSection(String(u"MAT.5"));
    auto again = byText.addAudioSection(String(u"MAT.5"));
    EXPECT_EQ(again, mat);
    EXPECT_NE(byText.addAudioSection(String(u"C01|MAT.5")), mat) << "the collection id is part of the key";
    EXPECT_EQ(byText.size(), 2);
}

} // namespace
} // namespace rizezivor
