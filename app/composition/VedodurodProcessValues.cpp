// The process-wide flags of the reading app, declared beside the run-time assets folder.

#include "context/Vedodurod.h"

namespace app {

bool& Vedodurod::appResetInProgress() {
    static bool inProgress = false;
    return inProgress;
}

bool& Vedodurod::isAnalyticsInitialized() {
    static bool initialized = false;
    return initialized;
}

bool& Vedodurod::isFirebaseInitialized() {
    static bool initialized = false;
    return initialized;
}

}  // namespace app
