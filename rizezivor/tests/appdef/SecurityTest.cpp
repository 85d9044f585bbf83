#include "rizezivor/tests/appdef/ServicesTestSupport.h"

#include "common/access/Security.h"
#include "common/appdef/AppConfig.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::InputType;
using common::Security;
using common::SecurityMode;
using common::String;
using namespace servicestest;

Security& securityOf(const std::shared_ptr<AppLibrary>& library) { return library->getAppConfig().getSecurity(); }

TEST(SecurityTest, FragmentIsReadIntoTheAccessSettings) {
    auto library = readLibrary(wrap(fragment("52-security.xml")));
    Security& security = securityOf(library);
    EXPECT_EQ(security.getMode(), SecurityMode::REGISTER);
    EXPECT_EQ(security.getFeatures().getValue(u"register-skip-days"), u"7");
    EXPECT_EQ(security.getFeatures().getValue(u"users-database-path"), u"app-specific");
    EXPECT_EQ(security.getFeatures().getValue(u"top-image"), u"register-top.png");

    // Old message ids are renamed at the end of the document.
    auto& messages = security.getMessages();
    EXPECT_EQ(messages.getTranslatedString(u"Access_Add_User_Title", u"fr"), u"Inscription");
    EXPECT_EQ(messages.getTranslatedString(u"Access_Add_User_Message_Top", u"en"),
              u"Please tell us a little about yourself.");
    EXPECT_FALSE(messages.hasTranslations(u"Access_Generate_Title"));

    const auto& fields = security.getUserDetails();
    ASSERT_EQ(fields.size(), 3);
    const auto& name = *fields.get(0);
    EXPECT_EQ(name.getFieldCode(), u"name");
    EXPECT_EQ(name.getInputType(), InputType::TEXT);
    EXPECT_TRUE(name.isRequired());
    EXPECT_EQ(name.getTitle().getString(u"fr"), u"Nom");
    EXPECT_EQ(name.getDescription().getString(u"fr"), u"Votre nom complet");
    const auto& country = *fields.get(1);
    EXPECT_EQ(country.getInputType(), InputType::LIST);
    EXPECT_TRUE(country.isRequired());
    ASSERT_EQ(country.getListItems().size(), 2);
    EXPECT_EQ(country.getListItems().get(1)->getValue(), u"CM");
    EXPECT_EQ(country.getListItems().get(1)->getDisplayName().getString(u"fr"), u"Cameroun");
    const auto& email = *fields.get(2);
    EXPECT_EQ(email.getInputType(), InputType::EMAIL);
    EXPECT_FALSE(email.isRequired());
    EXPECT_EQ(email.getTitle().size(), 1);
    EXPECT_EQ(email.getTitle().getFirstText(), u"Email address");

    auto style = security.getStyles().getStyle(u"div.title");
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(security.getStyles().hasStyle(u"#submit-button"));
}

TEST(SecurityTest, FragmentSurvivesRoundTrips) { expectStableRoundTrip(wrap(fragment("52-security.xml"))); }

TEST(SecurityTest, SecurityWithoutModeStillRoutesItsChildren) {
    auto library = readLibrary(wrap("<security><features><feature name=\"calc-code\" value=\"1234\"/></features>"
                                    "<translation-mappings><translation-mapping id=\"Access_Title\">"
                                    "<translation>Welcome</translation></translation-mapping></translation-mappings>"
                                    "<styles><style name=\"div.note\"><style-decl property=\"color\" value=\"red\"/>"
                                    "</style></styles>"
                                    "<features type=\"main\"><feature name=\"search\" value=\"false\"/></features>"
                                    "</security><features><feature name=\"calc-code\" value=\"9\"/></features>"));
    Security& security = securityOf(library);
    EXPECT_EQ(security.getMode(), SecurityMode::ANY_DEVICE);
    EXPECT_EQ(security.getCalculatorCode(), u"1234");
    EXPECT_TRUE(security.getMessages().hasTranslations(u"Access_Title"));
    EXPECT_TRUE(security.getStyles().hasStyle(u"div.note"));
    EXPECT_FALSE(library->getAppConfig().getStyles().hasStyle(u"div.note"));
    EXPECT_FALSE(security.getFeatures().featureExists(u"search"));
    EXPECT_EQ(library->getAppConfig().getFeatures().getValue(u"search"), u"false");
    // The mode "any" gets no users database path.
    EXPECT_FALSE(security.getFeatures().featureExists(u"users-database-path"));
}

TEST(SecurityTest, ModeTextsAndUnknownMode) {
    struct Case {
        const char* attribute;
        std::optional<SecurityMode> mode;
        const char* written;
    } cases[] = {
        {"mode=\"calc\"", SecurityMode::CALCULATOR, "calc"},
        {"mode=\"falling-blocks\"", SecurityMode::FALLING_BLOCKS, "falling-blocks"},
        {"mode=\"snake\"", SecurityMode::SNAKE, "snake"},
        {"mode=\"register\"", SecurityMode::REGISTER, "register"},
        {"mode=\" \"", SecurityMode::ANY_DEVICE, "any"},
        {"", SecurityMode::ANY_DEVICE, "any"},
        {"mode=\"Register\"", std::nullopt, "any"},
    };
    for (const Case& c : cases) {
        auto library = newLibrary();
        auto problems = readProblems(library, wrap(std::string("<security ") + c.attribute + "/>"));
        EXPECT_EQ(securityOf(library).getMode(), c.mode) << c.attribute;
        EXPECT_EQ(problems.size(), c.mode ? 0u : 1u) << c.attribute;
        EXPECT_TRUE(contains(writeApp(library), std::string("<security mode=\"") + c.written + "\">")) << c.attribute;
    }
}

TEST(SecurityTest, RegistrationFieldsAreReadWithTheirDefaults) {
    auto library = newLibrary();
    auto problems = readProblems(library, wrap("<security><user-details>"
                                               "<user-detail code=\"age\" type=\"number\"/>"
                                               "<user-detail code=\"city\" type=\"postcode\" required=\"YES\"/>"
                                               "<user-detail code=\"phone\" type=\"tel\" required=\"maybe\"/>"
                                               "<user-detail type=\"email\"><title><translation>Lost</translation>"
                                               "</title><list-items><list-item value=\"x\"/></list-items>"
                                               "</user-detail>"
                                               "</user-details></security>"));
    const auto& fields = securityOf(library).getUserDetails();
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields.get(0)->getInputType(), InputType::NUMBER);
    EXPECT_EQ(fields.get(0)->getTitle().getString(u"default"), u"age");
    EXPECT_FALSE(fields.get(0)->isRequired());
    EXPECT_EQ(fields.get(1)->getInputType(), InputType::TEXT);
    EXPECT_TRUE(fields.get(1)->isRequired());
    EXPECT_EQ(fields.get(2)->getInputType(), InputType::TEL);
    EXPECT_FALSE(fields.get(2)->isRequired());
    for (const auto& field : fields) EXPECT_FALSE(field->hasListItems());
    // The unknown type and the field without a code.
    EXPECT_EQ(problems.size(), 2u) << joined(problems);
}

// A code names the field's value in the stored record: one the cloud service would refuse as a
// key is said when the definition loads, and the field is left out.
TEST(SecurityTest, RegistrationFieldCodesMustNameARecordKey) {
    struct Case {
        const char* code;
        bool kept;
    };
    const Case cases[] = {{"first-name", true}, {"Stra\xC3\x9F" "e_2", true}, {"", false},   {"a/b", false},
                          {"a.b", false},       {"#tag", false},               {"$x", false}, {"[x", false},
                          {"x]", false},        {"a&#9;b", false},             {"a&#x7f;b", false}};
    for (const Case& c : cases) {
        auto library = newLibrary();
        auto problems = readProblems(library, wrap(std::string("<security><user-details><user-detail code=\"") + c.code +
                                                   "\" type=\"text\"/></user-details></security>"));
        EXPECT_EQ(securityOf(library).getUserDetails().size(), c.kept ? 1 : 0) << c.code;
        ASSERT_EQ(problems.size(), c.kept ? 0u : 1u) << c.code << ": " << joined(problems);
        if (!c.kept) {
            EXPECT_NE(joined(problems).find("cannot name a stored value"), std::string::npos) << joined(problems);
        }
    }
}

TEST(SecurityTest, RegistrationFieldIsWrittenByWhatItHas) {
    auto library = readLibrary(wrap("<security mode=\"register\"><user-details>"
                                    "<user-detail code=\"nick\" type=\"text\"><list-items><list-item value=\"a\">"
                                    "<translation>A</translation></list-item></list-items></user-detail>"
                                    "<user-detail code=\"lang\" type=\"list\" required=\"true\"><title>"
                                    "<translation>Language</translation></title><description>"
                                    "<translation>Pick one</translation></description><list-items>"
                                    "<list-item value=\"en\"><translation>English</translation></list-item>"
                                    "</list-items></user-detail></user-details></security>"));
    const std::string app = writeApp(library);
    EXPECT_TRUE(contains(app, "<user-details><user-detail code=\"nick\" type=\"text\"><title><t>nick</t></title>"
                              "</user-detail><user-detail code=\"lang\" type=\"list\" required=\"true\"><title>"
                              "<t>Language</t></title><description><t>Pick one</t></description><list-items>"
                              "<list-item value=\"en\"><t>English</t></list-item></list-items></user-detail>"
                              "</user-details>"))
        << app;
    EXPECT_TRUE(contains(writeBuilder(library), "\r\n\r\n    <user-details>\r\n"
                                                "      <user-detail code=\"nick\" type=\"text\">\r\n"
                                                "        <title>\r\n          <translation>nick</translation>\r\n"
                                                "        </title>\r\n      </user-detail>\r\n"));
}

TEST(SecurityTest, OlderSettingsAreBroughtUpToDate) {
    auto library = readLibrary(wrap("<security mode=\"register\"><translation-mappings>"
                                    "<translation-mapping id=\"access_generate_title\"><translation>T</translation>"
                                    "</translation-mapping><translation-mapping id=\"Access_Generate_Info\">"
                                    "<translation>I</translation></translation-mapping></translation-mappings>"
                                    "<user-details><user-detail code=\"name\"><display-name>Full name</display-name>"
                                    "</user-detail></user-details></security>"));
    Security& security = securityOf(library);
    EXPECT_EQ(security.getFeatures().getValue(u"users-database-path"), u"top-level");
    EXPECT_EQ(security.getMessages().getFirstTranslatedString(u"Access_Add_User_Title"), u"T");
    EXPECT_EQ(security.getMessages().getFirstTranslatedString(u"Access_Add_User_Message_Top"), u"I");
    EXPECT_EQ(security.getUserDetails().get(0)->getTitle().getFirstText(), u"Full name");
    const std::string app = writeApp(library);
    EXPECT_TRUE(contains(app, "id=\"Access_Add_User_Title\"")) << app;
    EXPECT_TRUE(contains(app, "id=\"Access_Add_User_Message_Top\"")) << app;
    EXPECT_FALSE(contains(app, "Generate")) << app;
    EXPECT_FALSE(contains(app, "display-name")) << app;
}

TEST(SecurityTest, SecurityIsWrittenInTheAppFormOnOneLine) {
    auto library = readLibrary(wrap(""));
    const std::string app = writeApp(library);
    EXPECT_TRUE(contains(app, "<security mode=\"any\"><features><e name=\"require-internet\" value=\"false\"/>"))
        << app;
    EXPECT_FALSE(contains(app, "\n"));
    // The default page styles of the register mode are not written until changed.
    securityOf(library).setMode(SecurityMode::REGISTER);
    EXPECT_FALSE(contains(between(writeApp(library), "<security", "</security>"), "<styles"));
}

TEST(SecurityTest, ModeBringsItsDefaultPageStyles) {
    Security security;
    EXPECT_TRUE(security.getStyles().isEmpty());
    security.setMode(SecurityMode::REGISTER);
    int registerRows = 0;
    for (const auto& row : Security::SECURITY_STYLES) registerRows += row.marks == u"R" ? 1 : 0;
    EXPECT_EQ(security.getStyles().size(), registerRows);
    EXPECT_FALSE(security.getStyles().hasStyle(u"div.user-list"));
    security.getStyles().addStyle(u"div.user-list", u"color: red;");
    security.setMode(SecurityMode::CALCULATOR);
    // Only the added defaults go; a style of no mode stays.
    ASSERT_EQ(security.getStyles().size(), 1);
    EXPECT_EQ(security.getStyles().get(0)->getName(), u"div.user-list");
}

TEST(SecurityTest, DisplayNameOutsideAFieldChangesNoTitle) {
    auto library = readLibrary(wrap("<security><user-details><user-detail code=\"name\"/></user-details></security>"
                                    "<display-name>Stray</display-name>"));
    EXPECT_EQ(securityOf(library).getUserDetails().get(0)->getTitle().getFirstText(), u"name");
}

TEST(SecurityTest, MarkupCharactersInValuesSurviveRoundTrips) {
    const String awkward(u"A&B \"q\" 'a' <x> &amp;");
    auto library = newLibrary();
    Security& security = securityOf(library);
    auto field = security.getUserDetails().add(awkward, awkward);
    field->setInputType(InputType::LIST);
    field->getDescription().addOrModifyDefault(awkward);
    field->addListItem(awkward)->getDisplayName().addOrModifyDefault(awkward);
    security.getFeatures().addOrModify(u"calc-code", awkward);
    for (bool forApp : {true, false}) {
        auto again = readLibrary(forApp ? writeApp(library) : writeBuilder(library));
        const auto& read = *securityOf(again).getUserDetails().get(0);
        EXPECT_EQ(read.getFieldCode(), awkward);
        EXPECT_EQ(read.getTitle().getFirstText(), awkward);
        EXPECT_EQ(read.getDescription().getFirstText(), awkward);
        ASSERT_EQ(read.getListItems().size(), 1);
        EXPECT_EQ(read.getListItems().get(0)->getValue(), awkward);
        EXPECT_EQ(read.getListItems().get(0)->getDisplayName().getFirstText(), awkward);
        EXPECT_EQ(securityOf(again).getCalculatorCode(), awkward);
    }
}

} // namespace
} // namespace rizezivor
