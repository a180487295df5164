// Paints the doll's face into the head's picture: skin, blush, eyes with iris, pupil and highlights,
// lashes, brows, a small nose and a smiling mouth. The head maps its front half across u (0.5 = the
// middle of the face) and its height across v; the top rows stay white for the rest of the body.
#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "art/art_catalogue.h"

// Texture coordinates of a head surface point, matching PaintFaceTexture.
glm::vec2 FaceUv(const glm::vec3& headPoint);
// A texture coordinate in the plain white rows, for vertices coloured by their vertex colour alone.
glm::vec2 PlainWhiteUv();

// Paints a size x size RGBA face picture for the doll (rows from v = 0 upward).
void PaintFaceTexture(const DollLook& doll, int size, std::vector<uint8_t>& rgba);
