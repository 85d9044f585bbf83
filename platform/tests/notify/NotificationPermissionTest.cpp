// The desktop's notification permission: GNOME's per-application setting read through a schema
// compiled here and an in-memory settings backend, so the reader's own settings are never
// touched; and the stand-in used while no centre is installed.
#include "platform/ui/GSettingsNotificationCenter.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

namespace platform {
namespace {

// The schema has no path attribute, which makes it relocatable: whoever opens it supplies the
// path, so one schema serves every application with a separate "enable" value for each.
constexpr const char* kRelocatableSchema = R"XML(<schemalist>
  <schema id="org.gnome.desktop.notifications.application">
    <key name="enable" type="b"><default>true</default></key>
    <key name="show-banners" type="b"><default>true</default></key>
  </schema>
</schemalist>)XML";

// Compiles like the other but lacks the desktop's schema id. Its own "enable" defaults to false,
// so a centre that took its answer from here would report Denied.
constexpr const char* kUnrelatedSchema = R"XML(<schemalist>
  <schema id="org.kav.test.unrelated" path="/org/kav/test/unrelated/">
    <key name="enable" type="b"><default>false</default></key>
  </schema>
</schemalist>)XML";

/// A compiled schema folder of its own, removed afterwards.
class CompiledSchemas {
public:
    // A failure at any step leaves mSource null, so callers check source() before use and skip the
    // test.
    explicit CompiledSchemas(const char* xml) {
        char pattern[] = "/tmp/kav-schemas-XXXXXX";
        if (mkdtemp(pattern) == nullptr) return;
        mFolder = pattern;
        std::ofstream(mFolder / "test.gschema.xml") << xml;
        const std::string command = "glib-compile-schemas '" + mFolder.string() + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) return;
        GError* error = nullptr;
        // The null parent keeps lookups inside this folder, so schemas installed on the machine
        // can't answer for it. On failure the result is null and the error is only freed.
        mSource = g_settings_schema_source_new_from_directory(mFolder.c_str(), nullptr, FALSE, &error);
        g_clear_error(&error);
    }
    ~CompiledSchemas() {
        if (mSource) g_settings_schema_source_unref(mSource);
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor. The folder is empty when mkdtemp failed, and then there is nothing to
        // remove.
        std::error_code ignored;
        if (!mFolder.empty()) std::filesystem::remove_all(mFolder, ignored);
    }
    // Borrowed: the pointer is good only while this object lives.
    GSettingsSchemaSource* source() const { return mSource; }

private:
    std::filesystem::path mFolder;
    GSettingsSchemaSource* mSource = nullptr;
};

/// Sets the key in the backend for the path, as the desktop's settings panel would.
void setNotificationsEnabled(const CompiledSchemas& schemas, GSettingsBackend* backend, const std::string& path,
                             bool enabled) {
    // The lookup returns a new reference, released at the end, or null when the schema is absent.
    // g_settings_new_full needs a schema, so this helper is only for sources built from
    // kRelocatableSchema.
    GSettingsSchema* schema =
        g_settings_schema_source_lookup(schemas.source(), "org.gnome.desktop.notifications.application", FALSE);
    GSettings* settings = g_settings_new_full(schema, backend, path.c_str());
    g_settings_set_boolean(settings, "enable", enabled);
    g_settings_sync();
    g_object_unref(settings);
    g_settings_schema_unref(schema);
}

// An answer together with the thread that delivered it, so that a test can tell a worker's
// callback from one made on its own thread.
struct StatusAnswer {
    NotificationAuthorizationStatus status;
    std::thread::id thread;
};

// Turns the callback into a return value. The promise carries the answer over from whichever
// thread calls back, and it accepts one answer only: a second set_value would throw.
StatusAnswer askStatus(NotificationCenterDelegate& centre) {
    std::promise<StatusAnswer> answer;
    auto future = answer.get_future();
    centre.getNotificationSettings([&answer](NotificationAuthorizationStatus status) {
        answer.set_value({status, std::this_thread::get_id()});
    });
    // A wait of over 10 seconds is recorded as a failure, but get() below still blocks until an
    // answer comes.
    EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return future.get();
}

// Same bridge as askStatus, for the yes or no of a permission request.
bool askPermission(NotificationCenterDelegate& centre) {
    std::promise<bool> answer;
    auto future = answer.get_future();
    centre.requestAuthorization(NotificationAuthorizationAlert | NotificationAuthorizationSound |
                                    NotificationAuthorizationBadge,
                                [&answer](bool granted) { answer.set_value(granted); });
    EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    return future.get();
}

TEST(NotificationPermissionTest, TheSettingsPathNamesTheApplicationAsTheDesktopDoes) {
    struct Case {
        const char* id;
        const char* path;
    };
    // Letters are lowered, digits stay and every other character becomes one dash: the four
    // characters "/../" in "a/../b" give "a----b". An empty id gives "-", since an empty segment
    // would leave "//", which a settings path may not contain.
    const Case cases[] = {
        {"org.kav.reader", "/org/gnome/desktop/notifications/application/org-kav-reader/"},
        {"Org.Kav_Reader2", "/org/gnome/desktop/notifications/application/org-kav-reader2/"},
        {"a/../b", "/org/gnome/desktop/notifications/application/a----b/"},
        {"", "/org/gnome/desktop/notifications/application/-/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GSettingsNotificationCenter::settingsPath(c.id), c.path) << c.id;
    }
}

TEST(NotificationPermissionTest, TheApplicationsOwnSettingDecidesOnAWorkerThread) {
    CompiledSchemas schemas(kRelocatableSchema);
    if (!schemas.source()) GTEST_SKIP() << "glib-compile-schemas is not available";
    // Holds values in memory only. The centre and setNotificationsEnabled share this one backend,
    // which is how a value written by the test becomes visible to the centre.
    GSettingsBackend* backend = g_memory_settings_backend_new();
    GSettingsNotificationCenter centre("org.kav.reader", schemas.source(), backend);

    // Never changed: the schema's default lets notifications through.
    StatusAnswer first = askStatus(centre);
    EXPECT_EQ(first.status, NotificationAuthorizationStatus::Authorized);
    EXPECT_NE(first.thread, std::this_thread::get_id()) << "the answer comes on the centre's own thread";
    EXPECT_TRUE(askPermission(centre));

    // Another application switched off leaves this one alone.
    setNotificationsEnabled(schemas, backend, GSettingsNotificationCenter::settingsPath("org.other.app"), false);
    EXPECT_EQ(askStatus(centre).status, NotificationAuthorizationStatus::Authorized);

    // Switched off, and back on: each answer reads the setting afresh.
    const std::string own = GSettingsNotificationCenter::settingsPath("org.kav.reader");
    setNotificationsEnabled(schemas, backend, own, false);
    EXPECT_EQ(askStatus(centre).status, NotificationAuthorizationStatus::Denied);
    EXPECT_FALSE(askPermission(centre)) << "no prompt can overrule the desktop's setting";
    // Switching on again shows that the earlier Denied wasn't remembered.
    setNotificationsEnabled(schemas, backend, own, true);
    EXPECT_EQ(askStatus(centre).status, NotificationAuthorizationStatus::Authorized);
    g_object_unref(backend);
}

// With no desktop setting to consult, nothing can have switched notifications off, so both
// questions are answered with yes.
TEST(NotificationPermissionTest, WithoutTheDesktopsSchemaNotificationsAreAuthorized) {
    CompiledSchemas schemas(kUnrelatedSchema);
    if (!schemas.source()) GTEST_SKIP() << "glib-compile-schemas is not available";
    GSettingsBackend* backend = g_memory_settings_backend_new();
    GSettingsNotificationCenter centre("org.kav.reader", schemas.source(), backend);
    EXPECT_EQ(askStatus(centre).status, NotificationAuthorizationStatus::Authorized);
    EXPECT_TRUE(askPermission(centre));
    g_object_unref(backend);
}

TEST(NotificationPermissionTest, UntilACentreIsInstalledNotificationsAreDenied) {
    // With null set, current() still returns a usable object, and that one answers Denied and
    // refuses the request.
    NotificationCenterDelegate::setCurrent(nullptr);
    EXPECT_EQ(askStatus(NotificationCenterDelegate::current()).status, NotificationAuthorizationStatus::Denied);
    EXPECT_FALSE(askPermission(NotificationCenterDelegate::current()));

    CompiledSchemas schemas(kUnrelatedSchema);
    if (!schemas.source()) GTEST_SKIP() << "glib-compile-schemas is not available";
    GSettingsNotificationCenter centre("org.kav.reader", schemas.source());
    NotificationCenterDelegate::setCurrent(&centre);
    EXPECT_EQ(&NotificationCenterDelegate::current(), &centre);
    EXPECT_EQ(askStatus(NotificationCenterDelegate::current()).status, NotificationAuthorizationStatus::Authorized);
    // Taken out before the local centre is destroyed, so that current() never refers to a dead
    // object in later tests.
    NotificationCenterDelegate::setCurrent(nullptr);
    EXPECT_NE(&NotificationCenterDelegate::current(), &centre);
}

}  // namespace
}  // namespace platform
