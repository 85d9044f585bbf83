// An onboarding page exported as HTML in the real engine: the sizing script shows the hidden
// container as a portrait frame of the window's height and scales the page font to it.

#include "common/tests/writer/engine/WriterEngineTestBase.h"

#include "common/appdef/OnboardingScreen.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/tests/writer/WriterTestSupport.h"
#include "common/writer/OnboardingDisplayWriter.h"

#include <gmock/gmock.h>

namespace common::testing {
namespace {

using ::testing::IsEmpty;

class OnboardingEngineTest : public WriterEngineTestBase {};

TEST_F(OnboardingEngineTest, ScriptSizesAndShowsTheContainer) {
    auto app = test::makeAppDefinition();
    app->getAppConfig().getColorDefs().add(u"OnboardingBackgroundColor")->addColorMapping(u"Normal", u"#336699");
    app->getAppConfig().setCurrentColorTheme(u"Normal");
    for (int i = 0; i < 2; ++i) app->getOnboardingScreens().addScreen()->getTopTitle().add(u"en", u"Welcome");
    OnboardingDisplayWriter writer(app, ExportType::HTML);

    PageProbe probe;
    probe.setSize(400, 700);
    probe.load(writer.getHtmlForOnboardingScreen(0));
    const std::string container = "document.getElementById('onboarding-container')";
    int shown = probe.eval("getComputedStyle(" + container + ").visibility + ' ' + " + container +
                           ".style.width + ' ' + " + container + ".style.height");
    int font = probe.eval(
        "document.documentElement.style.getPropertyValue('--container-font-base') + ' ' + "
        "Math.round(parseFloat(getComputedStyle(document.body).fontSize) * 100) / 100");
    int dots = probe.eval("document.querySelectorAll('.onboarding-dot').length + ' ' + "
                          "(document.querySelector('.onboarding-dot.active') === document.querySelector('.onboarding-dot'))");
    int colour = probe.eval("getComputedStyle(" + container + ").backgroundColor");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    // 700 high: 350 wide (700 * 9 / 18); the font is 2.5 % of the height inside the 1px frame.
    EXPECT_EQ(run.getValue(shown), "visible 350px 700px") << run.describe();
    EXPECT_EQ(run.getValue(font), "17.45px 17.45") << run.describe();
    EXPECT_EQ(run.getValue(dots), "2 true") << run.describe();
    EXPECT_EQ(run.getValue(colour), "rgb(51, 102, 153)") << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

}  // namespace
}  // namespace common::testing
