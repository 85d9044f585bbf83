// Feeds arbitrary bytes, read as UTF-8, to the layout chooser's pages as the addresses their
// pages move to: the collection list's "I-n" reading, and the closed navigation rule of a layout
// page's view for every kind of navigation. None may fail; a position is a whole number of the
// 32-bit range and never negative; a layout page lets through only the load the app started and
// moves within the page, and leaves every other address to the page, which cancels it.
#include "layouts/LayoutPageView.h"
#include "layouts/LayoutSelectorViewController.h"
#include "screenkit/ScreenWebViews.h"
#include "platform/web/FakeWebView.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using common::String;

void requireThat(bool condition) {
    if (!condition) std::abort();
}

constexpr platform::NavigationType kLayoutFuzzTypes[] = {
    platform::NavigationType::LinkActivated, platform::NavigationType::FormSubmitted,
    platform::NavigationType::BackForward,   platform::NavigationType::Reload,
    platform::NavigationType::FormResubmitted, platform::NavigationType::Other};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t selector = data[0];
    const String address = String::fromUtf8(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (auto position = app::LayoutSelectorViewController::positionOfLinkCode(address)) requireThat(*position >= 0);

    app::ScreenWebViews::setFactory([] { return std::make_unique<platform::FakeWebView>(); });
    app::LayoutPageView page;
    bool decided = false;
    page.make([&](const platform::NavigationRequest&, app::NavigationGuard::Verdict verdict) {
        decided = true;
        requireThat(verdict != app::NavigationGuard::Verdict::OwnLoad &&
                    verdict != app::NavigationGuard::Verdict::SameDocument);
        return platform::NavigationDecision::Cancel;
    });
    auto* view = dynamic_cast<platform::FakeWebView*>(page.view());
    requireThat(view != nullptr);
    page.load(u"<p>page</p>");
    view->finishLoad();
    platform::NavigationRequest request{address, (selector & 1) != 0, (selector & 2) != 0,
                                        kLayoutFuzzTypes[(selector >> 2) % std::size(kLayoutFuzzTypes)]};
    const platform::NavigationDecision decision = view->navigate(request);
    // Allowed only without asking the page: a move within the document shown.
    if (decision == platform::NavigationDecision::Allow) requireThat(!decided);
    app::ScreenWebViews::setFactory({});
    return 0;
}
