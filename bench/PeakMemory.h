#pragma once

#include <fstream>
#include <string>

// The peak resident size of this program since it started, in kB. getrusage's ru_maxrss would
// not do: after fork and exec it still counts the parent's size at the fork.
inline long PeakResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
    return 0;
}
