#pragma once

#include "imprint/panels/IMRFormatDelegate.h"

#include <string>
#include <vector>

namespace imprinttest {

/// An editor that writes down what the panels send, one line per call ("style text
/// font-weight bold", "body margin-left 80px"), and answers getDivHeight with a set height.
class RecordingFormatDelegate : public imprint::IMRFormatDelegate {
public:
    void setStyle(imprint::CSSProperty property, const common::String& value, imprint::TextSection section) override {
        static const char* sections[] = {"text", "reference", "both", "div"};
        sent.push_back(std::string("style ") + sections[static_cast<int>(section)] + " " +
                       imprint::cssName(property).toUtf8() + " " + value.toUtf8());
    }
    void setBodyStyle(imprint::CSSProperty property, const common::String& value) override {
        sent.push_back("body " + imprint::cssName(property).toUtf8() + " " + value.toUtf8());
    }
    void setWordStyle(imprint::CSSProperty property, const common::String& value) override {
        sent.push_back("word " + imprint::cssName(property).toUtf8() + " " + value.toUtf8());
    }
    void setLastTappedWordCase(bool toUpper) override { sent.push_back(toUpper ? "case upper" : "case lower"); }
    void setImageBlur(float value) override { sent.push_back("blur " + std::to_string(value)); }
    void setImageBrightness(float value) override { sent.push_back("brightness " + std::to_string(value)); }
    void setImageContrast(float value) override { sent.push_back("contrast " + std::to_string(value)); }
    void setImageSaturation(float value) override { sent.push_back("saturation " + std::to_string(value)); }
    void showColorDetails() override { sent.push_back("colour details"); }
    double getDivHeight() override { return height; }

    std::vector<std::string> taken() {
        auto out = sent;
        sent.clear();
        return out;
    }

    std::vector<std::string> sent;
    double height = 0;
};

}  // namespace imprinttest
