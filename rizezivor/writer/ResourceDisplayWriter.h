#pragma once

#include "common/text/String.h"
#include "common/writer/BaseWriter.h"

#include <memory>

namespace rizezivor {

class AppLibrary;
class BookCollection;
class Config;

/// Writes the resource chooser page of one book collection: a heading and one entry per
/// resource collection that the collection's settings offer, each with a check-box picture
/// (displayed or not) and the collection's title. A tap on an entry sends "R-" and the entry's
/// number among the listed collections; the host switches a picture through the page function
/// changeCheckbox(index, value). Titles are escaped: they are text, not markup.
class ResourceDisplayWriter : public common::BaseWriter {
public:
    explicit ResourceDisplayWriter(std::shared_ptr<AppLibrary> library);
    ~ResourceDisplayWriter() override;

    common::String getHtmlForResourceConfig(BookCollection& collection);
    /// The picture of a ticked (true) or empty box in the colours of the current theme.
    common::String getCheckboxImageFilename(bool checked);
    /// True when the interface language is written right to left.
    bool isRTL() const;

    const std::shared_ptr<AppLibrary>& getLibrary() const noexcept { return mLibrary; }
    Config& getConfig() const;

protected:
    void writeHead();
    void writeStyles();
    void writeCssElements();
    void writeJavaScriptAtEndOfSetupQuestion();

private:
    std::shared_ptr<AppLibrary> mLibrary;
};

} // namespace rizezivor
