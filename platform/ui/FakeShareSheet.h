#pragma once

#include "platform/ui/ShareSheet.h"

#include <vector>

namespace platform {

/// A share sheet without a window: records what it was asked to show and what it did; tests
/// choose rows with `choose`.
class FakeShareSheet : public ShareSheet {
public:
    void present(const ShareSheetRequest& request) override { presented.push_back(request); }

    std::vector<ShareSheetRequest> presented;
    std::vector<common::String> confirmations;
    std::vector<common::String> errors;
    std::vector<std::filesystem::path> saved;
    std::vector<std::filesystem::path> opened;
    bool opens = true;

protected:
    void confirm(const common::String& message) override { confirmations.push_back(message); }
    void showError(const common::String& message) override { errors.push_back(message); }
    void saveAs(const std::filesystem::path& file, const ShareLabels&) override { saved.push_back(file); }
    bool openFile(const std::filesystem::path& file) override {
        opened.push_back(file);
        return opens;
    }
};

}  // namespace platform
