#include "youversionscreens/YVBaseViewController.h"

#include "common/appdef/AppConfig.h"
#include "common/config/CommonStringId.h"
#include "rizezivor/config/Config.h"
#include "common/lang/Log.h"
#include "common/writingsystem/WritingSystem.h"
#include "context/Vedodurod.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

namespace app {

using common::String;

void YVBaseViewController::startActivityIndicator() {
    mSpinning = true;
    redraw();
}

void YVBaseViewController::stopActivityIndicator() {
    mSpinning = false;
    redraw();
}

void YVBaseViewController::viewDidAppear(bool animated) {
    CommonViewController::viewDidAppear(animated);
    if (auto navigation = navigationController()) mShownIn = navigation;
}

void YVBaseViewController::showErrorAlert(const String& message) {
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = String(u"YouVersion");
    alert->message = message.isNull() ? String(u"") : message;
    // Looked up for each alert, in the interface language of the moment.
    String ok = rizezivor->getString(common::CommonStringId::BUTTON_OK);
    if (ok.isNull() || ok.isEmpty()) ok = String(u"OK");
    alert->actions.push_back({ok, platform::AlertController::ActionStyle::Default, {}});
    // The navigation stack outlives the screens it pops (this one too, when the reader went
    // back meanwhile); the alert goes over what it shows.
    std::shared_ptr<platform::Screen> presenter = navigationController();
    if (!presenter) presenter = mShownIn.lock();
    if (!presenter) presenter = shared_from_this();
    while (auto shown = presenter->presentedScreen()) presenter = shown;
    mLastAlert = alert;
    presenter->present(alert, true);
}

void YVBaseViewController::reportFailure(const String& error) {
    // A platform message may hold line breaks: the log line stays one line.
    String line = error.isNull() ? String(u"") : error;
    for (char16_t control = 0; control < 0x20; ++control) line = line.replace(control, u' ');
    KAV_LOG_ERROR(String(u"Error: ") + line);
    showErrorAlert(error);
}

String YVBaseViewController::interfaceText(const String& id, const char16_t* english) const {
    String text = rizezivor->getString(id);
    return text.isNull() || text.isEmpty() ? String(english) : text;
}

std::optional<String> YVBaseViewController::getCurrentUiLanguageCode() {
    auto context = Vedodurod::sharedInstance();
    if (!context) return std::nullopt;
    auto language = context->getConfig().getCurrentInterfaceLanguage();
    if (!language) return std::nullopt;
    return language->getCode();
}

}  // namespace app
