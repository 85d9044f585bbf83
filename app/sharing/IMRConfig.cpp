#include "sharing/IMRConfig.h"

#include "sharing/IMRTextViewDelegate.h"
#include "sharing/SharingDelegate.h"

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
