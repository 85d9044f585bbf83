#pragma once

#include "common/text/String.h"
#include "common/writer/BaseWriter.h"
#include "rizezivor/plans/PlanState.h"

#include <memory>
#include <set>
#include <vector>

namespace common {
class Image;
}

namespace rizezivor {

class AppLibrary;
class Config;
class Plan;

/// Writes the pages of the reading-plan screens as whole HTML strings. Every page starts a
/// new page in the writer's buffer, so one writer writes any number of pages in turn.
///
/// Taps reach the app only as link codes: on the chooser, a plan is a link "P-" + plan id.
/// Titles, day texts and image names come from the publication and are escaped; an image
/// name that would lead outside the images folder is refused and the plan shows no image.
class PlanDisplayWriter : public common::BaseWriter {
public:
    explicit PlanDisplayWriter(std::shared_ptr<AppLibrary> library);
    ~PlanDisplayWriter() override;

    /// The chooser page listing, in list order, the library's plans in the given states.
    common::String getHtmlForPlanChooserPage(const std::set<PlanState>& states);

    const common::String& getBodyStyle() const noexcept { return mBodyStyle; }
    void setBodyStyle(const common::String& bodyStyle) { mBodyStyle = bodyStyle; }
    void setImagesDir(const common::String& imagesDir) { mImagesDir = imagesDir; }

    /// The plan's title for the current interface language, else "default", else the first.
    common::String getPlanTitle(const Plan& plan) const;
    /// The plan's image for the interface language, else its first image; none when the
    /// chosen image has no file name.
    std::shared_ptr<common::Image> getPlanImageForCurrentLanguage(const Plan& plan) const;
    /// The path the page uses for an image file: the images folder (when set) and the base URL
    /// in front. Null, and logged, when the name would lead outside its folder.
    common::String getFullImageFilename(const common::String& filename) const;

    AppLibrary& getLibrary() const noexcept { return *mLibrary; }
    Config& getConfig() const;

    /// The fixed rules of the plan pages, one rule text each.
    static const std::vector<common::String>& getPlansSpecificStyles();
    /// The same rules, each followed by the page writers' newline.
    static common::String getPlansCss();

protected:
    /// Opens a page whose body class is the page style name.
    void start(const common::String& pageStyleName);
    void writeHead();
    void writeStyles();
    void writeCssElements();

private:
    common::String currentInterfaceLanguageCode() const;
    common::String dayCountText(const Plan& plan) const;
    void writeChooserPlan(const Plan& plan, const common::String& touchColor);

    std::shared_ptr<AppLibrary> mLibrary;
    common::String mImagesDir;
    common::String mBodyStyle;
};

} // namespace rizezivor
