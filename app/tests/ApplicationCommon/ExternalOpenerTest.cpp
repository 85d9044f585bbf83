// The one rule for addresses that leave the app, and what reaches the desktop's handler.
#include "ApplicationCommon/System/ExternalOpener.h"

#include "../support/FakeExternalOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::ExternalOpener;

TEST(ExternalOpenerTest, OnlyAbsoluteWebMailAndTelephoneAddressesMayOpen) {
    struct Case {
        common::String address;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {u"https://example.org/a?b=c", true},
        {u"http://example.org/", true},
        {u"HTTP://example.org", true},
        {u"HTTPS://EXAMPLE.ORG/", true},
        {u"mailto:someone@example.org", true},
        {u"MailTo:someone@example.org", true},
        {u"tel:+15550100", true},
        {u"http:///nohost", false},                  // a web address needs a host
        {u"file:///etc/passwd", false},
        {u"javascript:alert(1)", false},
        {u"smb://host/share", false},
        {u"x-w://F-1", false},                       // the app's own link codes
        {u"httpx://example.org", false},
        {u"example.org", false},                     // relative
        {u"page2.html", false},
        {u"https", false},                           // no scheme separator
        {u":https://example.org", false},
        {u" https://example.org", false},            // blanks are no part of an address
        {u"https://exa mple.org", false},
        {u"", false},
        {common::String::null(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExternalOpener::mayOpen(c.address), c.allowed) << (c.address.isNull() ? "null" : c.address.toUtf8());
    }
}

TEST(ExternalOpenerTest, OnlyAllowedAddressesReachTheHandlerAndAFailureIsReported) {
    FakeExternalOpener opener;
    EXPECT_EQ(&ExternalOpener::shared(), &opener);
    EXPECT_TRUE(ExternalOpener::shared().open(u"https://example.org/more"));
    EXPECT_FALSE(ExternalOpener::shared().open(u"file:///etc/passwd"));
    opener.handlerOpens = false;
    EXPECT_FALSE(ExternalOpener::shared().open(u"tel:+15550100"));
    EXPECT_EQ(opener.launched, (std::vector<common::String>{u"https://example.org/more", u"tel:+15550100"}));
}

TEST(ExternalOpenerTest, TheDesktopsOpenerIsBackOnceTheFakeGoes) {
    ExternalOpener* desktop = &ExternalOpener::shared();
    {
        FakeExternalOpener opener;
        EXPECT_NE(&ExternalOpener::shared(), desktop);
    }
    EXPECT_EQ(&ExternalOpener::shared(), desktop);
    // A refused address never reaches the desktop's handler, whatever is registered for it.
    EXPECT_FALSE(ExternalOpener::shared().open(u"javascript:alert(1)"));
}

}  // namespace
