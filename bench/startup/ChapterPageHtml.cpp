// Writes the HTML of the first chapter page the reading screen shows for a publication, so that
// the cold-start benchmark's floor program can show the same page as the app. Run under a
// display: `kav_chapter_page_html ASSETS_FOLDER OUTPUT_FILE`; exit status 0 once written.

#include "../reading/ReadingWindow.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ASSETS_FOLDER OUTPUT_FILE\n", argv[0]);
        return 2;
    }
    const std::string output = argv[2];
    bool written = false;
    // runShowing also runs the registered benchmarks: this program registers none.
    int status = benchsupport::runShowing(1, argv, argv[0], argv[1], [&](benchsupport::ReadingWindow& reader) {
        if (reader.pagesShown == 0) return;
        const common::String html = app::RizezivorViewController::currentPageHtml();
        if (html.isNull()) return;
        std::ofstream out(output, std::ios::binary);
        out << html.toUtf8();
        written = static_cast<bool>(out.flush());
    });
    if (status == 0 && !written) {
        std::fprintf(stderr, "%s: no chapter page was shown for %s\n", argv[0], argv[1]);
        status = 1;
    }
    return status;
}
