#include "sharing/IMRConfig.h"

namespace app {

IMRConfig& IMRConfig::instance() {
    static IMRConfig config;
    return config;
}

}  // namespace app
