// Talks to a notification service on the session bus: run under `dbus-run-session`; skips
// without a session bus. The service is a small stand-in in this process, on a connection of
// its own, that records what it is asked to show and can report a click.
#include "platform/ui/GLibLocalNotifications.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Introspection data that GDBus checks incoming calls against before they reach onCall. The "in"
// arguments of Notify read (susssasa{sv}i), and the format string in onCall has to keep that order
// and those types. Only the first interface is registered.
constexpr const char* SERVICE_XML = R"XML(
<node>
  <interface name="org.freedesktop.Notifications">
    <method name="Notify">
      <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
      <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
    </method>
    <method name="CloseNotification"><arg type="u" direction="in"/></method>
    <method name="GetCapabilities"><arg type="as" direction="out"/></method>
    <method name="GetServerInformation">
      <arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/><arg type="s" direction="out"/>
    </method>
    <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
    <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  </interface>
</node>)XML";

/// The stand-in notification service.
struct FakeNotificationService {
    struct Shown {
        std::uint32_t id;
        std::string summary;
        std::string body;
        std::vector<std::string> actions;
    };

    // Owned by this struct. This and the two ids below stay null or 0 until start() gets that far,
    // which is how the destructor knows what there is to undo.
    GDBusConnection* connection = nullptr;
    guint registration = 0;
    guint owner = 0;
    // Set by the name callback in start(), which runs only while the main context is iterated.
    bool ownsName = false;
    // Starts at 1 because 0 in a Notify call means "replaces nothing" and so can't name a
    // notification.
    std::uint32_t nextId = 1;
    std::vector<Shown> shown;
    std::vector<std::uint32_t> closed;

    // Runs from the main context that the test itself iterates, so calls are recorded on the
    // test's own thread and the vectors need no lock.
    static void onCall(GDBusConnection*, const char*, const char*, const char*, const char* method, GVariant* parameters,
                       GDBusMethodInvocation* invocation, gpointer data) {
        auto* self = static_cast<FakeNotificationService*>(data);
        std::string name = method;
        if (name == "Notify") {
            const char *app, *icon, *summary, *body;
            guint32 replaces;
            GVariantIter* actions;
            GVariant* hints;
            gint32 timeout;
            // The "&s" strings are borrowed from parameters, while "as" allocates an iterator and
            // "@a{sv}" returns a new reference; those two are released below.
            g_variant_get(parameters, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints, &timeout);
            // A call with replaces 0 takes the next id, so the first gets 1 and the second 2. A
            // call with replaces 1 keeps id 1, leaves nextId alone and is still appended as a
            // further entry.
            Shown entry{replaces ? replaces : self->nextId++, summary, body, {}};
            // The list is flat and alternates action key and label, so actions[0] is a key.
            const char* action;
            while (g_variant_iter_next(actions, "&s", &action)) entry.actions.push_back(action);
            g_variant_iter_free(actions);
            g_variant_unref(hints);
            self->shown.push_back(entry);
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(u)", entry.id));
        } else if (name == "CloseNotification") {
            guint32 id;
            g_variant_get(parameters, "(u)", &id);
            self->closed.push_back(id);
            g_dbus_method_invocation_return_value(invocation, nullptr);
        } else if (name == "GetCapabilities") {
            const char* caps[] = {"actions", "body", nullptr};
            // "^as" reads the array up to its null terminator, so the last element has to stay
            // nullptr.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(^as)", caps));
        } else {
            // Only GetServerInformation gets here: GDBus itself answers calls to methods that the
            // XML doesn't declare.
            g_dbus_method_invocation_return_value(invocation, g_variant_new("(ssss)", "fake", "kav", "1", "1.2"));
        }
    }

    // True means that the object is registered, not that the bus name is held. The name arrives
    // later through the main context, so the caller waits for ownsName before using the service.
    bool start() {
        const char* address = g_getenv("DBUS_SESSION_BUS_ADDRESS");
        if (!address) return false;
        // A private connection rather than the shared one from g_bus_get_sync, so that the service
        // is a separate peer on the bus and can be closed on its own. The message bus flag makes
        // GDBus register the connection with the bus daemon.
        connection = g_dbus_connection_new_for_address_sync(
            address, GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        if (!connection) return false;
        GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(SERVICE_XML, nullptr);
        static const GDBusInterfaceVTable vtable = {onCall, nullptr, nullptr, {}};
        // Registered before the name is requested, so that a client that sees the name also finds
        // the object.
        registration = g_dbus_connection_register_object(connection, "/org/freedesktop/Notifications", info->interfaces[0],
                                                         &vtable, this, nullptr, nullptr);
        g_dbus_node_info_unref(info);
        owner = g_bus_own_name_on_connection(
            connection, "org.freedesktop.Notifications", G_BUS_NAME_OWNER_FLAGS_NONE,
            [](GDBusConnection*, const char*, gpointer data) { static_cast<FakeNotificationService*>(data)->ownsName = true; },
            nullptr, this, nullptr);
        return registration != 0;
    }

    // Reports the action key "default" for the id, as a broadcast since no destination is given.
    // The "(us)" payload matches the ActionInvoked signal in the XML.
    void click(std::uint32_t id) {
        g_dbus_connection_emit_signal(connection, nullptr, "/org/freedesktop/Notifications",
                                      "org.freedesktop.Notifications", "ActionInvoked", g_variant_new("(us)", id, "default"),
                                      nullptr);
        // Emitting only queues the message; the flush blocks until it has been written out. The
        // receiver still needs its main context iterated to see it.
        g_dbus_connection_flush_sync(connection, nullptr, nullptr);
    }

    // Undoes start() backwards, the connection last because the name and the object depend on it.
    // It also copes with a start() that returned early.
    ~FakeNotificationService() {
        if (owner) g_bus_unown_name(owner);
        if (registration) g_dbus_connection_unregister_object(connection, registration);
        if (connection) {
            g_dbus_connection_close_sync(connection, nullptr, nullptr);
            g_object_unref(connection);
        }
    }
};

// Iterates the default main context until the condition holds or 10 seconds pass (the clock counts
// microseconds). The condition is tested first, so one that already holds returns without any
// iteration.
bool waitFor(const std::function<bool()>& done) {
    gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    // A blocking iteration sleeps until some source is ready. Without this 10 ms tick a quiet bus
    // would keep the loop from ever looking at the deadline.
    guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!done() && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(tick);
    return done();
}

class TapRecorder : public LocalNotificationsDelegate {
public:
    unsigned willPresent(const LocalNotification&) override { return PresentBanner | PresentList; }
    void didReceive(const NotificationResponse& response, std::function<void()> completion) override {
        // Category and identifier go into one string, "plan/plan-1" for example, so that a single
        // comparison shows that both came back.
        taps.push_back(response.category.toUtf8() + "/" + response.identifier.toUtf8());
        completion();
    }
    std::vector<std::string> taps;
};

TEST(DesktopNotificationsTest, ShowsClicksAndWithdrawsThroughTheSessionBus) {
    if (!g_getenv("DBUS_SESSION_BUS_ADDRESS")) GTEST_SKIP() << "no session bus: run under dbus-run-session";
    FakeNotificationService service;
    ASSERT_TRUE(service.start());
    ASSERT_TRUE(waitFor([&] { return service.ownsName; })) << "the stand-in service did not get its name";

    GLibLocalNotifications centre("org.kav.NotificationsTest");
    ASSERT_TRUE(centre.available());
    TapRecorder delegate;
    centre.setDelegate(&delegate);

    centre.send({u"plan-1", u"plan", u"Reading plan", u"Day 3 is waiting"});
    ASSERT_TRUE(waitFor([&] { return service.shown.size() == 1; }));
    // A reference into the vector, good only until the next Notify is recorded, which may
    // reallocate it. Its last use is the click below, before anything more is sent; later checks
    // index service.shown again.
    const FakeNotificationService::Shown& shown = service.shown[0];
    EXPECT_EQ(shown.summary, "Reading plan");
    EXPECT_EQ(shown.body, "Day 3 is waiting");
    ASSERT_FALSE(shown.actions.empty());
    EXPECT_EQ(shown.actions[0], "default") << "a click reaches the app";

    service.click(shown.id);
    ASSERT_TRUE(waitFor([&] { return !delegate.taps.empty(); }));
    EXPECT_EQ(delegate.taps, std::vector<std::string>{"plan/plan-1"});

    // A second notification with another category keeps its own identity; one still shown can
    // be withdrawn (a clicked one is gone already).
    centre.send({u"vod-2", u"vod", u"Verse of the day", u"John 3:16"});
    centre.send({u"daily-3", u"daily", u"Reminder", u"Time to read"});
    // Waits for both, since the indexes below rely on the order of sending: entry 1 is "vod-2" and
    // entry 2 is "daily-3".
    ASSERT_TRUE(waitFor([&] { return service.shown.size() == 3; }));
    service.click(service.shown[1].id);
    ASSERT_TRUE(waitFor([&] { return delegate.taps.size() == 2; }));
    EXPECT_EQ(delegate.taps[1], "vod/vod-2");

    // The app withdraws by its own identifier, but the service is told a number. The check below
    // therefore also proves that the centre remembered which id the service gave to "daily-3".
    centre.withdraw(u"daily-3");
    ASSERT_TRUE(waitFor([&] { return !service.closed.empty(); }));
    EXPECT_EQ(service.closed, std::vector<std::uint32_t>{service.shown[2].id});
}

}  // namespace
}  // namespace platform
