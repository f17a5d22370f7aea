#pragma once

#include <vector>

namespace blockshot::assetgen {

// Exact Euclidean distance (in mask pixels) from every pixel to the nearest pixel whose
// coverage is at least one half; 0 on such pixels. Outlines and glows of text are cut
// from it, so their cost does not grow with their width.
std::vector<float> DistanceOutside(const std::vector<float>& coverage, int width, int height);

} // namespace blockshot::assetgen
