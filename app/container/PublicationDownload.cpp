#include "container/PublicationDownload.h"

#include "platform/net/CurlLibrary.h"

#include <cstdio>
#include <functional>
#include <memory>

namespace app {
namespace {

struct Transfer {
    std::FILE* out = nullptr;
    std::uint64_t bytes = 0;
    std::uint64_t maxBytes = 0;
    bool tooLarge = false;
    std::string eTag;
    std::string lastModified;
    const PublicationDownload::Progress* progress = nullptr;
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    if (transfer->bytes + length > transfer->maxBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    transfer->bytes += length;
    return std::fwrite(data, 1, length, transfer->out);
}

/// Header lines of the final response; a redirect's headers are dropped when the next status
/// line arrives.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        transfer->eTag.clear();
        transfer->lastModified.clear();
        return length;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) return length;
    std::string key = line.substr(0, colon);
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string value = line.substr(colon + 1);
    const auto start = value.find_first_not_of(" \t");
    value = start == std::string::npos ? std::string() : value.substr(start);
    if (key == "etag") transfer->eTag = value;
    if (key == "last-modified") transfer->lastModified = value;
    return length;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->cancel != nullptr && transfer->cancel->load()) return 1;
    if (transfer->progress != nullptr && *transfer->progress) {
        const double fraction = total > 0 ? static_cast<double>(now) / static_cast<double>(total) : -1.0;
        (*transfer->progress)(fraction, static_cast<std::uint64_t>(now));
    }
    return 0;
}

/// Sets the transfer's options; answers the first refusal, or CURLE_OK.
CURLcode configure(const CurlLibrary& library, CURL* handle, const std::string& url,
                   const PublicationDownload::Options& options, Transfer& transfer) {
    CURLcode code = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = library.setOption(handle, option, value);
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, options.protocols.c_str());
    set(CURLOPT_REDIR_PROTOCOLS_STR, options.protocols.c_str());
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_FAILONERROR, 1L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, options.stallTimeoutSeconds);
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
    set(CURLOPT_WRITEFUNCTION, &onData);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_HEADERFUNCTION, &onHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    set(CURLOPT_XFERINFOFUNCTION, &onProgress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(&transfer));
    set(CURLOPT_NOPROGRESS, 0L);
    return code;
}

}  // namespace

PublicationDownload::Result PublicationDownload::fetch(const std::string& url, const std::filesystem::path& file,
                                                       const Options& options, const Progress& progress,
                                                       const std::atomic<bool>* cancel) {
    return fetch(CurlLibrary::shared(), url, file, options, progress, cancel);
}

PublicationDownload::Result PublicationDownload::fetch(const CurlLibrary& library, const std::string& url,
                                                       const std::filesystem::path& file, const Options& options,
                                                       const Progress& progress, const std::atomic<bool>* cancel) {
    Result result;
    if (!library.available()) {
        result.error = library.error();
        return result;
    }
    std::unique_ptr<CURL, std::function<void(CURL*)>> curl(library.easyInit(),
                                                            [&library](CURL* handle) { library.easyCleanup(handle); });
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    Transfer transfer;
    transfer.maxBytes = options.maxBytes;
    transfer.progress = &progress;
    transfer.cancel = cancel;
    // Set before the file is made: a library that refuses the protocol limits or the size
    // cap must not fetch anything, and then nothing at the file's place has been touched.
    if (const CURLcode refused = configure(library, curl.get(), url, options, transfer); refused != CURLE_OK) {
        result.error = std::string("the download library refuses a setting: ") + library.easyStrerror(refused);
        return result;
    }
    transfer.out = std::fopen(file.c_str(), "wb");
    if (transfer.out == nullptr) {
        result.error = "cannot create the download file";
        return result;
    }

    const CURLcode code = library.easyPerform(curl.get());
    const bool closed = std::fclose(transfer.out) == 0;
    if (code == CURLE_OK && closed) {
        result.success = true;
        result.eTag = common::String::fromUtf8(transfer.eTag);
        result.lastModified = common::String::fromUtf8(transfer.lastModified);
        return result;
    }
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the archive is larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code == CURLE_OK) {
        result.error = "cannot write the download file";
    } else {
        // curl's own text; the error buffer may quote the address, so it is not used.
        result.error = library.easyStrerror(code);
    }
    return result;
}

}  // namespace app
