// Mipmaps made on the CPU: a 2x2 box filter from each level to the next, uploaded level by level.
// glGenerateMipmap on Mesa's software rasteriser draws every level with a blit shader that it compiles
// (per texture format and size class) the first times it meets them, a few tens of milliseconds each:
// the interface's first frames paid several of those for their pictures. Filtering here costs a third
// more than the picture's own pixels and compiles nothing.
#pragma once

#include <cstdint>

// Allocates `levels` levels of the bound GL_TEXTURE_2D (GL_RGBA8, GL_RG8 or GL_R8) at their final sizes, as
// immutable storage where the driver has it. Given level by level instead, Mesa guesses a whole mipmap
// chain from level 0, and moves the picture into another chain when the guess was wrong, holding both for
// a while; a picture without mipmaps kept the guessed chain, a third more memory than its pixels.
void AllocateTextureLevels(uint32_t internalFormat, int width, int height, int levels);

#include <cstddef>

// The channels a texture keeps of a picture. One whose red, green and blue are equal in every pixel (greys,
// premultiplied) keeps one grey and alpha; one whose grey is its alpha too (white, premultiplied, as a
// glow or a ring is) keeps alpha alone. Sampled, the texture gives all four channels back as they were.
enum class TexelChannels { Rgba, GreyAlpha, Alpha };

// The fewest channels that hold every one of `pixels` pixels of `rgba` exactly.
TexelChannels ChannelsHolding(const uint8_t* rgba, size_t pixels);

// Uploads `rgba` (width x height, 4 bytes a pixel, tightly packed) and every smaller level down to 1x1
// into `*texture`, leaves the texture bound to GL_TEXTURE_2D and set to sample them. The `leaveOut` largest
// levels are made but not kept: the texture's level 0 is then the picture halved that many times, the
// very pixels the whole chain holds there. `keep` must hold the picture (see ChannelsHolding). Storage
// once made cannot change size, so a texture that holds a picture already gets a new name (0 makes one).
void UploadRgbaMipmapped(uint32_t* texture, int width, int height, const uint8_t* rgba, int leaveOut = 0,
                         TexelChannels keep = TexelChannels::Rgba);

// The levels of a whole mipmap chain of a picture, down to 1x1.
int MipLevels(int width, int height);
// The size of level `level` of a chain whose level 0 is `size` pixels.
int MipLevelSize(int size, int level);
// How many of the largest levels of a picture's chain trilinear filtering never reaches when the picture
// is drawn `drawnWidth` x `drawnHeight` pixels: the most halvings after which the picture is still at least
// that large in both directions (never the last, 1x1 level; none when the size drawn is not a number).
int MipLevelsUnsampled(int width, int height, float drawnWidth, float drawnHeight);

// The next level of a mipmap chain: each pixel the mean of (up to) 2x2 pixels of `src`; an odd last
// row or column folds into the one before it. `dst` holds max(1, w/2) x max(1, h/2) pixels.
void HalveRgba(int width, int height, const uint8_t* src, uint8_t* dst);
