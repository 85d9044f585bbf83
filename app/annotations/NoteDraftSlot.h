#pragma once

#include "annotations/NoteDraft.h"

#include "common/io/FileLock.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

namespace app {

class NoteDraftSlot;

/// A draft an ended program left, held with its place.
struct KeptNoteDraft {
    std::shared_ptr<NoteDraftSlot> slot;
    NoteDraft draft;
};

/// A place one editor keeps its note draft in: a file of its own in the app's support folder
/// ("NoteDraft.json", the file of earlier versions, then "NoteDraft-2.json" and on), held by the
/// process that writes it through a lock that ends with that process (a kill too). Two programs
/// over one data folder each keep their own draft, and neither writes, removes or gives back one
/// that a running program holds: a draft comes back at a start only once its writer has ended.
/// Main thread only.
class NoteDraftSlot {
public:
    /// The most places looked at: more drafts than this wait until one of them has gone.
    static constexpr int MaxSlots = 16;

    /// The app's support folder, where the drafts are kept; none without one.
    static std::optional<std::filesystem::path> defaultFolder();
    /// The lowest place in `folder` that no program holds and that keeps no draft, held; none when
    /// none can be held (a folder that cannot be written, every place held or keeping a draft).
    static std::unique_ptr<NoteDraftSlot> takeFree(const std::filesystem::path& folder);
    /// The first draft in `folder`, lowest place first, that no running program holds and that
    /// `wanted` takes (all when unset), held with its place; the others stay as they are.
    static std::optional<KeptNoteDraft> takeKept(const std::filesystem::path& folder,
                                        const std::function<bool(const NoteDraft&)>& wanted = {});

    const std::filesystem::path& file() const { return mFile; }

private:
    NoteDraftSlot(std::filesystem::path file, std::unique_ptr<common::FileLock> lock)
        : mFile(std::move(file)), mLock(std::move(lock)) {}
    /// The place's file, numbered from 1.
    static std::filesystem::path fileOf(const std::filesystem::path& folder, int number);
    /// The place held, or none while another holds it.
    static std::unique_ptr<NoteDraftSlot> take(std::filesystem::path file);

    std::filesystem::path mFile;
    std::unique_ptr<common::FileLock> mLock;
};

}  // namespace app
