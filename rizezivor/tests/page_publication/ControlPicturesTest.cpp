// The control pictures the pages name (check boxes, radio buttons, the quiz's arrow and keypad
// keys, the edit, open and close marks), in the light and the dark theme, over the sample
// publication, which ships none of them: each is a file the publication has or a built-in drawing,
// never a name that loads nothing.

#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationType.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"
#include "rizezivor/download/DownloadDisplayWriter.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/writer/PlanDisplayWriter.h"
#include "rizezivor/writer/QuizDisplayWriter.h"
#include "rizezivor/search/SearchDisplayWriter.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"
#include "rizezivor/writer/ControlPictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

class ControlPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = publicationtest::sampleFolder();
        ASSERT_FALSE(folder.empty()) << "samples/web not found";
        sample = publicationtest::SamplePublication::open(folder);
        ControlPictures::setPublicationFolder(folder);
    }
    void TearDown() override { ControlPictures::setPublicationFolder({}); }

    /// The picture of a note popup's edit link, as the popup's page writes it.
    static String editIcon(AnnotationsDisplayWriter& writer) {
        Annotation note(AnnotationType::NOTE);
        note.setText(u"A note");
        const std::string page = writer.getHtmlForNote(note).toUtf8();
        const std::string link = "<a href=\"A-0\"><img src=\"";
        const auto at = page.find(link);
        if (at == std::string::npos) return String(u"<no edit link>");
        const auto from = at + link.size();
        return String::fromUtf8(page.substr(from, page.find('"', from) - from));
    }

    /// Every address the writers give for their control pictures in the current theme.
    std::vector<std::string> addresses() {
        auto library = sample->library();
        PlanDisplayWriter plans(library);
        SearchDisplayWriter search(library);
        AnnotationsDisplayWriter annotations(library);
        QuizDisplayWriter quiz(library, sample->collection(u"C01"), nullptr);
        DownloadDisplayWriter downloads(library);
        std::vector<String> found{downloads.getCheckboxImageFilename(true), downloads.getCheckboxImageFilename(false),
                                  downloads.getDownloadDoneImageFilename(),
                                  plans.getRadioButtonImageFilename(true), plans.getRadioButtonImageFilename(false),
                                  plans.getCheckboxImageFilename(true),    plans.getCheckboxImageFilename(false),
                                  search.getCheckboxImageFilename(true),   search.getCheckboxImageFilename(false),
                                  editIcon(annotations),                   quiz.getNextArrowImage(false),
                                  quiz.getNextArrowImage(true),            quiz.getBackspaceImage(),
                                  quiz.getUnlockImage(),                   sample->writer().getLaunchIconFilename(),
                                  sample->writer().getCloseIconFilename()};
        std::vector<std::string> out;
        for (const String& address : found) out.push_back(address.toUtf8());
        return out;
    }

    std::filesystem::path folder;
    std::unique_ptr<publicationtest::SamplePublication> sample;
};

TEST_F(ControlPicturesTest, EveryControlPictureIsShippedOrDrawnInEachTheme) {
    for (const char16_t* theme : {u"Normal", u"Dark"}) {
        SCOPED_TRACE(String(theme).toUtf8());
        sample->library()->getConfig().setCurrentColorTheme(String(theme));
        for (const std::string& address : addresses()) {
            SCOPED_TRACE(address.substr(0, 60));
            if (address.rfind("data:image/svg+xml,", 0) == 0) {
                EXPECT_NE(address.find("%3Csvg"), std::string::npos) << "a drawing";
                EXPECT_EQ(address.find_first_of("\"'<> "), std::string::npos) << "safe in markup and scripts";
                continue;
            }
            const std::string name = address.substr(address.rfind('/') + 1);
            EXPECT_TRUE(std::filesystem::is_regular_file(folder / name)) << name << " is neither shipped nor built in";
        }
    }
}

TEST_F(ControlPicturesTest, APictureThePublicationShipsIsItsOwn) {
    // The sample ships its note mark; a checkbox it does not ship is drawn.
    EXPECT_EQ(ControlPictures::address(u"ic_note_24_black.png", u"base/ic_note_24_black.png").toUtf8(), "base/ic_note_24_black.png");
    EXPECT_EQ(ControlPictures::address(u"ic_checkbox_24_black.png").toUtf8().rfind("data:image/svg+xml,", 0), 0u);
    EXPECT_FALSE(ControlPictures::builtIn(u"ic_checkbox_24_black.png").empty());
    EXPECT_TRUE(ControlPictures::builtIn(u"../Config.xml").empty());
    ControlPictures::setPublicationFolder({});
    EXPECT_EQ(ControlPictures::address(u"ic_checkbox_24_black.png").toUtf8(), "ic_checkbox_24_black.png")
        << "without a known folder the writer's name stands";
}

}  // namespace
}  // namespace rizezivor
