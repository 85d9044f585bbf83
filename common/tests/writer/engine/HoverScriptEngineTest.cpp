// The page writers' hover script in the real engine: the colours it reads from computed styles
// and the colours it gives blocks while the pointer is over them.

#include "common/tests/writer/engine/EngineTestBase.h"

#include "common/writer/BaseWriter.h"

#include <gmock/gmock.h>

namespace common::testing {
namespace {

/// A page of blocks with the hover script set up for them, as the contents and feed pages do.
class HoverPageWriter : public BaseWriter {
public:
    String write(const String& css, const String& body) {
        startHtml();
        startHead();
        addMetaCharsetUtf8();
        addLine(u"<style type=\"text/css\">");
        addLine(css);
        addLine(u"</style>");
        endHead();
        startBody();
        addLine(body);
        addLine(u"<script>");
        addDarkenColorForHoverFunction();
        addLine(u"setupHoverBlocks('div.block');");
        addLine(u"</script>");
        endBody();
        endHtml();
        return getHtml();
    }
};

class HoverScriptEngineTest : public EngineTestBase {};

constexpr const char16_t* BLOCKS_CSS =
    u"div.block { padding: 10px; }\n"
    u"#blue { background-color: #336699; }\n"
    u"#white { background-color: white; }\n"
    u"#black { background-color: #000; }\n"
    u"#veiled { background-color: rgba(255, 0, 0, 0.5); }\n";

constexpr const char16_t* BLOCKS_BODY =
    u"<div class=\"block\" id=\"blue\">blue</div>\n"
    u"<div class=\"block\" id=\"white\">white</div>\n"
    u"<div class=\"block\" id=\"black\">black</div>\n"
    u"<div class=\"block\" id=\"veiled\">veiled</div>\n"
    u"<div class=\"block\" id=\"plain\">no background</div>\n"
    u"<div id=\"other\" style=\"background-color: #336699\">not a block</div>\n";

TEST_F(HoverScriptEngineTest, BlocksDarkenWhileThePointerIsOverThem) {
    HoverPageWriter writer;
    PageProbe probe;
    probe.load(writer.write(BLOCKS_CSS, BLOCKS_BODY));

    // Each row: block, data attributes the script stored, background while hovered, after leaving.
    struct Row {
        const char* id;
        const char* baseAndHover;
        const char* hovered;
        const char* left;
    };
    const Row rows[] = {
        {"blue", "#336699 #2f5e8d", "rgb(47, 94, 141)", "rgb(51, 102, 153)"},
        {"white", "#ffffff #ebebeb", "rgb(235, 235, 235)", "rgb(255, 255, 255)"},
        // Black, a translucent colour and no colour at all count as "no background".
        {"black", "transparent #EEEEEE", "rgb(238, 238, 238)", "rgba(0, 0, 0, 0)"},
        {"veiled", "transparent #EEEEEE", "rgb(238, 238, 238)", "rgba(0, 0, 0, 0)"},
        {"plain", "transparent #EEEEEE", "rgb(238, 238, 238)", "rgba(0, 0, 0, 0)"},
    };
    struct Steps {
        int data, hovered, left;
    };
    std::vector<Steps> steps;
    for (const Row& row : rows) {
        std::string element = "document.getElementById('" + std::string(row.id) + "')";
        int data = probe.eval(element + ".dataset.baseBg + ' ' + " + element + ".dataset.hoverBg");
        int hovered = probe.hover(std::string("#") + row.id);
        int left = probe.leave(std::string("#") + row.id);
        steps.push_back({data, hovered, left});
    }
    int other = probe.hover("#other");
    int untouched = probe.eval("document.getElementById('other').dataset.hoverBg === undefined");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), ::testing::IsEmpty());
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].id);
        EXPECT_EQ(run.getValue(steps[i].data), rows[i].baseAndHover);
        EXPECT_EQ(run.getValue(steps[i].hovered), rows[i].hovered);
        EXPECT_EQ(run.getValue(steps[i].left), rows[i].left);
    }
    // Elements the selector does not match keep their colour.
    EXPECT_EQ(run.getValue(other), "rgb(51, 102, 153)");
    EXPECT_EQ(run.getValue(untouched), "true");
}

TEST_F(HoverScriptEngineTest, DarkenColorWidensShortColoursAndClampsChannels) {
    HoverPageWriter writer;
    PageProbe probe;
    probe.load(writer.write(u"", u"<div>no blocks</div>"));
    // Each pair: the call, its result.
    const std::pair<const char*, const char*> cases[] = {
        {"darkenColor('#abc', 1)", "#aabbcc"},
        {"darkenColor('336699', 0.92)", "#2f5e8d"},
        {"darkenColor('#808080', 3)", "#ffffff"},
        {"darkenColor('#123456', 0)", "#000000"},
        {"darkenColor('#0a0b0c', 1)", "#0a0b0c"},
    };
    std::vector<int> steps;
    for (const auto& [call, expected] : cases) {
        steps.push_back(probe.eval(call));
    }
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(run.getValue(steps[i]), cases[i].second) << cases[i].first;
    }
    EXPECT_THAT(run.getPageErrors(), ::testing::IsEmpty());
}

} // namespace
} // namespace common::testing
