// The program's platform client: installed while the connection lives; a test run may point it
// at a stand-in on 127.0.0.1 only, and only with test options allowed.
#include "startup/YouVersionConnection.h"
#include "tests/YouVersion/PlatformStandIn.h"

#include "../support/WiredContext.h"

#include "YouVersion/YouVersionClient.h"
#include "YouVersion/YouVersionError.h"
#include "YouVersion/YouVersionManager.h"
#include "common/utils/StringManager.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/DefaultStrings.h"

#include <gtest/gtest.h>

namespace {

using app::YouVersionConnection;

TEST(YouVersionConnectionTest, OnlyALoopbackAddressWithAPortNamesAStandIn) {
    struct Case {
        const char* base;
        bool loopback;
    };
    for (const Case& c : {Case{"http://127.0.0.1:8080", true}, Case{"http://127.0.0.1", false},
                          Case{"http://localhost:8080", false}, Case{"https://127.0.0.1:8080", false},
                          Case{"http://127.0.0.1:8080/v1", false}, Case{"http://127.0.0.1:80@example.org", false},
                          Case{"http://127.0.0.10:8080", false}, Case{"", false}}) {
        EXPECT_EQ(YouVersionConnection::isLoopbackBase(c.base), c.loopback) << c.base;
    }
}

TEST(YouVersionConnectionTest, TheStandInIsUsedOnlyWithTestOptions) {
    PlatformStandIn standIn;
    standIn.script({{"/v1/bibles", {{{"status", 200}, {"json", {{"data", {{{"id", 7}, {"abbreviation", "T"}}}}}}}}}});
    const std::map<std::string, std::string> environment{{YouVersionConnection::TestBaseVariable, standIn.base()}};
    // The manager is shared by the whole program, so this holds only if each earlier test let its
    // connection go.
    EXPECT_EQ(app::YouVersionManager::shared().client(), nullptr) << "no client before one is installed";
    {
        YouVersionConnection connection(environment, false);
        auto client = app::YouVersionManager::shared().client();
        ASSERT_NE(client, nullptr);
        EXPECT_THROW(client->requestBibles(u"en"), app::YouVersionTransportError) << "the build's own address";
        EXPECT_TRUE(standIn.log().empty());
    }
    {
        // The first connection ended with its block, so this client comes from the true flag
        // alone.
        YouVersionConnection connection(environment, true);
        EXPECT_EQ(app::YouVersionManager::shared().client()->requestBibles(u"en").size(), 1u);
        EXPECT_EQ(standIn.log().size(), 1u);
    }
    EXPECT_EQ(app::YouVersionManager::shared().client(), nullptr) << "the built-in client is back";
}

class YouVersionRefusalTest : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(wireUp()); }
    void TearDown() override {
        // The string manager outlives the test, so the copy installed below is removed here, or
        // later tests would read its French texts.
        common::StringManager::INSTANCE.setMappings(nullptr);
        unwire();
    }
};

// A refusal the program's client meets is told in the publication's sentence, in the reader's
// interface language of the moment.
TEST_F(YouVersionRefusalTest, TheInstalledClientSaysARefusalInThePublicationsWords) {
    auto& mappings = library->getConfig().getTranslationMappings();
    // The defaults come first because the next statement adds French to a mapping that they must
    // already have put there.
    rizezivor::DefaultStrings::addDefaultTranslations(library->getConfig());
    mappings.getMapping(rizezivor::RizezivorStringId::YOUVERSION_REQUEST_REFUSED)
        ->addTranslation(u"fr", u"La plateforme biblique a refus\u00e9 la demande (%status).");
    wireContext();
    PlatformStandIn standIn;
    // The body is HTML rather than JSON, and the expected sentences carry nothing from it, only
    // the status.
    standIn.script({{"/v1/bibles", {{{"status", 451}, {"body", "<html><body>Unavailable</body></html>"}}}}});
    YouVersionConnection connection({{YouVersionConnection::TestBaseVariable, standIn.base()}}, true);
    struct Case {
        const char16_t* language;
        const char16_t* told;
    };
    for (const Case& c : {Case{u"en", u"The Bible platform refused the request (451 Unavailable For Legal Reasons)."},
                          Case{u"fr", u"La plateforme biblique a refus\u00e9 la demande (451 Unavailable For Legal Reasons)."}}) {
        // The string manager holds a copy, so a language set on the library's mappings counts only
        // once they are copied again. The client stays the same for both cases, which shows that
        // the sentence is chosen when the refusal is met.
        mappings.setLanguage(c.language);
        common::StringManager::INSTANCE.setMappingsCopy(mappings);
        try {
            app::YouVersionManager::shared().client()->requestBibles(u"en");
            ADD_FAILURE() << "no error";
        } catch (const app::YouVersionError& error) {
            EXPECT_EQ(error.localizedDescription(), common::String(c.told));
        }
    }
}

}  // namespace
