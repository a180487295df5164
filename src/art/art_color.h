// Colour helpers for the generated art: parsing "#rrggbb[aa]" texts and mixing colours in display space.
#pragma once

#include <optional>
#include <string_view>

#include <glm/glm.hpp>

// Parses "#rrggbb" or "#rrggbbaa" (hex digits of either case) into 0..1 components; nothing on bad text.
std::optional<glm::vec4> ParseArtColor(std::string_view text);

// Linear mix of two colours, t clamped to 0..1.
inline glm::vec4 MixColor(const glm::vec4& a, const glm::vec4& b, float t) {
  return glm::mix(a, b, glm::clamp(t, 0.0f, 1.0f));
}

// The colour moved towards white by t (0..1), alpha kept.
inline glm::vec4 Lighten(const glm::vec4& c, float t) {
  return glm::vec4(glm::mix(glm::vec3(c), glm::vec3(1), t), c.a);
}

// The colour moved towards black by t (0..1), alpha kept.
inline glm::vec4 Darken(const glm::vec4& c, float t) {
  return glm::vec4(glm::vec3(c) * (1.0f - t), c.a);
}

// Perceived brightness (0..1) of a colour, for picking readable contrasts.
inline float Luma(const glm::vec4& c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}
