// Bodies the configuration server sends in place of the real document to imitate a misbehaving endpoint.
#pragma once

#include <cstddef>
#include <string>

// Bytes above which a document counts as too large for the game to accept.
inline constexpr std::size_t kHugeDocumentThreshold = 1024 * 1024;

// A valid configuration document larger than kHugeDocumentThreshold: `document`'s own entries, when it is a
// document, followed by filler `data` entries.
std::string MakeHugeDocument(const std::string& document);

// JSON whose `data` is an object instead of a list and whose entries carry numbers where strings belong.
std::string WrongTypesDocument();

// A 200-worthy body that no JSON reader accepts.
std::string InvalidJsonBody();
