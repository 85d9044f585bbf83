// The application context's share of text over a picture: what the editor is to show.

#include "context/Vedodurod.h"

#include "common/media/ImageCollections.h"
#include "container/ContainerAppSupport.h"
#include "ios/ReaderDataFiles.h"
#include "rizezivor/config/Config.h"
#include "imprint/config/IMRConfig.h"

namespace app {

namespace {

// The picture the editor draws over: the first of the app's "background" pictures, a plain
// file name in the assets folder; empty when there is none.
std::filesystem::path textOnImageBackgroundPicture(const Vedodurod& context) {
    if (!context.getLibrary()) return {};
    auto pictures = context.getConfig().getImageCollections().getImages(u"background");
    if (!pictures || pictures->isEmpty() || !pictures->get(0)) return {};
    const common::String file =
        ios::ReaderDataFiles::join(Vedodurod::getBaseAssetsPath(), pictures->get(0)->getFilename(), "textOnImageBackgroundPicture");
    if (file.isNull()) return {};
    return std::filesystem::path(file.toUtf8());
}

}  // namespace

void Vedodurod::prepareTextOnImage(const std::optional<common::String>& text,
                                   const std::optional<common::String>& reference,
                                   const std::optional<common::String>& link, bool rtl, const common::String& fontName,
                                   const std::shared_ptr<BookCollection>& collection) {
    lastVerseOnImageBC = collection;
    imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    auto orEmpty = [](const std::optional<common::String>& value) {
        return value && !value->isNull() ? *value : common::String(u"");
    };
    editor.text = trimTrailingComma(orEmpty(text));
    editor.reference = orEmpty(reference);
    editor.link = orEmpty(link);
    editor.rtl = rtl;
    editor.defaultFont = fontName.isNull() ? common::String(u"") : fontName;
    editor.containerApp = ContainerAppSupport::sharedInstance().isContainerApp();
    const std::filesystem::path picture = textOnImageBackgroundPicture(*this);
    editor.images.clear();
    if (!picture.empty()) editor.images.push_back(imprint::IMRImage::fromFile(picture.string()));
}

}  // namespace app
