// "Render these meshes with this camera into a picture": what a backend that can draw offers the game for
// pictures it makes itself (the wardrobe's item icons, the doll's portraits). The game decides what is in
// the picture and how it is framed; the backend only draws. Main thread only; the window backend draws
// with the window's GL context and leaves its state as it found it.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/mesh.h"
#include "platform/render/picture.h"

// A perspective camera looking from `position` at `target`.
struct PictureCamera {
  glm::vec3 position{0, 0, 3};
  glm::vec3 target{0};
  glm::vec3 up{0, 1, 0};
  float fovDegrees = 25;  // vertical
  float nearPlane = 0.05f, farPlane = 20;
};

// One mesh in the picture: skinned by `palette` (boneWorld * bindPose per bone of its list) when it has
// one, otherwise placed by `model`; lit like the game's world.
struct PictureDraw {
  const Mesh* mesh = nullptr;
  std::vector<glm::mat4> palette;
  glm::mat4 model{1};
  glm::vec4 color{1};
  bool transparent = false;  // blended, drawn after the opaque meshes in the order given
};

struct PictureRequest {
  int size = 192;  // the picture is size x size pixels
  PictureCamera camera;
  // A vertical gradient with a soft vignette behind the meshes.
  glm::vec4 backdropTop{1}, backdropBottom{1};
  std::vector<PictureDraw> draws;
};

class PictureRenderer {
 public:
  virtual ~PictureRenderer() = default;
  // Draws the request into `out` (size x size, rows top to bottom, opaque). False with the reason when it
  // cannot draw (no context, a target the driver refuses).
  virtual bool Render(const PictureRequest& request, Picture& out, std::string* error) = 0;
};

// The camera that frames the box lo..hi seen from `viewDirection` (from the box towards the camera) in a
// square picture, with `margin` (> 1) left around it.
PictureCamera FramePictureCamera(const glm::vec3& lo, const glm::vec3& hi, const glm::vec3& viewDirection,
                                 float fovDegrees = 25, float margin = 1.12f);
