#pragma once
#include <string>
#include <vector>

namespace engine {

// What a video request carries: the devices that must only ever be served test videos.
struct AdRequest {
    std::vector<std::string> testDevices;
};

}  // namespace engine
