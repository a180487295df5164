// The view the world is drawn from: the scene's camera object turned into the mesh renderer's camera, or,
// when the scene has none, a default framing of a doll standing at the origin.
#pragma once

#include <glm/glm.hpp>

#include "platform/backend/sdl/gl/gl_camera.h"

class Camera;

// The mesh renderer's camera with the same view and projection as `camera` (it looks down its +z axis).
GlCamera GlCameraFromScene(const Camera& camera);
// A full-length view of a doll of about 1.7 units standing at the origin and facing +z.
GlCamera DefaultWorldCamera();
// Where `world` lands in a `width` x `height` image seen by `camera`: pixel x from the left, y from the
// top, and depth (view distance; negative behind the camera).
glm::vec3 ProjectToImage(const GlCamera& camera, int width, int height, const glm::vec3& world);
