#include "layouts/LayoutPageView.h"

#include "layouts/LayoutPageSpots.h"

#include "context/Vedodurod.h"
#include "screenkit/ScreenWebViews.h"
#include "platform/ui/Url.h"

namespace app {

LayoutPageView::~LayoutPageView() {
    if (mView) mView->setPolicyHandler({});
}

void LayoutPageView::make(Decide decide) {
    mView = ScreenWebViews::make();
    if (!mView) return;
    mView->setPolicyHandler([this, decide = std::move(decide)](const platform::NavigationRequest& request) {
        const NavigationGuard::Verdict verdict = classify(request);
        if (verdict == NavigationGuard::Verdict::OwnLoad || verdict == NavigationGuard::Verdict::SameDocument) {
            return platform::NavigationDecision::Allow;
        }
        return decide ? decide(request, verdict) : platform::NavigationDecision::Cancel;
    });
    mView->setLoadFinished([this] {
        mGuard.loadFinished();
        reportLayoutItems(mView.get());
    });
}

void LayoutPageView::load(const common::String& html) {
    if (html.isNull() || html.isEmpty() || !mView) return;
    const std::optional<std::filesystem::path>& assets = runtimeAssetsUrl();
    const common::String base = assets ? platform::Url::fromFilePath(assets->string() + "/") : common::String(u"");
    mGuard.expectLoad(base);
    mView->loadHtml(html, base);
}

NavigationGuard::Verdict LayoutPageView::classify(const platform::NavigationRequest& request) {
    return mGuard.classify(request, mView ? mView->currentUrl() : common::String());
}

void* LayoutPageView::widget() const { return ScreenWebViews::widgetOf(mView.get()); }

}  // namespace app
