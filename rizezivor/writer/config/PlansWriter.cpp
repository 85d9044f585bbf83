#include "rizezivor/writer/config/ConfigSections.h"

#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/audio/RadioStation.h"
#include "rizezivor/audio/RadioStations.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/Plans.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// Positions of the contents file name, the plans and the radio stations among the scripture
// sections.
constexpr int kContentsRank = 8;
constexpr int kPlansRank = 9;
constexpr int kRadioStationsRank = 10;

void writeContentsSection(RizezivorConfigWriter& writer) { writer.writeContentsFilename(); }
void writePlansSection(RizezivorConfigWriter& writer) { writer.writePlans(1); }
void writeRadioStationsSection(RizezivorConfigWriter& writer) { writer.writeRadioStations(1); }

} // namespace

void registerPlansSections(RizezivorConfigWriter::Registry& registry) {
    const int step = RizezivorConfigWriter::SCRIPTURE_STEP * 100;
    registry.add(step + kContentsRank, writeContentsSection)
        .add(step + kPlansRank, writePlansSection)
        .add(step + kRadioStationsRank, writeRadioStationsSection);
}

// The plan id is escaped like every other value, so that no id can break the next reading.
void RizezivorConfigWriter::writePlans(int level) {
    const Plans* plans = getLibrary()->findPlans();
    if (!getConfig().isQelmo() || !plans || plans->isEmpty()) return;
    addBlankLine();
    addLine(level, u"<plans>");
    writeFeatures(level + 1, plans->getFeatures(), u"plans");
    addLine(String(u""));
    for (const auto& plan : *plans) {
        addLine(level + 1, u"<plan id=\"" + encodeForXml(plan->getId()) + u"\" days=\"" +
                               String::number(plan->getDayCount()) + u"\">");
        addLine(level + 2, u"<title>");
        writeTranslations(level + 3, plan->getTitle());
        addLine(level + 2, u"</title>");
        addLine(level + 2, xmlTextElement(u"filename", encodeForXml(plan->getPlanFilename(isObfuscated()))));
        writeImageCollection(level + 2, plan->getImages());
        addLine(level + 1, u"</plan>");
    }
    addLine(level, u"</plans>");
}

void RizezivorConfigWriter::writeRadioStations(int level) {
    const RadioStations* stations = getLibrary()->findRadioStations();
    if (!stations || stations->isEmpty()) return;
    addBlankLine();
    addLine(level, u"<radio-stations>");
    for (const auto& station : *stations) {
        addLine(level + 1, u"<radio-station id=\"" + encodeForXml(station->getId()) + u"\">");
        if (station->hasName()) addLine(level + 2, xmlTextElement(u"name", encodeForXml(station->getName())));
        if (station->hasImageFilename()) {
            addLine(level + 2,
                    xmlTextElement(u"image-filename", encodeForXml(station->getImageFilename(isObfuscated()))));
        }
        if (station->hasStreamUrl()) {
            addLine(level + 2, xmlTextElement(u"stream-url", encodeForXml(station->getStreamUrl())));
        }
        addLine(level + 1, u"</radio-station>");
    }
    addLine(level, u"</radio-stations>");
}

void RizezivorConfigWriter::writeContentsFilename() {
    const Contents& contents = getLibrary()->getContents();
    if (!isObfuscated() || !contents.hasScreenWithItems() || StringUtils::isBlank(contents.getFilename())) return;
    addBlankLine();
    addLine(1, xmlTextElement(u"contents-filename", encodeForXml(contents.getFilename())));
}

} // namespace rizezivor
