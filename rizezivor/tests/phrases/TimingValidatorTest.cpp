#include "rizezivor/phrases/TimingValidator.h"

#include "common/build/TomewrightProgram.h"
#include "common/config/TranslationMappings.h"
#include "common/lang/Create.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/phrases/PhrasesInfo.h"
#include "rizezivor/tests/timings/TimingsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using timingstest::timingsOf;

const String kNoTimings = u"Audio_Timing_File_Validation_No_Timings_Found";
const String kMissing = u"Audio_Timing_File_Validation_Missing";
const String kNotSplit = u"Audio_Timing_File_Validation_Verse_Not_Split";

class TimingValidatorTest : public ::testing::Test {
protected:
    // A chapter of verses, each of one or two phrases (a comma splits them).
    std::shared_ptr<Chapter> chapterOf(const std::vector<const char16_t*>& verses) {
        auto chapter = std::make_shared<Chapter>(0, 1);
        int number = 1;
        for (const char16_t* text : verses) chapter->addElement(u"v", String::number(number++), text);
        return chapter;
    }

    String validate(const std::vector<const char16_t*>& verses, const std::vector<const char16_t*>& labels) {
        auto info = std::make_shared<PhrasesInfo>();
        String report = TimingValidator(mLibrary, mMappings).validateTimings(info, mBook, chapterOf(verses), *timingsOf(labels));
        EXPECT_TRUE(info->isIncludeAbcInPhraseMarkers()) << "the settings get phrase letters";
        return report;
    }

    std::shared_ptr<AppLibrary> mLibrary = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    std::shared_ptr<common::TranslationMappings> mMappings = std::make_shared<common::TranslationMappings>();
    std::shared_ptr<Book> mBook = std::make_shared<Book>();
};

TEST_F(TimingValidatorTest, ReportsMissingPhrasesAndVersesTimedWhole) {
    const char16_t* twoPhrases = u"First part, and the second part.";
    const char16_t* onePhrase = u"Only one phrase here.";
    const char16_t* threePhrases = u"One part, two part, three part here.";
    struct Case {
        const char* name;
        std::vector<const char16_t*> verses;
        std::vector<const char16_t*> labels;
        String report;
    };
    const std::vector<Case> cases = {
        {"every phrase timed", {twoPhrases, onePhrase}, {u"1a", u"1b", u"2"}, u""},
        {"verse 1 timed whole", {twoPhrases, onePhrase}, {u"1", u"2"}, kNotSplit + u" 1"},
        {"verse timing covers phrase a", {twoPhrases, onePhrase}, {u"1", u"1b", u"2"}, u""},
        {"then a third phrase missing", {threePhrases, onePhrase}, {u"1", u"1b", u"2"}, kMissing + u" 1c. "},
        {"one phrase missing", {twoPhrases}, {u"1a"}, kMissing + u" 1b. "},
        {"two verses missing", {onePhrase, onePhrase, onePhrase}, {u"2"}, kMissing + u" 1, 3. "},
        {"both kinds", {twoPhrases, onePhrase, twoPhrases}, {u"1", u"3a"}, kMissing + u" 2, 3b. " + kNotSplit + u" 1"},
        {"no timings at all", {twoPhrases}, {}, kNoTimings + u". "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validate(c.verses, c.labels), c.report);
    }
}

TEST_F(TimingValidatorTest, ReportTextsComeFromTheTranslations) {
    mMappings->setLanguage(u"fr");
    mMappings->addOrModifyTranslation(u"fr", kMissing, u"Manquent :");
    mMappings->addOrModifyTranslation(u"de", kNotSplit, u"Nicht geteilt:");
    TimingValidator validator(mLibrary, mMappings);
    EXPECT_EQ(validator.getString(kMissing), u"Manquent :");
    EXPECT_EQ(validator.getString(kNotSplit), u"Nicht geteilt:") << "the first translation there is";
    EXPECT_EQ(validator.getString(kNoTimings), kNoTimings);
    EXPECT_EQ(validate({u"One, two.", u"Three four."}, {u"1"}), u"Manquent : 2. Nicht geteilt: 1");
}

} // namespace
} // namespace rizezivor
