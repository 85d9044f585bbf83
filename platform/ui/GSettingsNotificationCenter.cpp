#include "platform/ui/GSettingsNotificationCenter.h"

#include "platform/core/ThreadSerialQueue.h"

#include <gio/gio.h>

namespace platform {

namespace {

constexpr const char* kApplicationNotificationSchema = "org.gnome.desktop.notifications.application";
constexpr const char* kApplicationNotificationFolder = "/org/gnome/desktop/notifications/application/";
constexpr const char* kNotificationEnableKey = "enable";

}  // namespace

GSettingsNotificationCenter::GSettingsNotificationCenter(const std::string& applicationId, void* schemaSource,
                                                         void* backend)
    : mPath(settingsPath(applicationId)),
      mQueue(std::make_unique<ThreadSerialQueue>("NotificationSettings")) {
    if (schemaSource) mSchemaSource = g_settings_schema_source_ref(static_cast<GSettingsSchemaSource*>(schemaSource));
    if (backend) mBackend = g_object_ref(backend);
}

GSettingsNotificationCenter::~GSettingsNotificationCenter() {
    // The worker may be reading the setting: it ends before the sources go.
    mQueue.reset();
    if (mSchemaSource) g_settings_schema_source_unref(static_cast<GSettingsSchemaSource*>(mSchemaSource));
    if (mBackend) g_object_unref(mBackend);
}

std::string GSettingsNotificationCenter::settingsPath(const std::string& applicationId) {
    std::string id;
    id.reserve(applicationId.size());
    for (const char c : applicationId) id += g_ascii_isalnum(c) ? g_ascii_tolower(c) : '-';
    // An empty component would make the path invalid ("//").
    if (id.empty()) id.push_back('-');
    return kApplicationNotificationFolder + id + "/";
}

NotificationAuthorizationStatus GSettingsNotificationCenter::readStatus() const {
    GSettingsSchemaSource* source =
        mSchemaSource ? static_cast<GSettingsSchemaSource*>(mSchemaSource) : g_settings_schema_source_get_default();
    GSettingsSchema* schema =
        source ? g_settings_schema_source_lookup(source, kApplicationNotificationSchema, TRUE) : nullptr;
    // Without GNOME's setting nothing stands in the way of a desktop notification.
    if (schema == nullptr) return NotificationAuthorizationStatus::Authorized;
    auto status = NotificationAuthorizationStatus::Authorized;
    // Only the relocatable form with its Boolean key is the setting meant here.
    if (g_settings_schema_get_path(schema) == nullptr && g_settings_schema_has_key(schema, kNotificationEnableKey)) {
        GSettingsSchemaKey* key = g_settings_schema_get_key(schema, kNotificationEnableKey);
        const bool boolean = g_variant_type_equal(g_settings_schema_key_get_value_type(key), G_VARIANT_TYPE_BOOLEAN);
        g_settings_schema_key_unref(key);
        if (boolean) {
            GSettings* settings =
                g_settings_new_full(schema, static_cast<GSettingsBackend*>(mBackend), mPath.c_str());
            if (!g_settings_get_boolean(settings, kNotificationEnableKey)) {
                status = NotificationAuthorizationStatus::Denied;
            }
            g_object_unref(settings);
        }
    }
    g_settings_schema_unref(schema);
    return status;
}

void GSettingsNotificationCenter::getNotificationSettings(SettingsCompletion completion) {
    mQueue->async([this, completion = std::move(completion)] {
        const NotificationAuthorizationStatus status = readStatus();
        if (completion) completion(status);
    });
}

void GSettingsNotificationCenter::requestAuthorization(unsigned, AuthorizationCompletion completion) {
    // The desktop has no permission prompt: the request is granted unless the setting denies it.
    mQueue->async([this, completion = std::move(completion)] {
        const bool granted = readStatus() != NotificationAuthorizationStatus::Denied;
        if (completion) completion(granted);
    });
}

}  // namespace platform
