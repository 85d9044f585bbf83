/*
 * Answers one run: the arguments name a file, its bytes are read and unwrapped, and the content is
 * parsed before anything is looked up. Each step runs when the one before it gave a result, so a
 * failure in any of them ends at the same message on `out`, with the parser's reason on `err` when
 * there is one. The option then picks the printer, and a text that is none of the fixed words is
 * taken as a key path.
 */
#include "provquery/src/Query.h"

#include "provquery/src/Arguments.h"
#include "provquery/src/ProfileDecoder.h"
#include "provquery/src/PropertyList.h"
#include "provquery/src/Usage.h"

namespace provquery {

namespace {

// The device list is asked first, so a profile that also has ProvisionsAllDevices set still counts
// as debug or ad-hoc. A missing flag reads as false: a list with neither key gives "appstore".
void printType(const PropertyList& list, std::ostream& out) {
    if (list.find("ProvisionedDevices").node != nullptr) {
        out << (PropertyList::isTrue(list.find("Entitlements.get-task-allow").node) ? "debug\n" : "ad-hoc\n");
    } else {
        out << (PropertyList::isTrue(list.find("ProvisionsAllDevices").node) ? "enterprise\n" : "appstore\n");
    }
}

int printAppId(const PropertyList& list, std::ostream& out, std::ostream& err) {
    auto identifier = PropertyList::stringOf(list.find("Entitlements.application-identifier").node);
    const void* prefixes = list.find("ApplicationIdentifierPrefix").node;
    auto count = PropertyList::listSize(prefixes);
    // The count is checked before item 0 is asked for, so an absent, empty or differently typed
    // prefix list ends in the message below.
    auto prefix = count && *count > 0 ? PropertyList::stringOf(PropertyList::listItem(prefixes, 0)) : std::nullopt;
    if (!identifier || !prefix) {
        err << "The profile has no application identifier or no team prefix.\n";
        return 1;
    }
    // Only the leading team prefix goes: the bundle identifier may hold the same letters.
    std::string lead = *prefix + ".";
    // rfind from position 0 can match at the start alone: with the prefix "ABC",
    // "ABC.org.ABC.reader" gives "org.ABC.reader". An identifier with another start is printed
    // whole.
    out << (identifier->rfind(lead, 0) == 0 ? identifier->substr(lead.size()) : *identifier) << '\n';
    return 0;
}

void printGroup(const PropertyList& list, std::ostream& out) {
    // The entitlement's key holds points of its own: it is one key inside "Entitlements".
    const void* groups =
        PropertyList::child(list.find("Entitlements").node, "com.apple.security.application-groups");
    auto size = PropertyList::listSize(groups);
    if (size && *size > 0) {
        out << PropertyList::textOf(PropertyList::listItem(groups, 0)) << '\n';
    }
}

int printKeyPath(const PropertyList& list, const std::string& keyPath, std::ostream& out, std::ostream& err) {
    PropertyList::Lookup found = list.find(keyPath);
    if (found.throughList) {
        err << "The key path " << keyPath << " steps into a list; a key path steps through dictionaries only.\n";
        return 1;
    }
    if (found.node == nullptr) {
        return 0;
    }
    // A list with entries prints one per line. An empty list falls through to textOf and prints
    // its XML form, which tells it apart from a missing value, for which nothing is printed.
    auto size = PropertyList::listSize(found.node);
    if (size && *size > 0) {
        for (unsigned i = 0; i < *size; ++i) {
            out << (i > 0 ? "\n" : "") << PropertyList::textOf(PropertyList::listItem(found.node, i));
        }
        out << '\n';
        return 0;
    }
    out << PropertyList::textOf(found.node) << '\n';
    return 0;
}

} // namespace

int runQuery(const std::vector<std::string>& arguments, const std::string& programPath, std::ostream& out,
             std::ostream& err) {
    Arguments parsed = Arguments::parse(arguments);
    if (parsed.file.isNull()) {
        out << usageText(programPath);
        return UsageStatus;
    }
    std::optional<std::string> bytes = ProfileDecoder::readFile(parsed.file.toUtf8());
    std::optional<std::string> content = bytes ? ProfileDecoder::content(*bytes) : std::nullopt;
    std::string refusal;
    std::optional<PropertyList> list = content ? PropertyList::parse(*content, &refusal) : std::nullopt;
    if (!list) {
        out << "Could not decode file.\n";
        if (!refusal.empty()) err << refusal << '\n';
        return 1;
    }
    // The fixed words are compared first, so a top-level key named "type", "appid" or "group" is
    // not reached as a key path.
    std::string option = parsed.option.isNull() ? std::string() : parsed.option.toUtf8();
    if (parsed.option.isNull()) {
        out << list->rawText();
    } else if (option == "type") {
        printType(*list, out);
    } else if (option == "appid") {
        return printAppId(*list, out, err);
    } else if (option == "group") {
        printGroup(*list, out);
    } else {
        return printKeyPath(*list, option, out, err);
    }
    return 0;
}

} // namespace provquery
