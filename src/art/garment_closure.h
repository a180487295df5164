// Whether a generated item's surface shuts in its volume, so a renderer may leave out its back faces: a
// bead, a box or a ring of tube is seen only from outside, and its far side is never drawn for nothing.
#pragma once

#include "platform/render/mesh.h"

// True when the mesh is opaque (every vertex colour and texel) and closed: with points closer than a
// twentieth of a millimetre taken as one (seams where a picture wraps), every edge is shared by exactly two
// triangles that run it in opposite directions, and each connected piece faces outwards (encloses a
// positive volume). Any opening, fold or inward piece makes it false.
bool ShutsInItsVolume(const Mesh& mesh);
