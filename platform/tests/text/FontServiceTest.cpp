// The process's font service over the publication fonts of the sample: the face of a real
// file against fc-scan's reading of it, registration kept per file, and every bad name or
// broken file refused with the system font left in use, and tried again once mended.
#include "platform/text/FontconfigFontService.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

using platform::FontconfigFontService;
using platform::FontService;

std::filesystem::path sampleFont(const char* name) {
    return testenv::sourceDir() / "samples" / "web" / name;
}

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// What fc-scan says of the file (its own reading, apart from FreeType's use here).
std::string fcScan(const std::filesystem::path& file, const char* format) {
    const std::string command = "fc-scan --format '" + std::string(format) + "' '" + file.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> chunk{};
    while (pipe && fgets(chunk.data(), chunk.size(), pipe.get())) out += chunk.data();
    return out;
}

/// Runs a fontTools script (Debian's python3-fonttools); false when it is not there or fails.
bool fontTools(const std::string& script) {
    if (std::system("/usr/bin/python3 -c 'import fontTools' 2>/dev/null") != 0) return false;
    const std::string command = "/usr/bin/python3 - <<'PYEOF'\nfrom fontTools.ttLib import TTFont, TTCollection\n" + script + "\nPYEOF";
    return std::system(command.c_str()) == 0;
}

/// What fontTools reads as the PostScript name (name 6) of the first font of the file.
std::string fontToolsPostScriptName(const std::filesystem::path& file) {
    const std::string out = file.string() + ".name";
    const std::string open = file.extension() == ".ttc" ? "TTCollection('" + file.string() + "').fonts[0]"
                                                        : "TTFont('" + file.string() + "')";
    if (!fontTools("open('" + out + "', 'w').write(" + open + "['name'].getDebugName(6) or '')")) return "?";
    std::string name = bytesOf(out);
    std::filesystem::remove(out);
    return name;
}

class FontServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(sampleFont("DejaVuSans.ttf"))) GTEST_SKIP() << "no sample fonts";
        folder = std::filesystem::temp_directory_path() / ("kav-fonts-" + std::to_string(::getpid()) + "-" +
                                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void write(const char* name, const std::string& bytes) { std::ofstream(folder / name, std::ios::binary) << bytes; }

    std::filesystem::path folder;
    FontconfigFontService service;
};

TEST_F(FontServiceTest, AFontFileGivesTheFaceFcScanReadsAndIsRegisteredOnce) {
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSerif-Bold.ttf"}) {
        SCOPED_TRACE(name);
        std::filesystem::copy_file(sampleFont(name), folder / name);
        const auto changes = service.fontsChanged();
        auto face = service.registerFile(folder, common::String::fromUtf8(name));
        ASSERT_TRUE(face);
        EXPECT_EQ(face->postScriptName.toUtf8(), fcScan(folder / name, "%{postscriptname}"));
        EXPECT_EQ(face->family.toUtf8(), fcScan(folder / name, "%{family[0]}"));
        EXPECT_EQ(std::to_string(face->weight), fcScan(folder / name, "%{weight}"));
        EXPECT_FALSE(face->italic);
        EXPECT_EQ(service.fontsChanged(), changes + 1);
        // Asked again, the face comes from memory and nothing changes.
        auto again = service.registerFile(folder, common::String::fromUtf8(name));
        ASSERT_TRUE(again);
        EXPECT_EQ(again->postScriptName, face->postScriptName);
        EXPECT_EQ(service.fontsChanged(), changes + 1);
    }
}

TEST_F(FontServiceTest, NamesThatLeaveTheFolderAreRefusedBeforeAnyFileIsOpened) {
    std::filesystem::copy_file(sampleFont("DejaVuSans.ttf"), folder / "DejaVuSans.ttf");
    const common::String bad[] = {u"",
                                  u"../DejaVuSans.ttf",
                                  u"sub/DejaVuSans.ttf",
                                  common::String::fromUtf8(sampleFont("DejaVuSans.ttf").string()),
                                  u"..\\DejaVuSans.ttf",
                                  u"..",
                                  u".",
                                  common::String(std::u16string(u"DejaVuSans.ttf\0x", 16))};
    for (const auto& name : bad) {
        SCOPED_TRACE(name.toUtf8());
        EXPECT_TRUE(FontService::badFileName(name));
        EXPECT_FALSE(service.registerFile(folder, name));
    }
    EXPECT_FALSE(FontService::badFileName(u"DejaVuSans.ttf"));
    EXPECT_FALSE(FontService::badFileName(u"Noto..Serif.ttf")) << "dots inside a name are no folder";
    EXPECT_EQ(service.fontsChanged(), 0u);
}

TEST_F(FontServiceTest, BrokenFilesGiveNoFaceAndAreTriedAgainOnceMended) {
    const std::string font = bytesOf(sampleFont("DejaVuSans.ttf"));
    ASSERT_GT(font.size(), 1000u);
    write("truncated.ttf", font.substr(0, 100));
    write("text.ttf", "This is a text file, renamed.\n");
    write("empty.ttf", "");
    std::filesystem::create_symlink(sampleFont("DejaVuSans.ttf"), folder / "link.ttf");
    std::filesystem::create_directory(folder / "folder.ttf");
    for (const char* name : {"truncated.ttf", "text.ttf", "empty.ttf", "link.ttf", "folder.ttf", "missing.ttf"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(service.registerFile(folder, common::String::fromUtf8(name)));
    }
    for (const char* name : {"truncated.ttf", "text.ttf", "empty.ttf"}) EXPECT_FALSE(FontService::readFace(bytesOf(folder / name)));
    EXPECT_EQ(service.fontsChanged(), 0u);
    // A failure is not kept: the mended file is taken.
    write("truncated.ttf", font);
    auto face = service.registerFile(folder, u"truncated.ttf");
    ASSERT_TRUE(face);
    EXPECT_EQ(face->postScriptName, u"DejaVuSans");
}

// Debian's Noto fonts: a family with a space and several faces, a right-to-left script and a
// collection of ten faces (its first face is taken), each named as fc-scan and fontTools read it.
TEST_F(FontServiceTest, NotoFontsAndACollectionGiveThePostScriptNamesOtherReadersGive) {
    struct Case {
        const char* installed;
        const char* family;
        bool bold;
    };
    const Case cases[] = {
        {"/usr/share/fonts/truetype/noto/NotoSerif-Regular.ttf", "Noto Serif", false},
        {"/usr/share/fonts/truetype/noto/NotoSerif-Bold.ttf", "Noto Serif", true},
        {"/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf", "Noto Naskh Arabic", false},
        {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", "Noto Sans CJK JP", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installed);
        const std::filesystem::path installed(c.installed);
        if (!std::filesystem::exists(installed)) GTEST_SKIP() << c.installed << " is not installed (fonts-noto-core, fonts-noto-cjk)";
        std::filesystem::copy_file(installed, folder / installed.filename());
        auto face = service.registerFile(folder, common::String::fromUtf8(installed.filename().string()));
        ASSERT_TRUE(face);
        const std::string postScript = face->postScriptName.toUtf8();
        EXPECT_EQ(postScript, fcScan(folder / installed.filename(), "%{postscriptname}\n").substr(0, postScript.size()));
        EXPECT_EQ(postScript, fontToolsPostScriptName(folder / installed.filename()));
        EXPECT_EQ(face->family.toUtf8(), c.family);
        EXPECT_EQ(face->weight >= 200, c.bold);
    }
}

// Broken fonts made with fontTools: no PostScript name (name 6), and a font cut in the middle
// of its tables. Neither is registered, and the failure is not kept.
TEST_F(FontServiceTest, FontsBrokenWithFontToolsAreRefusedAndTriedAgain) {
    const std::string source = sampleFont("DejaVuSans.ttf").string();
    const std::string made = (folder / "made.ttf").string();
    if (!fontTools("f = TTFont('" + source + "'); f['name'].names = [n for n in f['name'].names if n.nameID != 6]; f.save('" +
                   (folder / "noname.ttf").string() + "')\nTTFont('" + source + "').save('" + made + "')")) {
        GTEST_SKIP() << "python3-fonttools is not installed";
    }
    const std::string whole = bytesOf(made);
    write("cut.ttf", whole.substr(0, whole.size() / 2));
    for (const char* name : {"noname.ttf", "cut.ttf"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(service.registerFile(folder, common::String::fromUtf8(name)));
    }
    EXPECT_EQ(service.fontsChanged(), 0u);
    write("cut.ttf", whole);
    auto mended = service.registerFile(folder, u"cut.ttf");
    ASSERT_TRUE(mended);
    EXPECT_EQ(mended->postScriptName, u"DejaVuSans");
}

}  // namespace
