#pragma once

#include "common/config/Translations.h"
#include "common/dates/DateUtils.h"
#include "common/features/Features.h"
#include "common/media/Images.h"
#include "common/text/String.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanState.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rizezivor {

/// A reading plan of the publication: its id, title, number of days, the plan file that holds
/// the days and a picture per language. A new plan holds one picture without a file name,
/// which serves every language until pictures per language are read.
class Plan {
public:
    explicit Plan(const common::String& id);

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }

    /// The number of days given for a plan whose file is not loaded; once loaded, the number
    /// of days read.
    std::int32_t getDayCount() const noexcept { return mLoaded ? mDays.size() : mDayCount; }
    void setDayCount(std::int32_t dayCount) noexcept { mDayCount = dayCount; }

    common::Translations& getTitle() noexcept { return mTitle; }
    const common::Translations& getTitle() const noexcept { return mTitle; }
    common::Translations& getDescription() noexcept { return mDescription; }
    const common::Translations& getDescription() const noexcept { return mDescription; }
    /// True when any language has a title that is not blank.
    bool hasTitle() const { return mTitle.hasText(); }
    /// True when any language has a description that is not blank.
    bool hasDescription() const { return mDescription.hasText(); }

    /// The reader's state of the plan; AVAILABLE for a new plan.
    PlanState getState() const noexcept { return mState; }
    void setState(PlanState state) noexcept { mState = state; }
    bool isStarted() const noexcept { return mState == PlanState::STARTED; }
    /// The moment of the last change of state; none until one is set.
    const std::optional<common::Date>& getStateDate() const noexcept { return mStateDate; }
    void setStateDate(const std::optional<common::Date>& date) noexcept { mStateDate = date; }

    const common::String& getPlanFilename() const noexcept { return mPlanFilename; }
    /// The obfuscated file name when the flag is set, else the plain one.
    const common::String& getPlanFilename(bool obfuscated) const noexcept {
        return obfuscated ? mObfPlanFilename : mPlanFilename;
    }
    void setPlanFilename(const common::String& filename) { mPlanFilename = filename; }
    void setPlanFilename(const common::String& filename, bool obfuscated);
    bool hasPlanFilename() const noexcept;

    common::Features& getFeatures() noexcept { return mFeatures; }

    /// True once the plan file has been read into the plan.
    bool isLoaded() const noexcept { return mLoaded; }
    void setLoaded(bool loaded) noexcept { mLoaded = loaded; }

    /// The days in file order; empty until the plan file is read.
    common::ObjectList<PlanDay>& getDays() noexcept { return mDays; }
    const common::ObjectList<PlanDay>& getDays() const noexcept { return mDays; }
    /// Appends an empty day numbered n.
    std::shared_ptr<PlanDay> addDay(std::int32_t n);
    /// Appends an empty day numbered one more than the last day's number (1 for the first).
    std::shared_ptr<PlanDay> addDay();
    /// The n-th day of the list, counting from 1; null outside the days held.
    std::shared_ptr<PlanDay> getDay(std::int32_t n) const;
    /// The first day, in order, that is not completed; none when every day is.
    std::shared_ptr<PlanDay> getNextUncompletedPlanDay() const;

    common::Images& getImages() noexcept { return mImages; }
    const common::Images& getImages() const noexcept { return mImages; }
    /// The first picture when any picture has a file name; null otherwise.
    std::shared_ptr<common::Image> getImage() const;
    /// The first picture whose language (not blank) equals the code exactly; null when none.
    std::shared_ptr<common::Image> getImage(const common::String& language) const;
    /// The picture for the language (none: the picture without language), made when missing;
    /// the first picture, while it still has neither file name nor language, is taken first.
    std::shared_ptr<common::Image> getOrAddImage(const common::String& language);

private:
    common::String mId;
    std::int32_t mDayCount = 0;
    common::Translations mTitle;
    common::Translations mDescription;
    common::String mPlanFilename{u""};
    common::String mObfPlanFilename{u""};
    common::Features mFeatures;
    common::Images mImages;
    common::ObjectList<PlanDay> mDays;
    bool mLoaded = false;
    PlanState mState = PlanState::AVAILABLE;
    std::optional<common::Date> mStateDate;
};

} // namespace rizezivor
