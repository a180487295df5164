// The pictures of the two currencies for the balance counters and price tags: a gold coin with a raised
// rim and a star, and a cut gem in light blue with its facets. Generated, square, straight alpha.
#pragma once

#include "platform/render/picture.h"

Picture PaintCoinIcon(int size);
Picture PaintGemIcon(int size);
