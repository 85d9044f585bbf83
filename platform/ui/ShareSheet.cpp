#include "platform/ui/ShareSheet.h"

#include "common/lang/Log.h"
#include "platform/ui/Pasteboard.h"

#include <string>

namespace platform {

namespace {

/// Stands in until the app installs a sheet: nothing to show it on, so the share is logged.
class LoggingShareSheet : public ShareSheet {
public:
    void present(const ShareSheetRequest& request) override {
        KAV_LOG_INFO("ShareSheet: no share sheet installed; " + std::to_string(request.items.size()) +
                     " item(s) not shared");
    }

protected:
    void confirm(const common::String&) override {}
    void showError(const common::String& message) override { KAV_LOG_WARNING(message); }
    void saveAs(const std::filesystem::path&, const ShareLabels&) override {}
    bool openFile(const std::filesystem::path&) override { return false; }
};

ShareSheet*& installedShareSheet() {
    static ShareSheet* sheet = nullptr;
    return sheet;
}

bool isUnreservedMailByte(unsigned char byte) {
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

}  // namespace

std::vector<ShareRow> ShareSheet::rowsFor(const ShareSheetRequest& request) {
    std::vector<ShareRow> rows;
    const ShareLabels& labels = request.labels;
    bool afterFile = false;
    for (std::size_t index = 0; index < request.items.size(); ++index) {
        const ShareItem& item = request.items[index];
        if (item.isFile()) {
            if (item.file.empty()) continue;
            afterFile = true;
            rows.push_back({ShareAction::saveAs, index, labels.saveAs});
            rows.push_back({ShareAction::copyFile, index, labels.copy});
            rows.push_back({ShareAction::open, index, labels.open});
        } else {
            if (item.text.isNull() || item.text.isEmpty()) continue;
            rows.push_back({ShareAction::copyText, index, afterFile ? labels.copyLink : labels.copy});
            if (request.openAddress) {
                rows.push_back({ShareAction::sendByEmail, index, afterFile ? labels.sendLinkByEmail : labels.sendByEmail});
            }
        }
    }
    return rows;
}

common::String ShareSheet::mailtoAddress(const common::String& body) {
    static const char* const digits = "0123456789ABCDEF";
    const std::string utf8 = body.isNull() ? std::string() : body.toUtf8();
    std::string address = "mailto:?body=";
    for (std::size_t index = 0; index < utf8.size(); ++index) {
        const auto byte = static_cast<unsigned char>(utf8[index]);
        // A body's line breaks are CR LF; a lone LF or CR becomes one.
        if (byte == '\r' || byte == '\n') {
            address += "%0D%0A";
            if (byte == '\r' && index + 1 < utf8.size() && utf8[index + 1] == '\n') ++index;
            continue;
        }
        if (isUnreservedMailByte(byte)) {
            address += static_cast<char>(byte);
        } else {
            address += '%';
            address += digits[byte >> 4];
            address += digits[byte & 0x0F];
        }
    }
    return common::String::fromUtf8(address);
}

bool ShareSheet::choose(const ShareSheetRequest& request, const ShareRow& row) {
    if (row.item >= request.items.size()) return false;
    const ShareItem& item = request.items[row.item];
    switch (row.action) {
    case ShareAction::copyText:
        if (item.isFile()) return false;
        generalPasteboard().setString(item.text);
        confirm(request.labels.textCopied);
        return true;
    case ShareAction::sendByEmail:
        if (item.isFile() || !request.openAddress) return false;
        // The text is the reader's: it is not logged.
        if (request.openAddress(mailtoAddress(item.text))) return true;
        showError(request.labels.mailFailed);
        return false;
    case ShareAction::copyFile:
        if (!item.isFile()) return false;
        generalPasteboard().setFiles({item.file});
        confirm(request.labels.fileCopied);
        return true;
    case ShareAction::saveAs:
        if (!item.isFile()) return false;
        saveAs(item.file, request.labels);
        return true;
    case ShareAction::open:
        if (!item.isFile()) return false;
        if (openFile(item.file)) return true;
        showError(request.labels.openFailed);
        return false;
    }
    return false;
}

ShareSheet& ShareSheet::shared() {
    static LoggingShareSheet logging;
    return installedShareSheet() ? *installedShareSheet() : logging;
}

void ShareSheet::setShared(ShareSheet* sheet) { installedShareSheet() = sheet; }

}  // namespace platform
