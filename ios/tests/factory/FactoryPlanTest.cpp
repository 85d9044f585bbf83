// Plan files read through the factory: each storage mode, names that must stay inside the
// assets folder, files that are missing or unreadable, and the day numbering that stored
// progress relies on.

#include "FactoryTestSupport.h"

#include "common/config/Translations.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"
#include "rizezivor/plans/Plans.h"

#include <stdexcept>

using namespace factorytest;

namespace {

using PlanPtr = std::shared_ptr<rizezivor::Plan>;

/// A small plan: a byte-order mark on the first line, CRLF line ends, a heading in two
/// languages, a reading and notes continued on a text line.
const std::string kPlanText =
    "\xEF\xBB\xBF\\id gospels\r\n"
    "\\title [en] Gospels\r\n"
    "\\title [fr] Évangiles\r\n"
    "\r\n"
    "\\day 1\r\n"
    "\\heading [en] Matthew\r\n"
    "\\heading [fr] Matthieu\r\n"
    "\\ref MAT.1\r\n"
    "\\notes [en] Think\r\n"
    "\\p Read slowly\r\n"
    "and pray.\r\n"
    "\\day 2\r\n"
    "\\ref MRK.1.1-8\r\n";

// How a data file is stored in the assets. Compressed is a setting of the whole library, while an
// encrypted asset is told by a name without a dot.
enum class Mode { Plain, Encrypted, Compressed };

class FactoryPlanTest : public FactoryTest {
protected:
    PlanPtr addPlan(const std::string& filename) {
        PlanPtr plan = mLibrary->getPlans().add(String(u"gospels"));
        plan->setPlanFilename(String::fromUtf8(filename));
        // A day count that differs from the two days in the sample file. After a load it shows
        // whether the count was replaced, and after a failed load whether it was left alone.
        plan->setDayCount(40);
        return plan;
    }

    /// A fresh app factory whose library stores its data files in the mode.
    void useMode(Mode mode) {
        // Replaces the fixture's library, so plans have to be added after this call; those added
        // earlier belong to the old one.
        mLibrary = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        mLibrary->setDataCompressed(mode == Mode::Compressed);
        // Comes last, so that the factory is wired to the new library with its storage flag
        // already set.
        wire(std::make_shared<ios::IOSFileManager>(), std::make_unique<ios::IOSFactory>());
    }

    /// Writes the text as the asset in the storage mode; false when the fixture cannot be made.
    bool writePlanFile(Mode mode, const std::string& name, const std::string& text) {
        switch (mode) {
        case Mode::Plain: writeAsset(name, text); return true;
        case Mode::Encrypted: {
            const std::string enciphered = encipherWithOpenssl(text, mFolder);
            // An empty result means that openssl gave no output. The caller then reports a fixture
            // problem rather than a wrong plan.
            if (enciphered.empty()) return false;
            writeAsset(name, enciphered);
            return true;
        }
        case Mode::Compressed: writeCompressedAsset(name, text); return true;
        }
        return false;
    }

    // Flattens the days into text lines, so that one comparison covers order, item types,
    // references, titles and notes. A title is written as language=text and a note as
    // marker:content, for example "  notes en=Think p:Read slowly and pray.". The reference is
    // asked for only where the item has one.
    static std::vector<std::string> describeDays(const rizezivor::Plan& plan) {
        std::vector<std::string> out;
        for (const auto& day : plan.getDays()) {
            out.push_back("day " + std::to_string(day->getDay()));
            for (const auto& item : day->getItems()) {
                std::string line = "  " + item->getItemType()->getText().toUtf8();
                if (item->hasReference()) line += " " + item->getReference()->getUsfmReferenceString().toUtf8();
                for (const auto& title : item->getTitle()) {
                    line += " " + title->getLanguage().toUtf8() + "=" + title->getText().toUtf8();
                }
                for (const auto& element : item->getNotes()) {
                    line += " " + element->getMarker().toUtf8() + ":" + element->getContent().toUtf8();
                }
                out.push_back(line);
            }
        }
        return out;
    }
};

TEST_F(FactoryPlanTest, PlanFileIsReadInEveryStorageMode) {
    // The text line "and pray." is joined to the \p line before it with one space. Neither the
    // byte-order mark nor the carriage returns may show up in these lines.
    const std::vector<std::string> expected = {"day 1",
                                               "  heading en=Matthew fr=Matthieu",
                                               "  reference MAT.1",
                                               "  notes en=Think p:Read slowly and pray.",
                                               "day 2",
                                               "  reference MRK.1.1-8"};
    const struct {
        Mode mode;
        const char* name;  // a name without "." is an encrypted asset
    } modes[] = {{Mode::Plain, "plans/gospels.txt"}, {Mode::Encrypted, "plans/GOSPELS"},
                 {Mode::Compressed, "plans/gospels.txt"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name + std::string(m.mode == Mode::Compressed ? " compressed" : ""));
        useMode(m.mode);
        if (!writePlanFile(m.mode, m.name, kPlanText)) {
            ADD_FAILURE() << "openssl could not make the encrypted fixture";
            // Goes on to the next mode, so a machine without a working openssl still tests the
            // compressed one.
            continue;
        }
        PlanPtr plan = addPlan(m.name);
        // Adding the plan reads nothing: the preset count still stands here, and becomes 2 only
        // after the load.
        EXPECT_EQ(plan->getDayCount(), 40);
        ASSERT_TRUE(mFactory->loadPlan(plan));
        EXPECT_TRUE(plan->isLoaded());
        EXPECT_EQ(plan->getId(), u"gospels");
        EXPECT_EQ(plan->getTitle().getString(String(u"fr")), u"Évangiles");
        EXPECT_EQ(describeDays(*plan), expected);
        EXPECT_EQ(plan->getDayCount(), 2);
        // Loaded once: asking again reads nothing and repeats no day.
        EXPECT_TRUE(mFactory->loadPlan(plan));
        EXPECT_EQ(plan->getDayCount(), 2);
    }
}

TEST_F(FactoryPlanTest, MissingRefusedOrUnreadableFilesGiveFalse) {
    // This file exists outside the assets folder and holds a readable plan, so a false result
    // comes from the name being refused, not from the file being absent or bad.
    writeBytes((mFolder / "outside.txt").string(), "\\day 1\n\\ref GEN.1\n");
    const std::string outsideFull = (mFolder / "outside.txt").string();
    for (Mode mode : {Mode::Plain, Mode::Compressed}) {
        useMode(mode);
        // A folder with a file's name: the path exists, but there is no file to read.
        std::filesystem::create_directories(mAssets / "plans" / "folder.txt");
        const std::vector<std::string> names = {"plans/missing.txt", "../outside.txt", "plans/../../outside.txt",
                                                outsideFull,         "plans/folder.txt", "",
                                                "   "};
        for (const std::string& name : names) {
            SCOPED_TRACE(name + (mode == Mode::Compressed ? " compressed" : " plain"));
            PlanPtr plan = addPlan(name);
            EXPECT_FALSE(mFactory->loadPlan(plan));
            EXPECT_FALSE(plan->isLoaded());
            EXPECT_TRUE(plan->getDays().isEmpty());
            // A failed load changes nothing in the plan, so the preset count is still there.
            EXPECT_EQ(plan->getDayCount(), 40);
        }
    }
}

TEST_F(FactoryPlanTest, PlanFileWithoutReadPermissionGivesFalse) {
    for (Mode mode : {Mode::Plain, Mode::Compressed}) {
        SCOPED_TRACE(mode == Mode::Compressed ? "compressed" : "plain");
        useMode(mode);
        ASSERT_TRUE(writePlanFile(mode, "locked.txt", kPlanText));
        std::filesystem::permissions(mAssets / "locked.txt", std::filesystem::perms::none);
        // Some users, such as root, can open a file whatever its permissions. The test would then
        // prove nothing, so it is skipped.
        if (std::FILE* probe = std::fopen((mAssets / "locked.txt").c_str(), "rb")) {
            std::fclose(probe);
            GTEST_SKIP() << "file permissions do not apply to this user";
        }
        PlanPtr plan = addPlan("locked.txt");
        EXPECT_FALSE(mFactory->loadPlan(plan));
        EXPECT_FALSE(plan->isLoaded());
        // Access is given back and the file removed, because the next mode writes its own asset
        // under the same name.
        std::filesystem::permissions(mAssets / "locked.txt", std::filesystem::perms::owner_all);
        std::filesystem::remove(mAssets / "locked.txt");
    }
}

TEST_F(FactoryPlanTest, PlainTextInACompressedPublicationIsNotRead) {
    // The library's flag decides how the file is read. Plain text is not tried as a second choice,
    // so a valid plan in the wrong form gives false.
    mLibrary->setDataCompressed(true);
    writeAsset("plans/plain.txt", "\\day 1\n\\ref GEN.1\n");
    PlanPtr plan = addPlan("plans/plain.txt");
    EXPECT_FALSE(mFactory->loadPlan(plan));
    EXPECT_FALSE(plan->isLoaded());
}

TEST_F(FactoryPlanTest, DaysAreNumberedInFileOrder) {
    // Stored progress finds day n as the n-th day: numbers that skip, repeat or start above 1
    // are replaced, the items stay with their day.
    writeAsset("plan.txt", "\\day 3\n\\ref GEN.3\n\\day 3\n\\ref GEN.4\n\\day 9\n\\ref GEN.9\n");
    PlanPtr plan = addPlan("plan.txt");
    ASSERT_TRUE(mFactory->loadPlan(plan));
    EXPECT_EQ(describeDays(*plan), (std::vector<std::string>{"day 1", "  reference GEN.3", "day 2",
                                                             "  reference GEN.4", "day 3", "  reference GEN.9"}));
    // Looking up day 2 finds the second day of the file, although no line there says 2.
    EXPECT_EQ(plan->getDay(2)->getItems().get(0)->getReference()->getUsfmReferenceString(), u"GEN.4");
}

TEST_F(FactoryPlanTest, EmptyPlanFileIsReadAndNoPlanIsAnError) {
    writeAsset("empty.txt", "");
    PlanPtr plan = addPlan("empty.txt");
    // An empty file differs from a missing one: it counts as read, and the preset 40 gives way to
    // 0 days.
    EXPECT_TRUE(mFactory->loadPlan(plan));
    EXPECT_TRUE(plan->isLoaded());
    EXPECT_EQ(plan->getDayCount(), 0);
    // A null plan is a caller's mistake and throws, while a file that can't be read only returns
    // false.
    EXPECT_THROW(mFactory->loadPlan(nullptr), std::invalid_argument);
}

} // namespace
