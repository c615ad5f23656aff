// Device: facts about this machine and this install.
//
// Contract:
// - SetDataDir first (App::ResolveDataDir gives it). UniqueIdentifier() is 32 lowercase hex
//   characters, random, made on first call and kept in "<data dir>/device-id" (written to a
//   temporary file and renamed, so it is whole or absent). A missing or damaged file is replaced
//   by a new id. Without a data dir the id lives for the process only.
// - It is not a hardware id: erasing the data dir makes a new one.
// - InternetReachability() is what tests and the automation console set; it starts as
//   ReachableViaLocalAreaNetwork.
#pragma once

#include <string>

namespace nebrix::platform {

enum class Reachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class Device {
public:
    static void SetDataDir(const std::string& dir);
    static std::string UniqueIdentifier();
    static std::string Model();
    static std::string SystemDescription();
    static Reachability InternetReachability();
    static void SetInternetReachability(Reachability reachability);
    static std::string AppVersion();
    static std::string AppIdentifier();
};

}  // namespace nebrix::platform
