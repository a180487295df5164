/*
 * Reads text files and picks typed values out of JSON without throwing on malformed text. The
 * lookups build on JsonMember, which yields nothing when the value is not an object or lacks the
 * key, and then test the type. A missing member and one of the wrong type therefore look the same
 * to the caller.
 */
#include "platform/data/json_reader.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

// The size is checked before anything is read; a file of exactly maxBytes is still accepted.
bool ReadTextFile(const std::string& path, std::string* text, size_t maxBytes) {
  std::error_code error;
  // Reading a folder throws in libstdc++; a missing file is simply not read.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  const auto size = std::filesystem::file_size(path, error);
  if (error || size > maxBytes) return false;
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
  } catch (const std::exception&) {
    return false;
  }
}

// Malformed text gives a discarded value instead of an exception, so callers have to test
// is_discarded().
nlohmann::json ParseJson(std::string_view text) {
  return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

std::optional<nlohmann::json> ParseJsonObject(std::string_view text) {
  nlohmann::json doc = ParseJson(text);
  if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
  return doc;
}

// The pointer leads into the given object, so it is good only while that object lives and is not
// changed.
const nlohmann::json* JsonMember(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

const nlohmann::json* JsonList(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* v = JsonMember(object, key);
  return v && v->is_array() ? v : nullptr;
}

const nlohmann::json* JsonObject(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* v = JsonMember(object, key);
  return v && v->is_object() ? v : nullptr;
}

std::optional<std::string> JsonTextValue(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get_ref<const std::string&>();
}

std::optional<double> JsonNumberValue(const nlohmann::json& value) {
  if (!value.is_number()) return std::nullopt;
  const double v = value.get<double>();
  // Infinity and NaN are refused, so callers can calculate with the result without testing it.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::string> JsonText(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* v = JsonMember(object, key);
  return v ? JsonTextValue(*v) : std::nullopt;
}

std::optional<bool> JsonBool(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* v = JsonMember(object, key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

// A number written with a fraction is refused, even 1.0, as the parser stores it as floating
// point.
std::optional<int64_t> JsonInt(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* v = JsonMember(object, key);
  if (!v || !v->is_number_integer()) return std::nullopt;
  if (v->is_number_unsigned()) {
    const uint64_t u = v->get<uint64_t>();
    // The parser keeps non-negative integers unsigned. One above INT64_MAX, such as
    // 9223372036854775808, is refused here rather than turned negative by the cast.
    if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  return v->get<int64_t>();
}

std::optional<double> JsonNumber(const nlohmann::json& object, std::string_view key) {
  const nlohmann::json* v = JsonMember(object, key);
  return v ? JsonNumberValue(*v) : std::nullopt;
}
