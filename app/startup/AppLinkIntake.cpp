#include "startup/AppLinkIntake.h"

#include "common/lang/Log.h"

#include <gio/gio.h>

#include <vector>

namespace app {

AppLinkIntake::AppLinkIntake(const std::string& applicationId) {
    if (!g_application_id_is_valid(applicationId.c_str())) {
        KAV_LOG_ERROR("not a valid application id: " + applicationId);
        return;
    }
    GApplication* application = g_application_new(applicationId.c_str(), G_APPLICATION_HANDLES_OPEN);
    mApplication = application;
    g_signal_connect(application, "open", G_CALLBACK(&AppLinkIntake::onOpen), this);
    GError* error = nullptr;
    if (!g_application_register(application, nullptr, &error)) {
        KAV_LOG_WARNING(std::string("links from the desktop reach this process only: ") +
                        (error ? error->message : "no session bus"));
        g_clear_error(&error);
    }
}

AppLinkIntake::~AppLinkIntake() {
    if (!mApplication) return;
    g_signal_handlers_disconnect_by_data(mApplication, this);
    g_object_unref(mApplication);
}

bool AppLinkIntake::isRemote() const {
    auto* application = static_cast<GApplication*>(mApplication);
    return application && g_application_get_is_registered(application) && g_application_get_is_remote(application);
}

bool AppLinkIntake::forward(const common::StringList& links) {
    if (!isRemote() || links.empty()) return false;
    auto* application = static_cast<GApplication*>(mApplication);
    std::vector<GFile*> files;
    for (const auto& link : links) files.push_back(g_file_new_for_uri(link.toUtf8().c_str()));
    g_application_open(application, files.data(), static_cast<gint>(files.size()), "");
    for (GFile* file : files) g_object_unref(file);
    // The call is sent without waiting for an answer: it must leave before the process ends.
    if (GDBusConnection* connection = g_application_get_dbus_connection(application)) {
        g_dbus_connection_flush_sync(connection, nullptr, nullptr);
    }
    return true;
}

void AppLinkIntake::setLinkHandler(std::function<void(const common::String&)> handler) {
    mHandler = std::move(handler);
}

void AppLinkIntake::onOpen(void*, void** files, int count, const char*, void* data) {
    auto* self = static_cast<AppLinkIntake*>(data);
    for (int i = 0; i < count; ++i) {
        char* uri = g_file_get_uri(static_cast<GFile*>(files[i]));
        if (uri == nullptr) continue;
        const common::String link = common::String::fromUtf8(uri);
        g_free(uri);
        KAV_LOG_INFO("AppLinkIntake: a link was handed over");
        if (self->mHandler) self->mHandler(link);
    }
}

}  // namespace app
