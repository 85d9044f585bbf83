#include "common/publishing/AdaptiveIcon.h"
#include "common/publishing/PwaSettings.h"
#include "common/publishing/Resigning.h"
#include "common/publishing/Signing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

using common::String;

TEST(SigningTest, NullIsStoredAsEmptyText) {
    common::Signing signing;
    signing.setAlias(String(u"upload"));
    signing.setAlias(String());
    EXPECT_EQ(signing.getAlias(), u"");
    EXPECT_FALSE(signing.getAlias().isNull());
    signing.setKeystorePassword(String());
    EXPECT_EQ(signing.getKeystorePassword(), u"");
}

TEST(SigningTest, ClearEmptiesEveryFieldSecretsIncluded) {
    common::Signing signing;
    signing.setKeystoreFilename(String(u"release.jks"));
    signing.setKeystorePassword(String(u"store secret"));
    signing.setKeystorePasswordEncrypted(String(u"ZW5jcnlwdGVk"));
    signing.setAlias(String(u"upload"));
    signing.setAliasPassword(String(u"a long key password beyond the small-text buffer"));
    signing.setAliasPasswordEncrypted(String(u"a2V5"));
    EXPECT_TRUE(signing.hasAliasPassword());
    signing.clear();
    for (const String* field : {&signing.getKeystoreFilename(), &signing.getKeystorePassword(),
                                &signing.getKeystorePasswordEncrypted(), &signing.getAlias(),
                                &signing.getAliasPassword(), &signing.getAliasPasswordEncrypted()}) {
        EXPECT_EQ(*field, u"");
    }
    EXPECT_FALSE(signing.hasAliasPassword());
    signing.setAliasPassword(String(u"  "));
    EXPECT_FALSE(signing.hasAliasPassword());
}

TEST(ResigningTest, OrganizationalUnitIsTheCodeBeforeTheLastCharacter) {
    common::Resigning resigning;
    EXPECT_EQ(resigning.getSigningOrganizationalUnit(), u"");
    resigning.setSigningIdentity(String(u"Apple Distribution: Example Ltd (AB12CD34EF)"));
    EXPECT_TRUE(resigning.hasSigningIdentity());
    EXPECT_EQ(resigning.getSigningOrganizationalUnit(), u"AB12CD34EF");
    resigning.setSigningIdentity(String(u"(AB12CD34EF)"));
    EXPECT_EQ(resigning.getSigningOrganizationalUnit(), u"AB12CD34EF");
    resigning.setSigningIdentity(String(u"short"));
    EXPECT_EQ(resigning.getSigningOrganizationalUnit(), u"");
    resigning.setSigningIdentityHash(String());
    EXPECT_EQ(resigning.getSigningIdentityHash(), u"");
    EXPECT_FALSE(resigning.hasSigningIdentityHash());
}

TEST(ResigningTest, ProvisioningProfileCountsOnlyWhenItExists) {
    const auto path = std::filesystem::temp_directory_path() / "resigning-test-app.mobileprovision";
    std::ofstream(path) << "profile";
    common::Resigning resigning;
    resigning.setProvisioningProfile(String::fromUtf8(path.string()));
    resigning.setExtensionAppProvisioningProfile(String::fromUtf8((path.string() + ".missing")));
    EXPECT_TRUE(resigning.hasProvisioningProfile());
    EXPECT_FALSE(resigning.hasExtensionAppProvisioningProfile());
    resigning.setProvisioningProfile(String(u"   "));
    EXPECT_FALSE(resigning.hasProvisioningProfile());
    std::filesystem::remove(path);
}

TEST(AdaptiveIconTest, InsetAndColourTestsAndClear) {
    common::AdaptiveIcon icon;
    EXPECT_FALSE(icon.hasForegroundInset());
    EXPECT_FALSE(icon.hasBackgroundColor());
    icon.setForegroundInset(-0.5);
    EXPECT_FALSE(icon.hasForegroundInset());
    icon.setForegroundInset(0.25);
    icon.setBackgroundColor(String(u"#FFFFFF"));
    EXPECT_TRUE(icon.hasForegroundInset());
    EXPECT_TRUE(icon.hasBackgroundColor());
    icon.clear();
    EXPECT_EQ(icon.getForegroundInset(), 0);
    EXPECT_EQ(icon.getBackgroundColor(), u"");
}

TEST(PwaSettingsTest, EmptinessAndManifestCountOnlyTheirFields) {
    common::PwaSettings settings;
    EXPECT_TRUE(settings.isUseDefaultRepository());
    EXPECT_EQ(settings.getTextDirection(), common::TextDirection::LEFT_TO_RIGHT);
    EXPECT_EQ(settings.getTextDirection().getText(), u"LTR");
    EXPECT_TRUE(settings.isEmpty());
    EXPECT_FALSE(settings.hasManifest());

    settings.setPlayLink(String(u"https://play.example/app"));
    settings.setLanguageCode(String(u"en"));
    settings.setTextDirection(common::TextDirection::fromString(String(u"RTL")));
    EXPECT_TRUE(settings.getTextDirection().isRTL());
    EXPECT_TRUE(settings.isEmpty());

    settings.setSubDirectory(String(u"bible"));
    EXPECT_FALSE(settings.isEmpty());
    EXPECT_FALSE(settings.hasManifest());

    common::PwaSettings named;
    named.setShortName(String(u"Bible"));
    EXPECT_TRUE(named.hasManifest());
    EXPECT_FALSE(named.isEmpty());
    named.setShortName(String(u" "));
    EXPECT_TRUE(named.isEmpty());
}

TEST(AdaptiveIconTest, OnlyAForegroundImageDefinesTheIcon) {
    common::AdaptiveIcon icon;
    EXPECT_FALSE(icon.isDefined());
    icon.getBackgroundImage().setFilename(String(u"back.png"));
    EXPECT_TRUE(icon.hasBackgroundImage());
    EXPECT_FALSE(icon.isDefined());
    icon.getForegroundImage().setFilename(String(u"fore.png"));
    EXPECT_TRUE(icon.isDefined());
    icon.clear();
    EXPECT_FALSE(icon.hasForegroundImage());
    EXPECT_FALSE(icon.hasBackgroundImage());
}
