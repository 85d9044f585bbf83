#include "common/access/Security.h"
#include "common/config/CommonStringId.h"
#include "common/config/TranslationMappings.h"
#include "common/utils/StringManager.h"
#include "common/tests/appdef/AppDefinitionTestSupport.h"
#include "common/tests/dates/DateTestSupport.h"
#include "common/users/Users.h"
#include "common/users/UsersDisplayWriter.h"

#include <gtest/gtest.h>

using common::Security;
using common::SecurityMode;
using common::String;
using common::User;
using common::Users;
using common::UsersDisplayWriter;
using testing_dates::utc;

namespace {

class UsersDisplayWriterTest : public testing_dates::PinnedIcuDefaults {
protected:
    void SetUp() override {
        PinnedIcuDefaults::SetUp();
        mApp = std::make_shared<common::test::TestAppDefinition>();
        security().setMode(SecurityMode::REGISTER);
        auto strings = std::make_shared<common::TranslationMappings>();
        strings->setLanguage(String(u"en"));
        strings->addOrModifyTranslation(String(u"en"), common::CommonStringId::BUTTON_SIGN_UP, String(u"Sign Up"));
        strings->addOrModifyTranslation(String(u"en"), common::CommonStringId::BUTTON_SKIP, String(u"Skip"));
        strings->addOrModifyTranslation(String(u"en"), common::CommonStringId::BUTTON_START, String(u"Start"));
        common::StringManager::INSTANCE.setMappings(strings);
    }

    void TearDown() override {
        common::StringManager::INSTANCE.setMappings(nullptr);
        PinnedIcuDefaults::TearDown();
    }

    Security& security() { return mApp->getAppConfig().getSecurity(); }
    void message(const String& id, const char16_t* text) {
        security().getMessages().addOrModifyTranslation(String(u"en"), id, String(text));
    }
    /// The lines of the body, without the head.
    static String body(const String& page) { return page.substring(page.indexOf(u"<body")); }

    std::shared_ptr<common::test::TestAppDefinition> mApp;
};

} // namespace

TEST_F(UsersDisplayWriterTest, EmptyFormHasTitleFormAndSignUpOnly) {
    UsersDisplayWriter writer(mApp);
    const String page = writer.getHtmlForAddUserScreen();
    EXPECT_TRUE(page.startsWith(u"<html>")) << page.toUtf8();
    EXPECT_TRUE(page.contains(u"body.user-add {")) << page.toUtf8(); // default styles in the head
    const String nl = common::BaseWriter::NEWLINE;
    EXPECT_EQ(body(page), u"<body class=\"user-add\">" + nl + nl + u"<div class=\"title\"></div>" + nl +
                              u"<div class=\"input-form\">" + nl + u"<form>" + nl + nl +
                              u"<div class=\"button-block-center\">" + nl +
                              u"  <button type=\"submit\" id=\"submit-button\" class=\"button1\">Sign Up</button>" +
                              nl + u"</div>" + nl + u"</form>" + nl + u"</div>" + nl + u"<script>" + nl +
                              u"</script>" + nl + u"</body>" + nl + u"</html>" + nl);
}

TEST_F(UsersDisplayWriterTest, FieldsSkipAndHostileAttributes) {
    security().getFeatures().setValue(Security::FEATURE_REGISTER_ALLOW_SKIP, String(u"yes"));
    security().getFeatures().setValue(Security::TOP_IMAGE, String(u"../x\" onerror=\"alert(1).png"));
    auto& fields = security().getUserDetails();
    auto name = fields.add(String(u"Name ?"), String(u"first\"Name"));
    name->getDescription().addOrModifyDefault(String(u"As <b>written</b>"));
    auto list = fields.add(String(u"Region"), String(u"region"));
    list->setInputType(String(u"list"));
    list->addListItem(String(u"n\"orth"))->getDisplayName().addOrModifyDefault(String(u"North <i>"));
    list->addListItem(String(u""))->getDisplayName().addOrModifyDefault(String(u"South"));
    UsersDisplayWriter writer(mApp);
    const String page = body(writer.getHtmlForAddUserScreen());
    EXPECT_TRUE(page.contains(u"src=\"illustrations/x&quot; onerror=&quot;alert(1).png\"")) << page.toUtf8();
    EXPECT_TRUE(page.contains(u"<div class=\"user-detail-title\">Name&nbsp;?</div>"));
    EXPECT_TRUE(page.contains(u"<div class=\"user-detail-description\">As <b>written</b></div>")); // publisher HTML kept
    EXPECT_TRUE(page.contains(u"  <input type=\"text\" class=\"user-detail-input\" name=\"input-first&quot;Name\" "
                              u"id=\"input-first&quot;Name\" autocomplete=\"off\" maxlength=\"100\" autofocus>"))
        << page.toUtf8();
    EXPECT_TRUE(page.contains(u"<select class=\"user-detail-list\" name=\"input-region\" id=\"input-region\">"))
        << "only the first field takes the keyboard";
    EXPECT_TRUE(page.contains(u"    <option value=\"n&quot;orth\">North &lt;i&gt;</option>"));
    EXPECT_TRUE(page.contains(u"    <option value=\"South\">South</option>")); // blank value: the name
    const int skip = page.indexOf(u"id=\"skip-button\" class=\"button2\">Skip</button>");
    const int submit = page.indexOf(u"id=\"submit-button\" class=\"button2\">Sign Up</button>");
    EXPECT_GE(skip, 0);
    EXPECT_GT(submit, skip);
    EXPECT_TRUE(page.contains(u"    window.location.href = 'SKIP';"));
}

TEST_F(UsersDisplayWriterTest, MessagesBecomeLinesAndLinksAreAllowListed) {
    message(Security::MESSAGE_ACCESS_ADD_USER_MESSAGE_TOP,
            u"First line\n\nSee [site](https://example.org) or [x](javascript:alert(1))\n");
    UsersDisplayWriter writer(mApp);
    const String page = body(writer.getHtmlForAddUserScreen());
    const String nl = common::BaseWriter::NEWLINE;
    const int top = page.indexOf(u"<div class=\"message-top\">");
    ASSERT_GE(top, 0) << page.toUtf8();
    const String block = page.substring(top, page.indexOf(u"<div class=\"input-form\">"));
    EXPECT_TRUE(block.contains(u"<div class=\"text-line\">First line</div>" + nl +
                               u"<div class=\"blank-line\">&nbsp;</div>" + nl + u"<div class=\"text-line\">See "))
        << block.toUtf8();
    EXPECT_TRUE(block.contains(u"href=\"https://example.org\"")) << block.toUtf8();
    EXPECT_FALSE(block.toLowerCase().contains(u"href=\"javascript")) << block.toUtf8();
    EXPECT_EQ(block.indexOf(u"blank-line"), block.lastIndexOf(u"blank-line")); // no line for the trailing break
}

TEST_F(UsersDisplayWriterTest, CompletedPageFillsEscapedValuesAfterLinks) {
    message(Security::MESSAGE_ACCESS_REGISTRATION_COMPLETED_TITLE, u"Welcome");
    message(Security::MESSAGE_ACCESS_REGISTRATION_COMPLETED_MESSAGE,
            u"Thanks %firstName%%lastName%. [Home](https://example.org/%site%) 50%");
    User user;
    user.addOrModifyDetail(String(u"firstName"), String(u"[x](javascript:alert(1))<img src=x>"));
    user.addOrModifyDetail(String(u"lastName"), String(u" Lee"));
    user.addOrModifyDetail(String(u"site"), String(u"\" onclick=\"evil"));
    UsersDisplayWriter writer(mApp);
    const String page = body(writer.getHtmlForRegistrationCompletedScreen(&user));
    EXPECT_TRUE(page.contains(u"<div class=\"title\">Welcome</div>"));
    EXPECT_TRUE(page.contains(u"Thanks [x](javascript:alert(1))&lt;img src=x&gt; Lee. <a")) << page.toUtf8();
    EXPECT_TRUE(page.contains(u"</a> 50%</div>")) << page.toUtf8();
    EXPECT_FALSE(page.contains(u"onclick")) << page.toUtf8(); // a value never reaches a tag
    EXPECT_FALSE(page.toLowerCase().contains(u"href=\"javascript"));
    EXPECT_TRUE(page.contains(u"id=\"start-button\" autofocus>Start</button>"));

    message(Security::MESSAGE_ACCESS_REGISTRATION_COMPLETED_MESSAGE, u"");
    const String empty = body(writer.getHtmlForRegistrationCompletedScreen(nullptr));
    EXPECT_FALSE(empty.contains(u"text-line"));
    EXPECT_EQ(empty.indexOf(u"<div class=\"blank-line\">&nbsp;</div>"), empty.lastIndexOf(u"blank-line") - 12);
}

TEST(UsersDisplayWriterTextTest, UserVariablesPairPercentSigns) {
    User user;
    user.addOrModifyDetail(String(u"a"), String(u"<A>"));
    user.addOrModifyDetail(String(u"b"), String(u"$1\\"));
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"%a%%b%", u"&lt;A&gt;$1\\"},
        {u"10% of %a%", u"10a%"},        // "% of %" is taken as a code: nothing
        {u"%a% is 10%", u"&lt;A&gt; is 10%"},
        {u"%%a%", u""},                   // "%a" is the code
        {u"%a\n%b%", u"%a\n$1\\"},        // no match across a line break
        {u"no variables", u"no variables"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UsersDisplayWriter::processUserVariablesInText(String(c.text), &user), c.expected)
            << String(c.text).toUtf8();
    }
    EXPECT_EQ(UsersDisplayWriter::encodeForHtml(String(u"Why  ? Now ! <b>: x :")), u"Why &nbsp;? Now&nbsp;! <b>: x&nbsp;:");
}

TEST_F(UsersDisplayWriterTest, UserListPageAndItsCsv) {
    Users users;
    auto first = users.add();
    first->addOrModifyDetail(String(u"firstName"), String(u"Ada <b>"));
    first->addOrModifyDetail(String(u"blank"), String(u" "));
    first->addOrModifyDetail(String(u"place"), String(u"Paris, \"FR\""));
    first->setDateAdded(utc(2024, 3, 5, 8, 5));
    users.add()->addOrModifyDetail(String(u"note"), String(u"=1+1"));
    users.add();
    UsersDisplayWriter writer(mApp);
    const String page = body(writer.getHtmlForUsers(users));
    EXPECT_TRUE(page.contains(u"Ada &lt;b&gt;"));
    EXPECT_TRUE(page.contains(u"05 M\u00e4rz 2024 | 09:05") || page.contains(u"05 M\u00e4r. 2024 | 09:05"))
        << page.toUtf8();
    const auto lines = writer.getCsvForSharingListOfUsers(users);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], u"Ada <b>,,\"Paris, \"\"FR\"\"\",2024-03-05 09:05:00");
    EXPECT_EQ(lines[1], u"'=1+1,");
    EXPECT_EQ(lines[2], u"");

    pin("Europe/Paris", "fr_FR");
    UsersDisplayWriter french(mApp);
    EXPECT_EQ(french.formatDate(utc(2024, 3, 5, 8, 5)), u"05 mars 2024 | 09:05");
}
