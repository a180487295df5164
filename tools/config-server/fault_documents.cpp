/*
 * Builds the faulty bodies: a document padded past the size threshold, well-formed JSON with the
 * wrong types, and a page that is not JSON.
 */
#include "fault_documents.h"

#include <nlohmann/json.hpp>

std::string MakeHugeDocument(const std::string& document) {
  // Without exceptions, a failed parse yields a discarded value, which is not an object and so
  // gets the minimal skeleton below.
  nlohmann::json doc = nlohmann::json::parse(document, nullptr, /*allow_exceptions=*/false);
  if (!doc.is_object()) doc = nlohmann::json{{"status", true}, {"ads", nlohmann::json::array()}};
  if (!doc.contains("data") || !doc["data"].is_array()) doc["data"] = nlohmann::json::array();
  if (!doc.contains("more") || !doc["more"].is_array()) doc["more"] = nlohmann::json::array();

  // Filler goes after the real entries so a reader that stops early has still seen plausible settings.
  const std::string filler(1000, 'x');
  std::size_t added = 0;
  // Only filler values are counted, so the dump exceeds the threshold whatever else it holds: 1050
  // entries give 1,050,000 bytes against 1,048,576.
  while (added * filler.size() <= kHugeDocumentThreshold + filler.size()) {
    doc["data"].push_back({{"keyword", "Filler" + std::to_string(added)}, {"value", filler}});
    ++added;
  }
  return doc.dump();
}

std::string WrongTypesDocument() {
  const nlohmann::json doc = {
      {"status", "yes"},
      {"data", {{"keyword", 17}, {"value", 750}}},
      {"ads", {{{"keyword", 3}, {"value", 1}, {"value2", 2}, {"value3", 3}}}},
      {"more", {{{"active", "true"}, {"appname", 5}, {"eventname", 6}, {"imageurl", 7}, {"appurl", 8}}}},
  };
  return doc.dump();
}

std::string InvalidJsonBody() {
  return "<html><body>Service temporarily replaced by a holding page</body></html>";
}
