// The app's instance on the session bus: its id by the data folder, and the id given up once the
// window has closed, so that a start while the program ends is not handed to it.

#include "startup/AppLinkIntake.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

namespace {

using app::AppLinkIntake;
namespace fs = std::filesystem;

// Checks how an application id is derived from a name, a data folder and a home folder, and how an
// instance holds and drops that id on a real session bus. The first test compares strings and
// needs no bus. The second asks the bus daemon through nameHasOwner, so it sees who owns the name
// and not just what the intake says of itself.
TEST(AppLinkIntakeTest, TheInstanceIdIsTheDataFolderNameUnderTheDefaultDataFolderAndTellsAnyOtherApart) {
    const fs::path home = "/home/reader";
    const common::String name = u"org.kav.reader.org.example.other";
    EXPECT_EQ(AppLinkIntake::instanceId(name, home / ".local" / "share", home), "org.kav.reader.org.example.other");
    // As a path this differs from the one above by its trailing slash, so the match with the
    // default folder has to disregard it.
    EXPECT_EQ(AppLinkIntake::instanceId(name, home / ".local/share/", home), "org.kav.reader.org.example.other");
    EXPECT_EQ(AppLinkIntake::instanceId(name, std::nullopt, home), "org.kav.reader.org.example.other");
    const std::string first = AppLinkIntake::instanceId(u"org.kav.reader", fs::path("/tmp/data-a"), home);
    const std::string second = AppLinkIntake::instanceId(u"org.kav.reader", fs::path("/tmp/data-b"), home);
    EXPECT_NE(first, second) << "two data folders, two instances";
    EXPECT_EQ(first, AppLinkIntake::instanceId(u"org.kav.reader", fs::path("/tmp/data-a"), home)) << "in every process";
    EXPECT_EQ(first.rfind("org.kav.reader.Data", 0), 0u) << first;
    // Without a home folder there is no default to compare with, and the plain name results
    // although a data folder is given.
    EXPECT_EQ(AppLinkIntake::instanceId(u"org.kav.reader", fs::path("/tmp/data-a"), std::nullopt), "org.kav.reader");
    for (const std::string& id : {first, second}) EXPECT_TRUE(g_application_id_is_valid(id.c_str())) << id;
}

// A failed call or a timeout after five seconds leaves the answer null, which reads as not owned.
bool nameHasOwner(GDBusConnection* bus, const std::string& name) {
    GVariant* answer = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                                   "NameHasOwner", g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(b)"),
                                                   G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr);
    // g_variant_get writes a whole gboolean, which is an int, so a C++ bool would be too small
    // here.
    gboolean owned = FALSE;
    if (answer) {
        g_variant_get(answer, "(b)", &owned);
        g_variant_unref(answer);
    }
    return owned != FALSE;
}

TEST(AppLinkIntakeTest, TheOwnerGivesItsIdUpOnRelease) {
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus: run under dbus-run-session";
    const std::string id = "org.kav.IntakeReleaseTest";
    AppLinkIntake intake(id);
    ASSERT_FALSE(intake.isRemote());
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(nameHasOwner(bus, id));
    EXPECT_FALSE(intake.handOver({})) << "the owner hands nothing over";
    intake.release();
    EXPECT_FALSE(nameHasOwner(bus, id)) << "a start now becomes the owner";
    g_object_unref(bus);

    AppLinkIntake separate(id, true);
    EXPECT_FALSE(separate.isRemote()) << "one on its own never hands over";
}

}  // namespace
