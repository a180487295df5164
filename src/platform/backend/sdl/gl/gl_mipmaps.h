// Mipmaps made on the CPU: a 2x2 box filter from each level to the next, uploaded level by level.
// glGenerateMipmap on Mesa's software rasteriser draws every level with a blit shader that it compiles
// (per texture format and size class) the first times it meets them, a few tens of milliseconds each:
// the interface's first frames paid several of those for their pictures. Filtering here costs a third
// more than the picture's own pixels and compiles nothing.
#pragma once

#include <cstdint>

// Uploads `rgba` (width x height, 4 bytes a pixel, tightly packed) as level 0 of the bound
// GL_TEXTURE_2D and every smaller level down to 1x1, and sets the texture to sample them.
void UploadRgbaMipmapped(int width, int height, const uint8_t* rgba);

// The next level of a mipmap chain: each pixel the mean of (up to) 2x2 pixels of `src`; an odd last
// row or column folds into the one before it. `dst` holds max(1, w/2) x max(1, h/2) pixels.
void HalveRgba(int width, int height, const uint8_t* src, uint8_t* dst);
