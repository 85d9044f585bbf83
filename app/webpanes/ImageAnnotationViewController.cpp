#include "webpanes/ImageAnnotationViewController.h"

namespace app {

// A fixed text: no value of the page or the publication goes into it.
const common::String ImageAnnotationViewController::FitPicturesScript{
    u"document.addEventListener('DOMContentLoaded', function () {"
    u" var style = document.createElement('style');"
    u" style.textContent = 'html, body { margin: 0; height: 100%; }"
    u" img { display: block; margin: auto; max-width: 100%; max-height: 100vh; object-fit: contain; }';"
    u" document.head.appendChild(style); });"};

ImageAnnotationViewController::ImageAnnotationViewController() { navigationItem().title = u"Picture"; }

void ImageAnnotationViewController::viewDidLoad() { mContent.load(html, FitPicturesScript); }

}  // namespace app
