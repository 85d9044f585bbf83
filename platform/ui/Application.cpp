/*
 * Chooses between the installed application, which is not owned here, and a plain one that keeps
 * its own delegate and badge meanwhile.
 */
#include "platform/ui/Application.h"

namespace platform {

namespace {
Application* installedApplication = nullptr;
}  // namespace

Application& Application::shared() {
    static Application plain;
    return installedApplication ? *installedApplication : plain;
}

void Application::setShared(Application* application) { installedApplication = application; }

}  // namespace platform
