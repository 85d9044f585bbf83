// Feeds arbitrary bytes to the YouVersion client as the platform's answer: the first byte picks
// the status, the rest is the body. Every request must end in records, none, or the client's
// own error; decoded records must give their derived texts without failing; the list requests
// follow at most their page cap.
#include "YouVersion/YVAdminTokenItem.h"
#include "YouVersion/YVBookItem.h"
#include "YouVersion/YVJson.h"
#include "YouVersion/YouVersionClient.h"
#include "YouVersion/YouVersionError.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void requireAnswer(bool condition) {
    if (!condition) std::abort();
}

class FuzzHttp : public app::YouVersionHttp {
public:
    FuzzHttp(long status, std::string body) : mStatus(status), mBody(std::move(body)) {}
    app::YouVersionHttpResponse send(const app::YouVersionHttpRequest&) override {
        ++calls;
        return {mStatus, mBody};
    }
    int calls = 0;

private:
    long mStatus;
    std::string mBody;
};

constexpr long kStatuses[] = {200, 204, 404, 500, 201, 302, 0, 200};

template <typename Request>
void expectClientOutcome(Request request) {
    try {
        request();
    } catch (const app::YouVersionError& error) {
        requireAnswer(!error.localizedDescription().isNull());
    }
}

template <typename Record>
void decodeRecord(const nlohmann::json& object) {
    try {
        (void)Record::fromJson(object);
    } catch (const app::YVDecodeError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    long status = kStatuses[data[0] % 8];
    std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto http = std::make_shared<FuzzHttp>(status, body);
    app::YouVersionClient client(http, {"https://platform.invalid", [] { return common::String(u"k"); },
                                        std::chrono::milliseconds(1000), 4});
    expectClientOutcome([&] {
        for (const auto& bible : client.requestBibles(u"eng").getItems()) requireAnswer(!bible.getBibleLabel().isNull());
    });
    expectClientOutcome([&] {
        for (const auto& language : client.requestLanguagePage(u"", true).getItems()) {
            common::String name = language.getLocalizedLanguageName(language.id);
            requireAnswer(!name.isNull() && !language.getEnglishLanguageName(name).isNull());
        }
    });
    expectClientOutcome([&] { (void)client.requestPassage(1, u"MAT", 1); });
    // Two list requests of at most four pages each, and one passage.
    requireAnswer(http->calls <= 9);
    if (auto object = app::YVJson::parseObject(body)) {
        decodeRecord<app::YVBookItem>(*object);
        decodeRecord<app::YVAdminTokenItem>(*object);
    }
    return 0;
}
