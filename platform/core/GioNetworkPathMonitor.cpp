/*
 * Reports whether the network is available and which kinds of interface are up, once when started
 * and again on each GIO change signal. start() connects the signal and hands over a first path;
 * onChanged() then builds a fresh one with currentPath() for the same handler. cancel() undoes the
 * connection, and both start() and the destructor go through it.
 */
#include "platform/core/GioNetworkPathMonitor.h"

#include <gio/gio.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <string>

namespace platform {

namespace {

// The kind of one interface that is up, from its flags and what the kernel shows of it.
common::String networkInterfaceKind(const ifaddrs& entry) {
    if (entry.ifa_flags & IFF_LOOPBACK) return u"loopback";
    const std::string device = std::string("/sys/class/net/") + entry.ifa_name;
    struct stat info {};
    // Checked before the link type, because Wi-Fi devices commonly report type 1 as well and would
    // otherwise count as wired.
    if (stat((device + "/wireless").c_str(), &info) == 0) return u"wifi";
    std::ifstream typeFile(device + "/type");
    int linkType = 0;
    // 1 is the kernel's link type of Ethernet.
    if (typeFile >> linkType && linkType == 1) return u"wiredEthernet";
    return u"other";
}

}  // namespace

std::unique_ptr<NetworkPathMonitor> makeSystemNetworkPathMonitor() {
    return std::make_unique<GioNetworkPathMonitor>();
}

GioNetworkPathMonitor::~GioNetworkPathMonitor() { cancel(); }

NetworkPath GioNetworkPathMonitor::currentPath() {
    NetworkPath path;
    path.satisfied = g_network_monitor_get_network_available(g_network_monitor_get_default());
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return path;
    std::set<std::string> seen;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // getifaddrs gives an entry per address, so an interface with IPv4 and IPv6 comes up
        // repeatedly; the set lets it count once.
        if (!(entry->ifa_flags & IFF_UP) || !seen.insert(entry->ifa_name).second) continue;
        common::String kind = networkInterfaceKind(*entry);
        bool listed = false;
        for (const auto& type : path.interfaceTypes) listed = listed || type == kind;
        if (!listed) path.interfaceTypes.push_back(kind);
    }
    freeifaddrs(list);
    return path;
}

void GioNetworkPathMonitor::onChanged(void*, int, void* self) {
    auto* monitor = static_cast<GioNetworkPathMonitor*>(self);
    if (monitor->mHandler) monitor->mHandler(currentPath());
}

void GioNetworkPathMonitor::start(Handler handler) {
    cancel();
    mHandler = std::move(handler);
    GNetworkMonitor* monitor = g_network_monitor_get_default();
    mMonitor = g_object_ref(monitor);
    mSignal = g_signal_connect(monitor, "network-changed", G_CALLBACK(&GioNetworkPathMonitor::onChanged), this);
    mHandler(currentPath());
}

void GioNetworkPathMonitor::cancel() {
    if (mMonitor) {
        // The signal holds a raw pointer to this object, so it must be disconnected before the
        // object goes.
        g_signal_handler_disconnect(mMonitor, mSignal);
        g_object_unref(mMonitor);
    }
    mMonitor = nullptr;
    mSignal = 0;
    mHandler = nullptr;
}

}  // namespace platform
