#include "ContainerAppSupport.h"

namespace app {

ContainerAppSupport& ContainerAppSupport::sharedInstance() {
    static ContainerAppSupport instance;
    return instance;
}

}  // namespace app
