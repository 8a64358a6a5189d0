#pragma once
// What the device reports about its network: none, mobile data, or a local area network
// (Wi-Fi or cable). On the desktop any running non-loopback interface with an address counts
// as a local area network. Tests fix the answer with SetReachability.
#include <optional>

namespace tw {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    static NetworkReachability Reachability();
    // Replaces the device's answer; nothing goes back to asking the device.
    static void SetReachability(std::optional<NetworkReachability> fixed);
};

}  // namespace tw
