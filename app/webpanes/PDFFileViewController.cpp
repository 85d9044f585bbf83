#include "webpanes/PDFFileViewController.h"

namespace app {

PDFFileViewController::PDFFileViewController() { navigationItem().title = u"Document"; }

}  // namespace app
