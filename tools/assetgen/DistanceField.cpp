#include "DistanceField.h"

#include <cmath>
#include <limits>

namespace blockshot::assetgen {

namespace {

// One pass of the lower-envelope-of-parabolas transform over squared distances.
void Transform1d(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v, std::vector<float>& z, int n) {
    const float inf = std::numeric_limits<float>::infinity();
    int k = 0;
    v[0] = 0;
    z[0] = -inf;
    z[1] = inf;
    for (int q = 1; q < n; ++q) {
        if (f[q] == inf) {
            continue;
        }
        while (true) {
            const int p = v[k];
            if (f[p] == inf) {
                v[k] = q;
                z[k + 1] = inf;
                break;
            }
            const float s = ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) /
                            static_cast<float>(2 * q - 2 * p);
            if (s <= z[k] && k > 0) {
                --k;
                continue;
            }
            ++k;
            v[k] = q;
            z[k] = s;
            z[k + 1] = inf;
            break;
        }
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) {
            ++k;
        }
        const int p = v[k];
        const float dq = static_cast<float>(q - p);
        d[q] = f[p] == inf ? inf : dq * dq + f[p];
    }
}

} // namespace

std::vector<float> DistanceOutside(const std::vector<float>& coverage, int width, int height) {
    const float inf = std::numeric_limits<float>::infinity();
    const int longest = width > height ? width : height;
    std::vector<float> grid(coverage.size());
    for (std::size_t i = 0; i < coverage.size(); ++i) {
        grid[i] = coverage[i] >= 0.5f ? 0.0f : inf;
    }
    std::vector<float> f(longest);
    std::vector<float> d(longest);
    std::vector<int> v(longest);
    std::vector<float> z(longest + 1);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            f[y] = grid[static_cast<std::size_t>(y) * width + x];
        }
        Transform1d(f, d, v, z, height);
        for (int y = 0; y < height; ++y) {
            grid[static_cast<std::size_t>(y) * width + x] = d[y];
        }
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            f[x] = grid[static_cast<std::size_t>(y) * width + x];
        }
        Transform1d(f, d, v, z, width);
        for (int x = 0; x < width; ++x) {
            grid[static_cast<std::size_t>(y) * width + x] = std::sqrt(d[x]);
        }
    }
    return grid;
}

} // namespace blockshot::assetgen
