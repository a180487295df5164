// Reading the game's data files and the documents that come from outside (content files, the downloaded
// configuration): one way to read a file, one way to parse JSON, checked accessors, and one way to report
// what is wrong - false (or nothing) from the call and a one-line reason in `error`, worded by the reader.
// Nothing here throws: the parse never raises, and the accessors look at a value's type before taking it,
// so no exception leaves a reader of outside input.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The whole file at `path`; false when it is not a readable regular file (a folder, a missing file) or
// larger than `maxBytes`.
bool ReadTextFile(const std::string& path, std::string* text, size_t maxBytes = SIZE_MAX);

// The document, or a discarded value when `text` is not JSON (json::parse without exceptions).
nlohmann::json ParseJson(std::string_view text);
// The document when it is a JSON object; nothing otherwise.
std::optional<nlohmann::json> ParseJsonObject(std::string_view text);

// Checked accessors of an object's members. Each gives nothing (nullptr) when `object` is not an object,
// the member is absent, or it has another type.
const nlohmann::json* JsonMember(const nlohmann::json& object, std::string_view key);
const nlohmann::json* JsonList(const nlohmann::json& object, std::string_view key);
const nlohmann::json* JsonObject(const nlohmann::json& object, std::string_view key);
std::optional<std::string> JsonText(const nlohmann::json& object, std::string_view key);
std::optional<bool> JsonBool(const nlohmann::json& object, std::string_view key);
// A whole number within int64 (a real such as 2.5 is not one).
std::optional<int64_t> JsonInt(const nlohmann::json& object, std::string_view key);
// Any finite number.
std::optional<double> JsonNumber(const nlohmann::json& object, std::string_view key);
// The same for a value itself.
std::optional<std::string> JsonTextValue(const nlohmann::json& value);
std::optional<double> JsonNumberValue(const nlohmann::json& value);
