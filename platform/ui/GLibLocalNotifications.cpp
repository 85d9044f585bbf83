#include "platform/ui/GLibLocalNotifications.h"

#include "common/lang/Log.h"

#include <gio/gio.h>

namespace platform {

namespace {

constexpr const char* ACTION_NAME = "notification-activated";

void onActivated(GSimpleAction*, GVariant* target, gpointer data) {
    auto* self = static_cast<GLibLocalNotifications*>(data);
    const char* category = nullptr;
    const char* identifier = nullptr;
    if (target == nullptr || !g_variant_is_of_type(target, G_VARIANT_TYPE("(ss)"))) return;
    g_variant_get(target, "(&s&s)", &category, &identifier);
    self->activate({common::String::fromUtf8(identifier), common::String::fromUtf8(category)});
}

/// Whether the desktop's service reads bodies as markup: GLib hands the body on unchanged to a
/// freedesktop server (it does so when no GTK notification service runs), and a server that
/// advertises "body-markup" would turn "<" and "&" of a verse into markup.
bool serverReadsBodyMarkup(GDBusConnection* bus) {
    auto call = [bus](const char* method, GVariant* arguments, const char* type, const char* name, const char* path,
                      const char* interface) {
        return g_dbus_connection_call_sync(bus, name, path, interface, method, arguments, G_VARIANT_TYPE(type),
                                           G_DBUS_CALL_FLAGS_NO_AUTO_START, 1000, nullptr, nullptr);
    };
    GVariant* owned = call("NameHasOwner", g_variant_new("(s)", "org.gtk.Notifications"), "(b)", "org.freedesktop.DBus",
                           "/org/freedesktop/DBus", "org.freedesktop.DBus");
    gboolean gtkService = FALSE;
    if (owned) {
        g_variant_get(owned, "(b)", &gtkService);
        g_variant_unref(owned);
    }
    if (gtkService) return false;
    GVariant* answer = call("GetCapabilities", nullptr, "(as)", "org.freedesktop.Notifications",
                            "/org/freedesktop/Notifications", "org.freedesktop.Notifications");
    if (!answer) return false;
    bool markup = false;
    GVariantIter* capabilities = nullptr;
    const char* capability = nullptr;
    g_variant_get(answer, "(as)", &capabilities);
    while (g_variant_iter_next(capabilities, "&s", &capability)) markup = markup || std::string(capability) == "body-markup";
    g_variant_iter_free(capabilities);
    g_variant_unref(answer);
    return markup;
}

}  // namespace

GLibLocalNotifications::GLibLocalNotifications(const std::string& applicationId) {
    GApplication* application = g_application_get_default();
    if (application == nullptr) {
        if (!g_application_id_is_valid(applicationId.c_str())) {
            KAV_LOG_ERROR("not a valid application id: " + applicationId);
            return;
        }
        application = g_application_new(applicationId.c_str(), G_APPLICATION_DEFAULT_FLAGS);
        mOwnsApplication = true;
    }
    mApplication = application;
    GSimpleAction* action = g_simple_action_new(ACTION_NAME, G_VARIANT_TYPE("(ss)"));
    g_signal_connect(action, "activate", G_CALLBACK(onActivated), this);
    g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(action));
    mAction = action;
    GError* error = nullptr;
    if (!g_application_get_is_registered(application) && !g_application_register(application, nullptr, &error)) {
        KAV_LOG_WARNING(std::string("notifications are off: ") + (error ? error->message : "no session bus"));
        g_clear_error(&error);
        return;
    }
    if (g_application_get_dbus_connection(application) == nullptr) {
        KAV_LOG_WARNING("notifications are off: no session bus");
    } else if (g_application_get_is_remote(application)) {
        KAV_LOG_WARNING("notifications are off: another process of the app owns its id and shows them");
    } else {
        mAvailable = true;
    }
}

GLibLocalNotifications::~GLibLocalNotifications() {
    auto* application = static_cast<GApplication*>(mApplication);
    if (mAction) {
        g_signal_handlers_disconnect_by_data(mAction, this);
        g_action_map_remove_action(G_ACTION_MAP(application), ACTION_NAME);
        g_object_unref(mAction);
    }
    if (mOwnsApplication) g_object_unref(application);
}

void GLibLocalNotifications::show(const LocalNotification& notification) {
    if (!mAvailable) return;
    GNotification* shown = g_notification_new(notification.title.isNull() ? "" : notification.title.toUtf8().c_str());
    if (!mMarkupChecked) {
        mMarkupChecked = true;
        GDBusConnection* bus = g_application_get_dbus_connection(static_cast<GApplication*>(mApplication));
        mEscapeBodies = bus && serverReadsBodyMarkup(bus);
    }
    if (!notification.body.isNull()) {
        const std::string body = notification.body.toUtf8();
        gchar* escaped = mEscapeBodies ? g_markup_escape_text(body.c_str(), -1) : nullptr;
        g_notification_set_body(shown, escaped ? escaped : body.c_str());
        g_free(escaped);
    }
    std::string category = notification.category.isNull() ? "" : notification.category.toUtf8();
    std::string identifier = notification.identifier.isNull() ? "" : notification.identifier.toUtf8();
    g_notification_set_default_action_and_target_value(
        shown, (std::string("app.") + ACTION_NAME).c_str(), g_variant_new("(ss)", category.c_str(), identifier.c_str()));
    g_application_send_notification(static_cast<GApplication*>(mApplication),
                                    identifier.empty() ? nullptr : identifier.c_str(), shown);
    g_object_unref(shown);
}

void GLibLocalNotifications::withdraw(const common::String& identifier) {
    if (!mAvailable || identifier.isNull() || identifier.isEmpty()) return;
    g_application_withdraw_notification(static_cast<GApplication*>(mApplication), identifier.toUtf8().c_str());
}

}  // namespace platform
