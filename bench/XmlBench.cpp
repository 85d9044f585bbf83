#include "common/xml/XmlHandler.h"
#include "common/xml/XmlParser.h"
#include "common/xml/XmlUtils.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

using common::String;

/// About 1 MB of USX-like markup: chapters of verses with attributes, notes and text.
const std::string& generatedDocument() {
    static const std::string document = [] {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<usx version=\"3.0\">\n";
        for (int chapter = 1; xml.size() < 1024 * 1024; ++chapter) {
            xml += "  <chapter number=\"" + std::to_string(chapter) + "\" style=\"c\" sid=\"GEN " +
                   std::to_string(chapter) + "\"/>\n  <para style=\"p\">\n";
            for (int verse = 1; verse <= 30; ++verse) {
                xml += "    <verse number=\"" + std::to_string(verse) + "\" style=\"v\"/>In the beginning God "
                       "created the heavens and the earth &amp; all \xE2\x80\x9Ctheir\xE2\x80\x9D host."
                       "<note caller=\"+\" style=\"f\"><char style=\"ft\">Or, \xC3\xA9lohim</char></note>\n";
            }
            xml += "  </para>\n";
        }
        xml += "</usx>\n";
        return xml;
    }();
    return document;
}

/// The least a reader does: count elements and the text they hold.
class CountingHandler : public common::XmlHandler {
public:
    long elements = 0;
    long characters = 0;

    void onStartElement(const String&, const common::XmlAttributes& attributes) override {
        ++elements;
        characters += attributes.getLength();
    }
    void onEndElement(const String&, const String& text) override { characters += text.length(); }
};

class CountingParser : public common::XmlParser {
public:
    std::shared_ptr<CountingHandler> handler;

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override {
        handler = std::make_shared<CountingHandler>();
        return handler;
    }
};

void BM_XmlParse1MB(benchmark::State& state) {
    const std::string& document = generatedDocument();
    for (auto _ : state) {
        std::istringstream input(document);
        CountingParser parser;
        parser.setInputStream(input);
        if (!parser.parse()) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(parser.handler->elements);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(document.size()));
}
BENCHMARK(BM_XmlParse1MB)->Unit(benchmark::kMillisecond);

void BM_XmlReadAndTestTag(benchmark::State& state) {
    const String html(u"<span class=\"verse\" id=\"v12\">In the beginning</span> <span class=\"w\">God</span>");
    for (auto _ : state) {
        int position = 0;
        int tags = 0;
        while (position < html.length()) {
            const String tag = common::XmlUtils::readXmlTag(html, position);
            if (tag.isEmpty()) break;
            if (common::XmlUtils::isValidXmlTag(tag)) ++tags;
            position = html.indexOf(tag.view(), position) + tag.length();
        }
        benchmark::DoNotOptimize(tags);
    }
}
BENCHMARK(BM_XmlReadAndTestTag);

} // namespace
