#include "platform/ui/Application.h"

namespace platform {

namespace {
Application* installed = nullptr;
}  // namespace

Application& Application::shared() {
    static Application plain;
    return installed ? *installed : plain;
}

void Application::setShared(Application* application) { installed = application; }

}  // namespace platform
