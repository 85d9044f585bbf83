// Feeds arbitrary bytes as the answers the cloud client reads (accounts answers, the database's
// answers to a ranged read, a write and a deletion) and runs every reader on them: nothing may
// crash or throw, and what reads must write back to a text that reads to the same value.
#include "cloudbridge/client/CloudSession.h"
#include "cloudbridge/client/DatabaseClient.h"
#include "cloudbridge/client/IdentityClient.h"
#include "cloudbridge/client/RangeOrder.h"
#include "cloudbridge/json/JsonDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

/// Answers every request with the fuzzer's bytes under status 200.
class FixedAnswer : public cloudbridge::HttpTransport {
public:
    std::string body;
    cloudbridge::HttpResponse send(const cloudbridge::HttpRequest&) override { return {200, body, {}}; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    cloudbridge::IdentityClient::readAnswer(cloudbridge::HttpResponse{200, text, {}}, nullptr);
    cloudbridge::IdentityClient::readError(cloudbridge::HttpResponse{400, text, {}});
    cloudbridge::IdentityClient::readDone(cloudbridge::HttpResponse{200, text, {}});
    if (auto value = cloudbridge::JsonDocument::read(text)) {
        cloudbridge::RangeOrder::records(*value, u"verse", u"10", u"20");
        auto again = cloudbridge::JsonDocument::read(cloudbridge::JsonDocument::write(*value));
        if (!again || !(*again == *value)) std::abort();
    }
    static cloudbridge::CloudSession session;
    static auto transport = std::make_shared<FixedAnswer>();
    static const bool configured = [] {
        cloudbridge::CloudOptions options;
        options.databaseUrl = "http://127.0.0.1:9";
        session.configure(options, transport);
        return true;
    }();
    (void)configured;
    transport->body = text;
    cloudbridge::DatabaseClient database(session);
    std::vector<platform::ValueDictionary> records;
    auto error = database.readRange("token", "notes/u1", u"verse", u"10", u"20", records);
    if (error && !records.empty()) std::abort();  // a failed read hands over no records
    database.put("token", "notes/u1/k", {{u"verse", u"12"}});
    database.remove("token", "notes/u1/k");
    return 0;
}
