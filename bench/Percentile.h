#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// The sample at or below which the given share (0..1) of the samples lies, by nearest rank.
// Reorders the samples; they must not be empty.
inline double Percentile(std::vector<double>& samples, double share) {
    const auto rank = size_t(std::ceil(share * double(samples.size())));
    const auto at =
        samples.begin() + std::ptrdiff_t(std::clamp<size_t>(rank, 1, samples.size()) - 1);
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}
