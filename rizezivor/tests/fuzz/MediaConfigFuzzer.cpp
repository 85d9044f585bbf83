// Reads arbitrary bytes as the media of an app definition (audio sources, audio clips, images,
// border images, the adaptive icon, videos and onboarding screens). The parse must end
// without a crash, and what is written of these sections must read back to the same text in
// both forms.
#include "common/appdef/AppConfig.h"
#include "common/lang/Create.h"
#include "common/media/AudioSources.h"
#include "common/media/BorderImages.h"
#include "common/media/ImageCollections.h"
#include "common/media/Images.h"
#include "common/media/OnboardingScreens.h"
#include "common/media/Videos.h"
#include "common/publishing/AdaptiveIcon.h"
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

// Making a library is slow, so two live for the whole run; the media are emptied before use.
std::shared_ptr<AppLibrary> library(int which) {
    static const std::shared_ptr<AppLibrary> made[] = {
        common::create<AppLibrary>(common::TomewrightProgram::QELMO),
        common::create<AppLibrary>(common::TomewrightProgram::QELMO)};
    return made[which];
}

void resetMedia(AppLibrary& app) {
    common::AppConfig& config = app.getAppConfig();
    config.getAudioSources().clear();
    app.getAudioClips().clear();
    app.getVideos().clear();
    app.getOnboardingScreens().clear();
    app.getOnboardingScreens().getFeatures().clear();
    for (const auto& images : config.getImageCollections()) images->clear();
    config.getBorderImages().clear();
    config.getAdaptiveIcon().clear();
}

bool read(const std::shared_ptr<AppLibrary>& library, const std::string& bytes) {
    rizezivor::ConfigParser parser;
    parser.setLibrary(library);
    std::istringstream input(bytes);
    parser.setInputStream(input);
    return parser.parse();
}

/// The media sections of a written file that hold anything, in file order.
std::string mediaSections(const std::string& text) {
    std::string sections;
    for (const char* name : {"audio-sources", "audio-files", "videos", "onboarding-screens", "images",
                             "border-images", "adaptive-icon"}) {
        std::string start = std::string("<") + name;
        std::string end = std::string("</") + name + ">";
        for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
            char next = at + start.size() < text.size() ? text[at + start.size()] : '\0';
            if (next != '>' && next != ' ') continue;
            std::size_t stop = text.find(end, at);
            if (stop == std::string::npos) break;
            // An audio list whose clips have no names is written empty and reads back as none.
            std::size_t content = text.find('>', at) + 1;
            if (text.find_first_not_of(" \r\n", content) == stop) continue;
            sections += text.substr(at, stop + end.size() - at);
        }
    }
    return sections;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = library(0);
    resetMedia(*input);
    std::string body(reinterpret_cast<const char*>(data), size);
    read(input, "<app-definition type=\"QELMO\">" + body + "</app-definition>");
    for (int target : {RizezivorConfigWriter::FOR_APP, RizezivorConfigWriter::FOR_TOMEWRIGHT}) {
        std::string written = RizezivorConfigWriter(input, u"", nullptr).getConfigXml(false, target).toUtf8();
        auto copy = library(1);
        resetMedia(*copy);
        require(read(copy, written));
        std::string again = RizezivorConfigWriter(copy, u"", nullptr).getConfigXml(false, target).toUtf8();
        require(mediaSections(again) == mediaSections(written));
    }
    return 0;
}
