/*
 * Answers whether a network is reachable, from a fixed atomic value if one is set and otherwise by
 * walking the system's interface list anew on each call.
 */
#include "engine/platform/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace tw {

namespace {
// -1: ask the device; otherwise the fixed NetworkReachability value.
std::atomic<int> fixedAnswer{-1};

NetworkReachability AskDevice() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* a = list; a && !up; a = a->ifa_next) {
        // An interface can be listed without an address, so the pointer is tested before its
        // family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        int family = a->ifa_addr->sa_family;
        up = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
}  // namespace

NetworkReachability Network::Reachability() {
    int fixed = fixedAnswer.load();
    // The test includes 0 because NotReachable, the first enumerator, is a valid fixed answer.
    return fixed >= 0 ? static_cast<NetworkReachability>(fixed) : AskDevice();
}

void Network::SetReachability(std::optional<NetworkReachability> fixed) {
    fixedAnswer.store(fixed ? static_cast<int>(*fixed) : -1);
}

}  // namespace tw
