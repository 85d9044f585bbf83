/*
 * Keeps one function-local static configuration, and lets go of only its two host pointers on
 * request.
 */
#include "imprint/config/IMRConfig.h"

#include "imprint/config/IMRTextViewDelegate.h"
#include "imprint/config/SharingDelegate.h"

namespace imprint {

IMRConfig& IMRConfig::instance() {
    static IMRConfig config;
    return config;
}

void IMRConfig::clearHosts() {
    textViewDelegate.reset();
    sharingDelegate.reset();
}

}  // namespace imprint
