// Reads arbitrary bytes as the online-service, menu and access settings of an app definition
// (analytics, deep linking, Firebase, menus, documents, feeds, security). The parse must end
// without a crash, and what is written of these sections must read back to the same text in
// both forms.
#include "common/access/Security.h"
#include "common/appdef/AppConfig.h"
#include "common/config/Analytics.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "common/lang/Create.h"
#include "common/services/FirebaseConfig.h"
#include "common/text/String.h"
#include "rizezivor/AppLibrary.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using rizezivor::AppLibrary;
using rizezivor::RizezivorConfigWriter;

void require(bool condition) {
    if (!condition) std::abort();
}

// Making a library is slow, so two live for the whole run; the sections are emptied before use.
std::shared_ptr<AppLibrary> library(int which) {
    static const std::shared_ptr<AppLibrary> made[] = {
        common::create<AppLibrary>(common::TomewrightProgram::QELMO),
        common::create<AppLibrary>(common::TomewrightProgram::QELMO)};
    return made[which];
}

void resetSections(AppLibrary& app) {
    common::AppConfig& config = app.getAppConfig();
    config.getAnalytics().setEnabled(false);
    config.getAnalytics().getProviders().clear();
    config.getDeepLinking().clear();
    config.getFirebaseConfig().getFeatures().clear();
    config.getFirebaseConfig().setWebApiKey(common::String());
    for (auto* menu : {&config.getMenuItems(), &config.getBottomNavigationItems()}) {
        menu->clear();
        menu->setEnabled(true);
    }
    app.getDocuments().clear();
    app.getFeeds().clear();
    common::Security& security = config.getSecurity();
    const common::Security fresh;
    security.getFeatures().copyFrom(&fresh.getFeatures());
    security.getMessages().clear();
    security.getStyles().clear();
    security.getUserDetails().clear();
    security.setMode(common::SecurityMode::ANY_DEVICE);
}

bool read(const std::shared_ptr<AppLibrary>& library, const std::string& bytes) {
    rizezivor::ConfigParser parser;
    parser.setLibrary(library);
    std::istringstream input(bytes);
    parser.setInputStream(input);
    return parser.parse();
}

/// The sections of these areas in a written file, in file order.
std::string serviceSections(const std::string& text) {
    std::string sections;
    for (const char* name : {"analytics", "deep-linking", "firebase", "documents", "feeds", "menu-items", "security"}) {
        std::string start = std::string("<") + name;
        std::string end = std::string("</") + name + ">";
        for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
            char next = at + start.size() < text.size() ? text[at + start.size()] : '\0';
            if (next != '>' && next != ' ') continue;
            std::size_t stop = text.find(end, at);
            if (stop == std::string::npos) break;
            sections += text.substr(at, stop + end.size() - at);
        }
    }
    return sections;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = library(0);
    resetSections(*input);
    std::string body(reinterpret_cast<const char*>(data), size);
    // After an XML error the end-of-document steps have not run (the digest provider lacks
    // its defaults), so a second read would differ: only a whole document must round-trip.
    const bool whole = read(input, "<app-definition type=\"QELMO\">" + body + "</app-definition>");
    for (int target : {RizezivorConfigWriter::FOR_APP, RizezivorConfigWriter::FOR_TOMEWRIGHT}) {
        std::string written = RizezivorConfigWriter(input, u"", nullptr).getConfigXml(false, target).toUtf8();
        if (!whole) continue;
        auto copy = library(1);
        resetSections(*copy);
        require(read(copy, written));
        std::string again = RizezivorConfigWriter(copy, u"", nullptr).getConfigXml(false, target).toUtf8();
        require(serviceSections(again) == serviceSections(written));
    }
    return 0;
}
