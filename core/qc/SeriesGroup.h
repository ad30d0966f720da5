#pragma once
#include <vector>

class DataSeries;

// An ordered list of series that stay point for point in step. The first
// series is the one a check judges; a point found bad is removed, by its
// index, from every series of the group.
using SeriesGroup = std::vector<DataSeries*>;
