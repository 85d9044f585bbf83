/*
 * Creates the configuration on first use and, on request, drops its shares in both hosts.
 */
#include "sharing/IMRConfig.h"

#include "interfaces/IMRTextViewDelegate.h"
#include "interfaces/SharingDelegate.h"

namespace app {

IMRConfig& IMRConfig::instance() {
    static IMRConfig config;
    return config;
}

void IMRConfig::clearHosts() {
    textViewDelegate.reset();
    sharingDelegate.reset();
}

}  // namespace app
