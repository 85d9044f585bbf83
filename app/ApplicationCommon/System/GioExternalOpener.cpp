// The desktop's opener of outside addresses: GIO's default handler for the address's scheme.

#include "ApplicationCommon/System/ExternalOpener.h"

#include "common/lang/Log.h"

#include <gio/gio.h>

namespace app {

namespace {

class GioExternalOpener final : public ExternalOpener {
protected:
    bool launch(const common::String& address) override {
        GError* error = nullptr;
        if (g_app_info_launch_default_for_uri(address.toUtf8().c_str(), nullptr, &error)) return true;
        KAV_LOG_WARNING(std::string("ExternalOpener: no application opened the address: ") +
                        (error ? error->message : "unknown"));
        g_clear_error(&error);
        return false;
    }
    bool launchNotificationSettings() override {
        // A fixed program and panel, started without a shell: nothing of the app's data goes in.
        const gchar* argv[] = {"gnome-control-center", "notifications", nullptr};
        GError* error = nullptr;
        if (g_spawn_async(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                          &error)) {
            return true;
        }
        KAV_LOG_WARNING(std::string("ExternalOpener: the notification settings could not be opened: ") +
                        (error ? error->message : "unknown"));
        g_clear_error(&error);
        return false;
    }
};

ExternalOpener* installed = nullptr;

}  // namespace

ExternalOpener& ExternalOpener::shared() {
    static GioExternalOpener desktop;
    return installed ? *installed : desktop;
}

void ExternalOpener::setShared(ExternalOpener* opener) { installed = opener; }

}  // namespace app
