#include "startup/AppLinkIntake.h"

#include "common/lang/Log.h"

#include <gio/gio.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace app {

namespace {

// "a/b/" and "a/./b" name the folder "a/b" names.
std::string normalFolder(const std::filesystem::path& folder) {
    std::filesystem::path normal = folder.lexically_normal();
    if (!normal.has_filename()) normal = normal.parent_path();
    return normal.string();
}

/// The token of the launch that started the process, as its environment held it at the start:
/// GTK takes XDG_ACTIVATION_TOKEN and DESKTOP_STARTUP_ID out of the environment as it loads,
/// before main, for the process's own first window; the start's block still holds them.
std::string launchToken() {
    std::ifstream in("/proc/self/environ", std::ios::binary);
    std::string activation;
    std::string startup;
    for (std::string entry; std::getline(in, entry, '\0');) {
        if (entry.rfind("XDG_ACTIVATION_TOKEN=", 0) == 0) activation = entry.substr(21);
        if (entry.rfind("DESKTOP_STARTUP_ID=", 0) == 0) startup = entry.substr(19);
    }
    return activation.empty() ? startup : activation;
}

}  // namespace

std::string AppLinkIntake::instanceId(const common::String& dataFolderName,
                                      const std::optional<std::filesystem::path>& supportFolder,
                                      const std::optional<std::filesystem::path>& home) {
    std::string id = dataFolderName.toUtf8();
    if (!supportFolder || !home || normalFolder(*supportFolder) == normalFolder(*home / ".local" / "share")) return id;
    // FNV-1a of the folder's path: the same folder gives the same id in every process.
    std::uint64_t sum = 0xcbf29ce484222325ULL;
    for (const char byte : normalFolder(*supportFolder)) {
        sum ^= static_cast<unsigned char>(byte);
        sum *= 0x100000001b3ULL;
    }
    char part[24];
    std::snprintf(part, sizeof part, ".Data%016llx", static_cast<unsigned long long>(sum));
    return id.append(part);
}

AppLinkIntake::AppLinkIntake(const std::string& instanceId, bool separate) : mId(instanceId) {
    mLaunchToken = launchToken();
    if (!g_application_id_is_valid(instanceId.c_str())) {
        KAV_LOG_ERROR("not a valid application id: " + instanceId);
        return;
    }
    const auto flags = static_cast<GApplicationFlags>(G_APPLICATION_HANDLES_OPEN |
                                                      (separate ? G_APPLICATION_NON_UNIQUE : 0));
    GApplication* application = g_application_new(instanceId.c_str(), flags);
    mApplication = application;
    g_signal_connect(application, "open", G_CALLBACK(&AppLinkIntake::onOpen), this);
    g_signal_connect(application, "activate", G_CALLBACK(&AppLinkIntake::onActivate), this);
    // The later start's hand-over, with the token of its launch that lets the desktop give the
    // window the keyboard (a plain activation carries none).
    GSimpleAction* present = g_simple_action_new(PresentAction, G_VARIANT_TYPE_STRING);
    g_signal_connect(present, "activate", G_CALLBACK(&AppLinkIntake::onPresent), this);
    g_action_map_add_action(G_ACTION_MAP(application), G_ACTION(present));
    mPresentAction = present;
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
    if (mPresentAction) {
        g_signal_handlers_disconnect_by_data(mPresentAction, this);
        g_action_map_remove_action(G_ACTION_MAP(mApplication), PresentAction);
        g_object_unref(mPresentAction);
    }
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

bool AppLinkIntake::handOver(const common::StringList& links) {
    if (!isRemote()) return false;
    if (!links.empty()) return forward(links);
    auto* application = static_cast<GApplication*>(mApplication);
    if (g_action_group_has_action(G_ACTION_GROUP(application), PresentAction)) {
        g_action_group_activate_action(G_ACTION_GROUP(application), PresentAction,
                                       g_variant_new_string(mLaunchToken.c_str()));
    } else {
        g_application_activate(application);
    }
    if (GDBusConnection* connection = g_application_get_dbus_connection(application)) {
        g_dbus_connection_flush_sync(connection, nullptr, nullptr);
    }
    return true;
}

void AppLinkIntake::setActivateHandler(std::function<void(const std::string&)> handler) {
    mActivateHandler = std::move(handler);
}

void AppLinkIntake::release() {
    auto* application = static_cast<GApplication*>(mApplication);
    if (!application || !g_application_get_is_registered(application) || g_application_get_is_remote(application)) return;
    GDBusConnection* connection = g_application_get_dbus_connection(application);
    if (!connection || (g_application_get_flags(application) & G_APPLICATION_NON_UNIQUE)) return;
    GError* error = nullptr;
    GVariant* answer = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                   "org.freedesktop.DBus", "ReleaseName", g_variant_new("(s)", mId.c_str()),
                                                   G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    if (answer) g_variant_unref(answer);
    if (error) {
        KAV_LOG_WARNING(std::string("the instance id stays until the program ends: ") + error->message);
        g_error_free(error);
    }
}

void AppLinkIntake::onActivate(void*, void* data) {
    auto* self = static_cast<AppLinkIntake*>(data);
    KAV_LOG_INFO("AppLinkIntake: a later start handed over");
    if (self->mActivateHandler) self->mActivateHandler({});
}

void AppLinkIntake::onPresent(void*, void* parameter, void* data) {
    auto* self = static_cast<AppLinkIntake*>(data);
    const char* token = g_variant_get_string(static_cast<GVariant*>(parameter), nullptr);
    KAV_LOG_INFO(token && token[0] ? "AppLinkIntake: a later start handed over with its launch's token"
                                   : "AppLinkIntake: a later start handed over");
    if (self->mActivateHandler) self->mActivateHandler(token ? token : "");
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
