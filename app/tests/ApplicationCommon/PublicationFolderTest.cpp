// Each publication's data folder by the identity its definition gives: the shared folder stays
// with the first publication that starts, every other gets one of its own, and a definition
// without a usable package name keeps the shared one.

#include "ApplicationCommon/PublicationFolder.h"
#include "ApplicationCommon/SupportFolders.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;
using app::PublicationFolder;
using common::String;

namespace {

// A file that can't be opened reads as empty text, so a missing claim shows up as a failed
// comparison and not as an exception.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PublicationFolderTest : public ::testing::Test {
protected:
    apptest::TempFolder temp;

    // Writes the definition as Config.xml into its own folder below the temporary one and returns
    // that folder, which is what identityOf expects.
    fs::path publication(const std::string& name, const std::string& definition) {
        const fs::path folder = temp.path() / name;
        apptest::writeFile(folder / "Config.xml", definition);
        return folder;
    }
};

TEST_F(PublicationFolderTest, TheIdentityIsTheDefinitionsPackageNameWhenItIsADottedIdentifier) {
    struct Case {
        const char* definition;
        std::optional<String> expected;
    };
    // An identity needs at least two parts joined by dots, none of them empty or starting with a
    // digit. Underscores and hyphens are accepted, and blanks around the name are trimmed. A slash
    // is refused, which matters because the identity becomes part of a folder name. An unclosed
    // package element counts as no name at all.
    const std::vector<Case> cases = {
        {"<app-definition><project-name>A</project-name>\n  <package> org.example.web.sample\n</package></app-definition>",
         String(u"org.example.web.sample")},
        {"<app-definition><package>org.example.my_app-2</package></app-definition>", String(u"org.example.my_app-2")},
        {"<app-definition><package>single</package></app-definition>", std::nullopt},
        {"<app-definition><package>org..example</package></app-definition>", std::nullopt},
        {"<app-definition><package>org.1example</package></app-definition>", std::nullopt},
        {"<app-definition><package>org.example/../x</package></app-definition>", std::nullopt},
        {"<app-definition><package>org.example.</package></app-definition>", std::nullopt},
        {"<app-definition><package></package></app-definition>", std::nullopt},
        {"<app-definition><package>org.example.open", std::nullopt},
        {"<app-definition></app-definition>", std::nullopt},
    };
    int index = 0;
    for (const auto& c : cases) {
        // The running number gives each case a new folder, so no definition from an earlier case
        // is read again.
        const fs::path folder = publication("p" + std::to_string(index++), c.definition);
        EXPECT_EQ(PublicationFolder::identityOf(folder), c.expected) << c.definition;
    }
    EXPECT_EQ(PublicationFolder::identityOf(temp.path() / "none"), std::nullopt) << "no definition (or an encrypted one)";
    // "a." counts towards the length: 2 + 198 is exactly 200 and passes, while 2 + 199 is 201 and
    // fails.
    EXPECT_TRUE(PublicationFolder::isIdentity(String(u"a.") + String(std::u16string(198, u'b'))));
    EXPECT_FALSE(PublicationFolder::isIdentity(String(u"a.") + String(std::u16string(199, u'b')))) << "at most 200 characters";
}

TEST_F(PublicationFolderTest, TheSharedFolderStaysWithTheFirstPublicationAndEveryOtherGetsItsOwn) {
    const String shared = app::applicationId();
    // The claim is a file inside the shared folder that holds the identity of the publication
    // owning it.
    const fs::path claim = temp.path() / shared.toUtf8() / PublicationFolder::ClaimFileName;
    // A reader's data from before: the folder is there, unclaimed.
    apptest::writeFile(temp.path() / shared.toUtf8() / "user-defaults.ini", "[defaults]\n");
    // Asking for the name also writes the claim, so the order of these calls matters. An existing
    // folder without a claim goes to whoever asks first, which keeps earlier data in use.
    EXPECT_EQ(PublicationFolder::folderName(temp.path(), String(u"org.example.web.sample")), shared);
    EXPECT_EQ(readFile(claim), "org.example.web.sample");
    EXPECT_EQ(PublicationFolder::folderName(temp.path(), String(u"org.example.web.sample")), shared) << "again";
    // The claim names another publication, so this one gets the shared name, a dot and its own
    // identity.
    EXPECT_EQ(PublicationFolder::folderName(temp.path(), String(u"org.example.other")), shared + u".org.example.other");
    EXPECT_EQ(PublicationFolder::folderName(temp.path(), std::nullopt), shared) << "no identity: the shared folder";
    // An unusable identity is treated like none: it gets the shared folder even though that is
    // claimed, and its text never enters a folder name.
    EXPECT_EQ(PublicationFolder::folderName(temp.path(), String(u"../x")), shared);
    // None of the later calls, with another identity or without a valid one, may rewrite the
    // claim.
    EXPECT_EQ(readFile(claim), "org.example.web.sample") << "claimed once";

    // A fresh data folder: the first publication to start claims it.
    apptest::TempFolder fresh;
    // The same two identities start in the opposite order here and swap folders, so the order of
    // starting decides and not the name. This time the shared folder doesn't exist yet either.
    EXPECT_EQ(PublicationFolder::folderName(fresh.path(), String(u"org.example.other")), shared);
    EXPECT_EQ(PublicationFolder::folderName(fresh.path(), String(u"org.example.web.sample")),
              shared + u".org.example.web.sample");
}

}  // namespace
