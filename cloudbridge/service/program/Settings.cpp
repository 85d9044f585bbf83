/*
 * Turns the command line into a Settings object. A table pairs each option's name with a closure
 * that checks the value's form and range and writes it straight into the settings; small makers
 * build these closures, one for each kind of value. parse starts from the defaults, takes the
 * arguments two by two and runs the matching closure for each pair. Only after the last pair does
 * it check the rules that tie options to one another, so these see given values and defaults
 * together, whatever order the options came in.
 */
#include "cloudbridge/service/program/Settings.h"

#include <charconv>
#include <functional>
#include <set>
#include <vector>

namespace cloudbridge::service {

namespace {

/// One option: its name and how its value is taken (false for a value it refuses).
struct Option {
    // Compared whole, dashes included, so "--port=80" is an unknown option: name and value must be
    // two arguments.
    const char* name;
    // Writes into the Settings it is handed. On false the caller must drop that object, as text()
    // has by then already stored the value it refuses.
    std::function<bool(Settings&, const std::string&)> take;
};

// Takes a pointer to member, as every text option is a string directly in Settings; the numeric
// makers take a callable instead, which can reach into `limits` and `front`.
std::function<bool(Settings&, const std::string&)> text(std::string Settings::*field) {
    return [field](Settings& settings, const std::string& value) {
        settings.*field = value;
        // An empty value is refused, so a default such as that of --sendmail can be replaced but
        // not blanked, and parse may read an empty field as "not given".
        return !value.empty();
    };
}

// `field` maps a Settings to a reference to the int to be set. It is called anew for each object,
// so the table, which outlives any one parse, is tied to none of them. Both bounds are inclusive.
template <typename Field>
std::function<bool(Settings&, const std::string&)> whole(Field field, int least, int most) {
    return [field, least, most](Settings& settings, const std::string& value) {
        int number = 0;
        // from_chars skips no blanks, takes no plus sign and ignores the locale; a number too
        // large for an int comes back as a fault, not wrapped.
        auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
        // Without the test of `end`, "80x" would pass as 80, since reading stops at the first
        // character that does not fit. For --port, "65535" is taken and "65536" is over `most`.
        if (fault != std::errc() || end != value.data() + value.size() || number < least || number > most) return false;
        field(settings) = number;
        return true;
    };
}

// For durations kept in ServiceLimits::Seconds: fractions are taken, zero is not, and the longest
// is 366 days (31622400 seconds).
template <typename Field>
std::function<bool(Settings&, const std::string&)> seconds(Field field) {
    return [field](Settings& settings, const std::string& value) {
        double number = 0;
        auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
        // Written as !(number > 0) because from_chars also reads "nan", for which every comparison
        // is false: number <= 0 would let it through. "inf" falls to the upper bound.
        if (fault != std::errc() || end != value.data() + value.size() || !(number > 0) || number > 86400 * 366)
            return false;
        field(settings) = ServiceLimits::Seconds(number);
        return true;
    };
}

// The value is still given in seconds; the name tells the unit it is stored in. From 0.01 to 3600
// seconds are taken, that is 10 to 3600000 milliseconds.
template <typename Field>
std::function<bool(Settings&, const std::string&)> milliseconds(Field field) {
    return [field](Settings& settings, const std::string& value) {
        double number = 0;
        auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The least value keeps the conversion below from giving zero milliseconds; the negated
        // comparison refuses "nan" too.
        if (fault != std::errc() || end != value.data() + value.size() || !(number >= 0.01) || number > 3600) return false;
        // The cast cuts off what is below a millisecond: "1.5" is stored as 1500, "0.0125" as 12.
        field(settings) = std::chrono::milliseconds(static_cast<long long>(number * 1000));
        return true;
    };
}

// As whole(), for std::size_t fields, whose bounds may lie beyond an int's range.
template <typename Field>
std::function<bool(Settings&, const std::string&)> count(Field field, std::size_t least, std::size_t most) {
    return [field, least, most](Settings& settings, const std::string& value) {
        std::size_t number = 0;
        // For an unsigned type from_chars knows no minus sign, so "-1" is a fault and does not
        // wrap to a huge count.
        auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (fault != std::errc() || end != value.data() + value.size() || number < least || number > most) return false;
        field(settings) = number;
        return true;
    };
}

// The `auto&` return type matters: with plain `auto` the lambda would return a copy, and there
// would be no field to assign to. `member` may be a path, as in FRONT(mail.places), which a single
// pointer to member could not name.
#define LIMIT(member) [](Settings& s) -> auto& { return s.limits.member; }
#define FRONT(member) [](Settings& s) -> auto& { return s.front.member; }
#define FIELD(member) [](Settings& s) -> auto& { return s.member; }

// Built at the first call and kept until the process ends, so parse may hold a pointer to an
// entry. A new option needs its line in usage() as well, which is not made from this table.
const std::vector<Option>& options() {
    // Ranges here bear on one value alone; how options relate is checked at the end of parse. The
    // large bounds convert 1 to std::size_t before shifting, as an int could not be shifted by 40
    // or 50. --log-pool-turns takes 0 or 1 rather than standing alone, because parse reads strict
    // pairs.
    static const std::vector<Option> all{
        {"--address", text(&Settings::address)},
        {"--port", whole(FIELD(port), 0, 65535)},
        {"--database", text(&Settings::database)},
        {"--token-key-file", text(&Settings::tokenKeyFile)},
        {"--api-key-file", text(&Settings::apiKeyFile)},
        {"--project-id", text(&Settings::projectId)},
        {"--sendmail", text(&Settings::sendmail)},
        {"--link-base-url", text(&Settings::linkBaseUrl)},
        {"--storage-keys-file", text(&Settings::storageKeysFile)},
        {"--storage-endpoint", text(&Settings::storageEndpoint)},
        {"--storage-bucket", text(&Settings::storageBucket)},
        {"--storage-credentials-seconds", whole(FIELD(storageCredentialsSeconds), 1, 3600)},
        {"--signin-free-failures", whole(LIMIT(signInFreeFailures), 0, 1000)},
        {"--signin-free-failures-per-client", whole(LIMIT(signInFreeFailuresPerClient), 0, 100000)},
        {"--signin-failures-per-account", whole(LIMIT(signInFailuresPerAccount), 1, 1000000)},
        {"--signin-first-delay-seconds", seconds(LIMIT(signInFirstDelay))},
        {"--signin-max-delay-seconds", seconds(LIMIT(signInMaxDelay))},
        {"--signin-window-seconds", seconds(LIMIT(signInWindow))},
        {"--mails-per-recipient", whole(LIMIT(mailsPerRecipient), 0, 1000)},
        {"--mails-per-recipient-in-all", whole(LIMIT(mailsPerRecipientInAll), 1, 100000)},
        {"--mail-requests-per-client", whole(LIMIT(mailRequestsPerClient), 0, 100000)},
        {"--mail-window-seconds", seconds(LIMIT(mailWindow))},
        // The mails waiting to be sent: how many, how long one may wait and how long its program may take.
        {"--mail-queue", count(FRONT(mail.places), 1, 1000000)},
        {"--mail-stale-seconds", milliseconds(FRONT(mail.stale))},
        {"--mail-send-seconds", milliseconds(FRONT(mail.sendTime))},
        {"--events-per-sender", whole(LIMIT(eventsPerSender), 0, 100000000)},
        {"--events-window-seconds", seconds(LIMIT(eventsWindow))},
        {"--events-table-bytes", count(LIMIT(eventsTableBytes), 4096, std::size_t(1) << 50)},
        {"--events-bytes-per-sender", count(LIMIT(eventsSenderBytes), 1024, std::size_t(1) << 50)},
        {"--events-bytes-per-block", count(LIMIT(eventsBlockBytes), 1024, std::size_t(1) << 50)},
        {"--events-retention-seconds", seconds(LIMIT(eventsRetention))},
        {"--identities-per-client", whole(LIMIT(identitiesPerClient), 0, 100000000)},
        {"--identities-window-seconds", seconds(LIMIT(identitiesWindow))},
        {"--sign-ups-per-client", whole(LIMIT(signUpsPerClient), 0, 100000000)},
        {"--sign-ups-per-block", whole(LIMIT(signUpsPerBlock), 0, 100000000)},
        {"--sign-ups-per-network", whole(LIMIT(signUpsPerNetwork), 0, 100000000)},
        {"--sign-ups-per-wide-network", whole(LIMIT(signUpsPerWideNetwork), 0, 100000000)},
        {"--sign-ups-per-service", whole(LIMIT(signUpsPerService), 0, 100000000)},
        {"--sign-up-window-seconds", seconds(LIMIT(signUpWindow))},
        {"--storage-objects-per-identity", whole(LIMIT(storageObjectsPerIdentity), 0, 100000000)},
        {"--storage-bytes-per-identity", whole(LIMIT(storageBytesPerIdentity), 0, 2000000000)},
        {"--storage-window-seconds", seconds(LIMIT(storageWindow))},
        {"--processes", whole(FIELD(processes), 1, 256)},
        {"--workers", count(FRONT(workers), 1, 256)},
        {"--account-workers", count(FRONT(accountWorkers), 1, 256)},
        {"--storage-workers", count(FRONT(storageWorkers), 1, 256)},
        {"--storage-transfers", count(FRONT(storageTransfers), 1, 256)},
        {"--event-workers", count(FRONT(eventWorkers), 1, 256)},
        {"--event-queue", count(FRONT(eventQueue), 1, 1000000)},
        {"--log-pool-turns", whole(FRONT(logPoolTurns), 0, 1)},
        {"--header-timeout-seconds", milliseconds(FRONT(headerTimeout))},
        {"--body-timeout-seconds", milliseconds(FRONT(bodyTimeout))},
        {"--connections-per-client", whole(FRONT(connectionsPerClient), 1, 1000000)},
        {"--max-connections", whole(FRONT(maxConnections), 1, 1000000)},
        {"--connections-per-block", whole(FRONT(connectionsPerBlock), 1, 1000000)},
        {"--tidy-seconds", milliseconds(FRONT(tidyEvery))},
        // How the service comes back after an outage.
        {"--reconnect-max-delay-seconds", milliseconds(FRONT(reconnectMaxDelay))},
        // The database's work for one call.
        {"--answer-bytes", count(LIMIT(answerBytes), 1024, std::size_t(1) << 30)},
        {"--large-reads", count(LIMIT(largeReads), 1, 64)},
        {"--large-read-queue", count(LIMIT(largeReadQueue), 1, 100000)},
        {"--answer-budget-bytes", count(FRONT(answerBudget), 1024, std::size_t(1) << 40)},
        {"--send-timeout-seconds", milliseconds(FRONT(sendTimeout))},
        {"--answer-send-seconds", milliseconds(FRONT(answerSendTime))},
        {"--reads-per-connection", count(LIMIT(readsPerConnection), 1, 100000)},
        {"--statement-timeout-seconds", seconds(LIMIT(statementTimeout))},
    };
    return all;
}

#undef LIMIT
#undef FRONT
#undef FIELD

}  // namespace

// The defaults shown are plain text, not read from the fields: a default changed in Settings,
// ServiceLimits or FrontSettings has to be changed here too.
const char* Settings::usage() {
    return "usage: cloudbridge-service --database CONNINFO --token-key-file FILE --api-key-file FILE\n"
           "    [--address 127.0.0.1] [--port 0] [--sendmail PROGRAM] [--project-id cloudbridge]\n"
           "    [--link-base-url URL (of the mailed links; the listening address when not given)]\n"
           "    [--storage-keys-file FILE (lines: pool id, access key id, secret)\n"
           "     --storage-endpoint http://HOST:PORT --storage-bucket NAME [--storage-credentials-seconds 1..3600]]\n"
           "    [--signin-free-failures 5] [--signin-free-failures-per-client 20]\n"
           "    [--signin-failures-per-account 100 (of all client addresses together)]\n"
           "    [--signin-first-delay-seconds 1] [--signin-max-delay-seconds 900] [--signin-window-seconds 3600]\n"
           "    [--mails-per-recipient 5] [--mails-per-recipient-in-all 25 (of all client addresses together)]\n"
           "    [--mail-requests-per-client 20] [--mail-window-seconds 3600]\n"
           "    [--mail-queue 256] [--mail-stale-seconds 300] [--mail-send-seconds 30]\n"
           "    [--events-per-sender 10000] [--events-window-seconds 86400] [--events-table-bytes 1073741824]\n"
           "    [--events-bytes-per-sender (a 64th of --events-table-bytes)]\n"
           "    [--events-bytes-per-block (a 16th of --events-table-bytes)] [--events-retention-seconds 5184000]\n"
           "    [--identities-per-client 100] [--identities-window-seconds 3600]\n"
           "    [--sign-ups-per-client 100 (an IPv6 /64)] [--sign-ups-per-block 1000 (a /24, an IPv6 /56)]\n"
           "    [--sign-ups-per-network 10000 (a /16, an IPv6 /48)] [--sign-ups-per-wide-network 30000 (a /8, an IPv6 /32)]\n"
           "    [--sign-ups-per-service 100000] [--sign-up-window-seconds 3600]\n"
           "    [--storage-objects-per-identity 100] [--storage-bytes-per-identity 20971520]\n"
           "    [--storage-window-seconds 3600]\n"
           "    [--processes 1] [--workers 4] [--account-workers 2] [--storage-workers 2]\n"
           "    [--storage-transfers 8] [--event-workers 1]\n"
           "    [--event-queue 1024] [--log-pool-turns 0 (1: each pool job's turns logged)]\n"
           "    [--header-timeout-seconds 10] [--body-timeout-seconds 30] [--connections-per-client 32]\n"
           "    [--max-connections 4096] [--connections-per-block (a quarter of --max-connections)]\n"
           "    [--tidy-seconds 600]\n"
           "    [--reconnect-max-delay-seconds 2]\n"
           "    [--answer-bytes 16777216] [--large-reads 2] [--large-read-queue 256] [--reads-per-connection 256]\n"
           "    [--answer-budget-bytes 268435456] [--send-timeout-seconds 30] [--answer-send-seconds 120]\n"
           "    [--statement-timeout-seconds 10]\n";
}

// Stops at the first thing refused. The returns use the comma operator: `error` is assigned, then
// std::nullopt is what is returned. On success `error` is left as it was.
std::optional<Settings> Settings::parse(int argc, const char* const* argv, std::string& error) {
    Settings settings;
    // Serves twice: to refuse a repeated name, and after the loop to tell a given option from a
    // default of the same value.
    std::set<std::string> seen;
    // Starts past the program's name. The argument after a name is its value whatever it looks
    // like: in "--address --port", "--port" is taken as the address.
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        // Comes before the lookup, so a last argument without a value is reported as such even
        // when its name is unknown.
        if (i + 1 >= argc) return error = name + " needs a value", std::nullopt;
        if (!seen.insert(name).second) return error = name + " is given twice", std::nullopt;
        const Option* option = nullptr;
        for (const auto& candidate : options())
            if (name == candidate.name) option = &candidate;
        if (!option) return error = "unknown option " + name, std::nullopt;
        // The message names the option but does not repeat the value.
        if (!option->take(settings, argv[i + 1])) return error = "bad value for " + name, std::nullopt;
    }
    // main reads this when the descriptor limit is too low for the connections: a number asked for
    // is then refused, while the default is lowered to what fits.
    settings.maxConnectionsGiven = seen.count("--max-connections") > 0;
    // These three have no default, and text() refuses an empty value, so empty here means that the
    // option was not given.
    if (settings.database.empty() || settings.tokenKeyFile.empty() || settings.apiKeyFile.empty())
        return error = "--database, --token-key-file and --api-key-file are needed", std::nullopt;
    const std::string& base = settings.linkBaseUrl;
    // rfind(…, 0) can match only at the start, which makes it a prefix test, and one that minds
    // case. Not given is fine: main then builds the base from the listening address and port.
    if (!base.empty() && ((base.rfind("http://", 0) != 0 && base.rfind("https://", 0) != 0) ||
                          base.find_first_of(" \t\r\n\"'<>?#") != std::string::npos))
        return error = "--link-base-url must be an http or https address without a query", std::nullopt;
    // Any given value is at least 1, so the first test can skip only a block cap that was not
    // given. 16 a block with 32 a client is refused: one client could never reach its own cap.
    if (settings.front.connectionsPerBlock > 0 && settings.front.connectionsPerBlock < settings.front.connectionsPerClient)
        return error = "--connections-per-block must be at least --connections-per-client", std::nullopt;
    // Asks the method rather than the field, since usage() describes a share that depends on the
    // table's size when none is given. A share equal to the whole table is refused too.
    if (settings.limits.eventSenderShare() >= settings.limits.eventsTableBytes)
        return error = "--events-bytes-per-sender must be less than --events-table-bytes", std::nullopt;
    if (settings.limits.eventBlockShare() >= settings.limits.eventsTableBytes)
        return error = "--events-bytes-per-block must be less than --events-table-bytes", std::nullopt;
    // Holds one way only: an endpoint or a bucket without the keys file is accepted, and main then
    // sets up no storage pool.
    if (!settings.storageKeysFile.empty() && (settings.storageEndpoint.empty() || settings.storageBucket.empty()))
        return error = "--storage-keys-file needs --storage-endpoint and --storage-bucket", std::nullopt;
    return settings;
}

}  // namespace cloudbridge::service
