// Mesh data as the renderer uploads it: one interleaving-free set of vertex streams and triangles.
// A skinned mesh names its bones by position: boneIndices refer to the bone list of the skinned mesh
// renderer that draws it (see skinned_mesh_renderer.h), not to a skeleton directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

struct Mesh {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec4> colors;      // per-vertex colour (pattern baked in), multiplied by the material colour
  std::vector<glm::vec2> uvs;         // optional; empty when unused
  std::vector<glm::uvec4> boneIndices;  // skinned meshes: up to four bones per vertex
  std::vector<glm::vec4> boneWeights;   // weights summing to 1
  std::vector<glm::mat4> bindPoses;     // per bone of the authored bone list: inverse of the bone's rest world matrix
  std::vector<uint32_t> indices;        // triangles, counter-clockwise front faces
  // Optional picture sampled at `uvs` and multiplied with the vertex colour: RGBA bytes, row r covering
  // v from r/textureHeight to (r+1)/textureHeight (row 0 at v = 0). Empty when the mesh has none.
  std::vector<uint8_t> textureRgba;
  int textureWidth = 0;
  int textureHeight = 0;

  // A closed surface (the doll's body): its inside never shows, so the renderer may skip its back faces.
  bool closed = false;

  bool IsSkinned() const { return !boneIndices.empty(); }
  bool HasTexture() const { return textureWidth > 0 && textureHeight > 0 && !textureRgba.empty(); }
  // Bumped whenever the streams change after upload, so the renderer re-uploads (never per frame).
  uint64_t version = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;
