// The version of the art generators' output. Anything made from generated art and kept between launches
// (the baked item icons) is keyed by it together with the catalogue's text, so bump it whenever a
// generator, the skeleton or the clips change what they produce.
#pragma once

#include <cstdint>

// 3, 4: fewer, larger facets (sized for a 540x960 screen); 5: accessories that shut in their volume are closed;
// 6: trouser legs tucked under the seat, the halter strap standing clear of the bodice;
// 7: draped hair keeps clear of its skull cap; 8: a shoe's sole ends under the heel instead of climbing
// its back, the bikini's leg bands tucked under its seat.
inline constexpr uint32_t kArtVersion = 8;
