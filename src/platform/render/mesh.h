// Mesh data as the renderer uploads it: one interleaving-free set of vertex streams and triangles.
// A skinned mesh names its bones by position: boneIndices refer to the bone list of the skinned mesh
// renderer that draws it (see skinned_mesh_renderer.h), not to a skeleton directly.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

  // Below these a vertex colour's or texel's alpha counts as see-through; rounding of opaque art stays opaque.
  static constexpr float kOpaqueAlpha = 0.995f;
  static constexpr uint8_t kOpaqueAlphaByte = 254;
  // Whether every vertex colour and every texel of the picture here is opaque.
  bool IsOpaque() const {
    for (const glm::vec4& c : colors)
      if (c.a < kOpaqueAlpha) return false;
    if (HasTexture())
      for (size_t i = 3; i < textureRgba.size(); i += 4)
        if (textureRgba[i] < kOpaqueAlphaByte) return false;
    return true;
  }

  bool IsSkinned() const { return released ? released->skinned : !boneIndices.empty(); }
  // Whether the pixels are here to read (a released mesh's are on the GPU only).
  bool HasTexture() const { return textureWidth > 0 && textureHeight > 0 && !textureRgba.empty(); }
  // Bumped whenever the streams change after upload, so the renderer re-uploads (never per frame).
  uint64_t version = 0;

  // Art that can be made again need not keep a second copy of itself once a renderer holds it on the GPU:
  // its owner sets `makeAgain`, which puts the very same streams and pixels back into the mesh it is given
  // (same version, so a renderer that still holds them uploads nothing). A renderer lets such a mesh's
  // streams go after uploading them, and anything that needs them again (a renderer without a GPU copy of
  // its own, a painter reading the pixels) calls MakeStreamsAgain. Null for meshes that keep theirs, and
  // for a copy changed into other art.
  std::function<void(Mesh&)> makeAgain;
  // While the streams are away: what they were, so the mesh still counts as made and is drawn as before.
  // The bind poses stay (the bones are placed from them every frame).
  struct Released {
    size_t vertexCount = 0;
    size_t indexCount = 0;
    bool skinned = false;
  };
  std::optional<Released> released;

  size_t VertexCount() const { return released ? released->vertexCount : positions.size(); }
  size_t IndexCount() const { return released ? released->indexCount : indices.size(); }
  bool IsReleased() const { return released.has_value(); }

  // Lets the streams and pixels go (their memory too), keeping the counts, the bind poses and the version.
  // Only a mesh that can be made again and is made (its triangles and, when it has a picture, its pixels
  // are here) lets go; true when it did.
  bool ReleaseStreams() {
    if (!makeAgain || released || positions.empty() || indices.empty()) return false;
    if (textureWidth > 0 && textureHeight > 0 && textureRgba.empty()) return false;
    released = Released{positions.size(), indices.size(), !boneIndices.empty()};
    std::vector<glm::vec3>().swap(positions);
    std::vector<glm::vec3>().swap(normals);
    std::vector<glm::vec4>().swap(colors);
    std::vector<glm::vec2>().swap(uvs);
    std::vector<glm::uvec4>().swap(boneIndices);
    std::vector<glm::vec4>().swap(boneWeights);
    std::vector<uint32_t>().swap(indices);
    std::vector<uint8_t>().swap(textureRgba);
    return true;
  }
  // Puts the streams and pixels of `made`, the same art made again, into this released mesh, which keeps
  // its name, version and everything else. Art that came out otherwise than before (other counts) gets a
  // new version, so renderers upload it rather than draw the old.
  void PutStreamsBack(Mesh&& made) {
    const bool same = !released || (released->vertexCount == made.positions.size() &&
                                    released->indexCount == made.indices.size());
    positions = std::move(made.positions);
    normals = std::move(made.normals);
    colors = std::move(made.colors);
    uvs = std::move(made.uvs);
    boneIndices = std::move(made.boneIndices);
    boneWeights = std::move(made.boneWeights);
    bindPoses = std::move(made.bindPoses);
    indices = std::move(made.indices);
    textureRgba = std::move(made.textureRgba);
    released.reset();
    if (!same) ++version;
  }
  // Puts a released mesh's streams back; true when the mesh has them (it kept them, or they are back).
  bool MakeStreamsAgain() {
    if (!released) return true;
    if (makeAgain) makeAgain(*this);
    return !released;
  }
};

using MeshPtr = std::shared_ptr<Mesh>;
