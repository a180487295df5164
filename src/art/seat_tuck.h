// Legs of cloth (trousers, shorts, the bikini's leg bands) reach up inside the seat so no gap opens at
// the crotch; this keeps those tops under the seat's cloth instead of level with it.
#pragma once

#include <cstddef>

#include "art/mesh_builder.h"

// Draws vertices from..to of a leg in to lie a clear margin inside a seat of `seatOffset` whose lower
// edge is at seatBottom, and lets them move with the seat there.
void TuckUnderSeat(MeshBuilder& b, size_t from, size_t to, float seatBottom, float seatOffset);
