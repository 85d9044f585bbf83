// The desktop idle timer: an idle inhibition of the running GTK application.

#include "ApplicationCommon/System/IdleTimer.h"

#include "common/lang/Log.h"

#include <gtk/gtk.h>

namespace app {

namespace {

/// The running application when it is a GTK application; none otherwise (tests, no display).
GtkApplication* gtkApplication() {
    GApplication* application = g_application_get_default();
    return application && GTK_IS_APPLICATION(application) ? GTK_APPLICATION(application) : nullptr;
}

class GtkIdleTimer final : public IdleTimer {
public:
    void setIdleTimerDisabled(bool disabled) override {
        mDisabled = disabled;
        if (disabled && mCookie == 0) {
            if (GtkApplication* application = gtkApplication()) {
                mApplication = application;
                mCookie = gtk_application_inhibit(application, nullptr, GTK_APPLICATION_INHIBIT_IDLE, "Reading");
                if (mCookie == 0) KAV_LOG_WARNING("the session refused to keep the screen on");
            }
        } else if (!disabled && mCookie != 0) {
            // Released on the application that granted it, if that is still the running one.
            if (gtkApplication() == mApplication) gtk_application_uninhibit(mApplication, mCookie);
            mCookie = 0;
            mApplication = nullptr;
        }
    }
    bool isIdleTimerDisabled() const override { return mDisabled; }

private:
    bool mDisabled = false;
    unsigned mCookie = 0;
    GtkApplication* mApplication = nullptr;
};

IdleTimer* installedTimer = nullptr;

}  // namespace

IdleTimer& IdleTimer::shared() {
    static GtkIdleTimer desktop;
    return installedTimer ? *installedTimer : desktop;
}

void IdleTimer::setShared(IdleTimer* timer) { installedTimer = timer; }

}  // namespace app
