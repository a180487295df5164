// The economy plot: two panels (coins above, diamonds below), each with the earnings per level as a curve
// and the wardrobe's whole price and 60 % of it as level lines, with labelled axes.
#pragma once

#include <string>

#include "rewards/economy_projection.h"

bool WriteEconomyPlot(const EconomyProjection& projection, const std::string& path, std::string* error);
