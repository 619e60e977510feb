#include "studio/common/RandomMaster.h"

#include "engine/core/Exceptions.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace Kelu::Common {

bool RandomMaster::RandomRate(float rate) {
    return engine::Random::Range(0.0f, 100.0f) < rate;
}

int RandomMaster::RandomRate(const std::vector<float>& rates) {
    if (rates.empty()) return -1;
    float sum = std::accumulate(rates.begin(), rates.end(), 0.0f);
    float r = engine::Random::Range(0.0f, sum);
    float runningTotal = 0;
    for (size_t i = 0; i < rates.size(); ++i) {
        runningTotal += rates[i];
        if (r <= runningTotal) return static_cast<int>(i);
    }
    // Rounding in the running total can leave the last weight short of the draw.
    return static_cast<int>(rates.size()) - 1;
}

int RandomMaster::RandomRangeExcept(int start, int end, const std::vector<int>& excepts) {
    if (static_cast<long long>(end) - start < 1) throw engine::ArgumentException("Invalid range");
    for (int draw = 0; draw < 1000; ++draw) {
        int value = engine::Random::Range(start, end);
        if (std::find(excepts.begin(), excepts.end(), value) == excepts.end()) return value;
    }
    throw std::runtime_error("RandomRangeExcept failed: all values excluded");
}

} // namespace Kelu::Common
