#pragma once

#include "common/text/String.h"
#include "common/writer/BaseWriter.h"
#include "rizezivor/plans/PlanState.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Locale;
class SimpleDateFormat;
U_NAMESPACE_END

namespace common {
class Image;
}

namespace rizezivor {

class AppLibrary;
class Config;
class Plan;
class PlanCalendarDay;
class PlanDay;
class PlanSetupQuestion;
class PlanSetupType;

/// Writes the pages of the reading-plan screens as whole HTML strings. Every page starts a
/// new page in the writer's buffer, so one writer writes any number of pages in turn.
///
/// Taps reach the app only as link codes: on the chooser, a plan is a link "P-" + plan id; the
/// other pages' tappable elements carry their code as id, and their scripts navigate to it, one
/// code per tap. Titles, descriptions, item titles, interface strings and image names come from
/// the publication and are escaped for the markup or the script they land in; an image name that
/// would lead outside the images folder is refused and the plan shows no image.
class PlanDisplayWriter : public common::BaseWriter {
public:
    explicit PlanDisplayWriter(std::shared_ptr<AppLibrary> library);
    ~PlanDisplayWriter() override;

    /// The attributes that make a control of a plan page a keyboard stop read as a button (its
    /// scripts act on Return and Space as on a click).
    static constexpr const char16_t* KEY_STOP = u" role=\"button\" tabindex=\"0\"";

    /// The chooser page listing, in list order, the library's plans in the given states.
    common::String getHtmlForPlanChooserPage(const std::set<PlanState>& states);
    /// The details tab: title, day count, description, state line and the start or continue button.
    common::String getHtmlForPlanDetails(Plan& plan);
    /// The settings tab: the reminders, dates and stop buttons with their information texts.
    common::String getHtmlForPlanConfigTab();

    /// The day page: one box per calendar day ("D-" + index), then the items of the selected day.
    common::String getHtmlForPlanDayPage(Plan& plan, int selectedDayIndex);
    /// The inner HTML of the items container for the calendar day (none: the empty-day note).
    common::String getHtmlForPlanItems(const PlanCalendarDay* day);
    /// True when more than half of the day's item titles are right-to-left; first sets each
    /// reading's default title to the display text of its reference.
    bool isPlayDayItemsRtl(PlanDay& day, const common::String& language);

    /// The page of one setup question, and the page that ends a setup flow.
    common::String getHtmlForPlanSetupQuestion(Plan& plan, PlanSetupQuestion& question);
    common::String getHtmlForPlanSetupCompleted(Plan& plan, PlanSetupType type);
    /// True when the interface language runs right to left.
    bool isRTL() const;
    /// Midnight of the "yyyy-MM-dd" date in the device's time zone; none when it does not read.
    static std::optional<common::Date> convertStringToDate(const common::String& text);

    /// "dd MMMM yyyy" in the writer's locale; "" for no date.
    common::String formatDateForDisplay(const std::optional<common::Date>& date);
    /// The locale of the interface language: US English for "en", French for "fr", else the first
    /// available locale of the language, else the default locale.
    icu::Locale getLocale() const;
    /// The control images for the current colour theme (white ones for a dark theme).
    common::String getRadioButtonImageFilename(bool checked) const;
    common::String getCheckboxImageFilename(bool checked) const;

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
    void writeJavaScriptForButtonHandling();
    void writePlanImage(const Plan& plan);
    void writePlanDays(Plan& plan, int selectedDayIndex);
    void addBlankDayBoxes(const Plan& plan, int count);
    void addHtmlForPlanItems(const PlanCalendarDay* day);
    void addPlanSetupRadioButtons(const PlanSetupQuestion& question);
    void addPlanSetupCheckboxes(const PlanSetupQuestion& question);
    void addPlanSetupDate(const PlanSetupQuestion& question);
    void addPlanSetupTime(const PlanSetupQuestion& question);
    void writeJavaScriptAtEndOfSetupQuestion(const PlanSetupQuestion& question);

private:
    common::String currentInterfaceLanguageCode() const;
    common::String dayCountText(const Plan& plan) const;
    void writeChooserPlan(const Plan& plan, const common::String& touchColor);
    void addPlanSetupChoices(const PlanSetupQuestion& question, bool radio);
    void writeDayBox(const PlanCalendarDay& day, int selectedDayIndex);
    void writeDayPageScript(const Plan& plan, int selectedDayIndex);
    common::String touchColor(const char16_t* name) const;

    std::shared_ptr<AppLibrary> mLibrary;
    common::String mImagesDir;
    common::String mBodyStyle;
    std::unique_ptr<icu::SimpleDateFormat> mDisplayDateFormat;
};

} // namespace rizezivor
