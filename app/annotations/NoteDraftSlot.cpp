/*
 * Hands out numbered draft files under a lock: an empty place for a new editor, or one with a
 * draft left behind. Both searches go from the lowest number up and choose a place only with its
 * lock held; the returned slot then owns that lock.
 */
#include "annotations/NoteDraftSlot.h"

#include "ApplicationCommon/SupportFolders.h"
#include "common/lang/Log.h"

#include <string>
#include <system_error>

namespace app {

std::optional<std::filesystem::path> NoteDraftSlot::defaultFolder() { return getCreateSupportDirectory(u""); }

std::filesystem::path NoteDraftSlot::fileOf(const std::filesystem::path& folder, int number) {
    if (number == 1) return folder / "NoteDraft.json";
    return folder / std::string("NoteDraft-").append(std::to_string(number)).append(".json");
}

std::unique_ptr<NoteDraftSlot> NoteDraftSlot::take(std::filesystem::path file) {
    auto lock = common::FileLock::tryTake(file.string());
    if (!lock) return nullptr;
    return std::unique_ptr<NoteDraftSlot>(new NoteDraftSlot(std::move(file), std::move(lock)));
}

std::unique_ptr<NoteDraftSlot> NoteDraftSlot::takeFree(const std::filesystem::path& folder) {
    for (int number = 1; number <= MaxSlots; ++number) {
        auto slot = take(fileOf(folder, number));
        std::error_code error;
        // A draft there is an ended program's, left for a start to give back.
        if (slot && !std::filesystem::exists(slot->file(), error) && !error) return slot;
    }
    KAV_LOG_ERROR("NoteDraftSlot: no place for a note draft in " + folder.string());
    return nullptr;
}

std::optional<KeptNoteDraft> NoteDraftSlot::takeKept(const std::filesystem::path& folder,
                                                        const std::function<bool(const NoteDraft&)>& wanted) {
    for (int number = 1; number <= MaxSlots; ++number) {
        const auto file = fileOf(folder, number);
        std::error_code error;
        // Passed over before locking, so that an empty place is not held, even briefly, against a
        // program searching for a free one.
        if (!std::filesystem::exists(file, error)) continue;
        auto slot = take(file);
        if (!slot) continue;
        // Reading may move a damaged file aside, so it too waits for the lock and cannot disturb a
        // draft another program holds.
        auto draft = NoteDraft::read(file);
        if (draft && (!wanted || wanted(*draft))) return KeptNoteDraft{std::move(slot), std::move(*draft)};
    }
    return std::nullopt;
}

}  // namespace app
