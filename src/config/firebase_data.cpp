/*
 * Turns JSON text into a FirebaseData record or a reason for refusing it. ReadFirebaseData walks
 * the three lists through ForEachEntry, which checks the list and each element's shape and then
 * passes the element to a lambda that reads its fields with TextField and BoolField. The first
 * fault writes the shared reason string, and a false result travels back up through each level.
 * Records gather in a local result, which replaces the caller's only after the last list has
 * passed.
 */
#include "config/firebase_data.h"

#include "platform/data/json_reader.h"
#include "platform/engine/registry.h"

namespace {

using Json = nlohmann::json;

// Reads an optional text field; false with a reason when it is present and not text.
bool TextField(const Json& entry, const char* field, std::string* out, bool required,
               const std::string& where, std::string* reason) {
  auto it = entry.find(field);
  if (it == entry.end()) {
    // An absent optional field leaves the record's default in place and counts as success.
    if (!required) return true;
    *reason = where + " has no \"" + field + "\"";
    return false;
  }
  // An explicit JSON null counts as present, so it is refused here and not treated as absent.
  if (!it->is_string()) {
    *reason = where + "." + field + " is " + it->type_name() + ", not a string";
    return false;
  }
  *out = it->get<std::string>();
  return true;
}

bool BoolField(const Json& entry, const char* field, bool* out, const std::string& where,
               std::string* reason) {
  auto it = entry.find(field);
  if (it == entry.end()) return true;
  // Only true and false pass: the number 1 or the text "true" is refused.
  if (!it->is_boolean()) {
    *reason = where + "." + field + " is " + it->type_name() + ", not a boolean";
    return false;
  }
  *out = it->get<bool>();
  return true;
}

// Calls `read(entry, where)` for every element of the list `key`; an absent list is empty.
template <class Read>
bool ForEachEntry(const Json& doc, const char* key, std::string* reason, Read read) {
  auto it = doc.find(key);
  // Absence is success with no call to read, so the record's vector stays empty.
  if (it == doc.end()) return true;
  if (!it->is_array()) {
    *reason = std::string("\"") + key + "\" is " + it->type_name() + ", not a list";
    return false;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    const Json& entry = (*it)[i];
    // Names the element for the reason text, for example data[3], to which the field readers add
    // the field name: "data[3].value is number, not a string".
    const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
    if (!entry.is_object()) {
      *reason = where + " is " + entry.type_name() + ", not an object";
      return false;
    }
    // The callback has already written the reason, so the walk just stops at the first bad
    // element.
    if (!read(entry, where)) return false;
  }
  return true;
}

}  // namespace

// The function-level try covers the whole body, so an exception thrown while reading also becomes
// a reason and the caller has one kind of failure to handle.
std::string ReadFirebaseData(std::string_view text, FirebaseData* out) try {
  // Checked before parsing, so an oversized text costs no parse.
  if (text.size() > kMaxConfigDocumentBytes)
    return "document of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
           std::to_string(kMaxConfigDocumentBytes);
  // Outside input: the non-throwing parse, so a number out of range (1e400) or any other fault in the text
  // is a refusal and never an exception.
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  // With exceptions switched off, the parser reports a syntax error through a discarded value,
  // which has to be tested before the document is used.
  if (doc.is_discarded()) return "not JSON (a syntax error, or a number out of range)";
  if (!doc.is_object()) return std::string("the document is ") + doc.type_name() + ", not an object";

  FirebaseData result;
  std::string reason;
  if (!BoolField(doc, "status", &result.status, "document", &reason)) return reason;
  bool ok = ForEachEntry(doc, "data", &reason, [&](const Json& entry, const std::string& where) {
    Data d;
    // The short-circuit keeps the first failing field's message, since later fields are not read
    // after it.
    if (!TextField(entry, "keyword", &d.keyword, true, where, &reason) ||
        !TextField(entry, "value", &d.value, false, where, &reason))
      return false;
    result.data.push_back(std::move(d));
    return true;
  });
  // Skipped when an earlier list failed, which keeps that list's reason from being overwritten.
  ok = ok && ForEachEntry(doc, "ads", &reason, [&](const Json& entry, const std::string& where) {
         Ads a;
         if (!TextField(entry, "keyword", &a.keyword, true, where, &reason) ||
             !TextField(entry, "value", &a.value, false, where, &reason) ||
             !TextField(entry, "value2", &a.value2, false, where, &reason) ||
             !TextField(entry, "value3", &a.value3, false, where, &reason))
           return false;
         result.ads.push_back(std::move(a));
         return true;
       });
  ok = ok && ForEachEntry(doc, "more", &reason, [&](const Json& entry, const std::string& where) {
         More m;
         if (!BoolField(entry, "active", &m.active, where, &reason) ||
             !TextField(entry, "appname", &m.appname, false, where, &reason) ||
             !TextField(entry, "eventname", &m.eventname, false, where, &reason) ||
             !TextField(entry, "imageurl", &m.imageurl, false, where, &reason) ||
             !TextField(entry, "appurl", &m.appurl, false, where, &reason))
           return false;
         result.more.push_back(std::move(m));
         return true;
       });
  if (!ok) return reason;
  *out = std::move(result);
  // The empty string is the success value, so each refusal above has to return some text.
  return {};
} catch (const std::exception& e) {
  // Nothing above is meant to throw; should a future field slip through unchecked, it is still a refusal.
  return std::string("the document cannot be read (") + e.what() + ")";
}

REGISTER_TYPE(Data) {
  type.Field("keyword", &Data::keyword);
  type.Field("value", &Data::value);
}

REGISTER_TYPE(Ads) {
  type.Field("keyword", &Ads::keyword);
  type.Field("value", &Ads::value);
  type.Field("value2", &Ads::value2);
  type.Field("value3", &Ads::value3);
}

REGISTER_TYPE(More) {
  type.Field("active", &More::active);
  type.Field("appname", &More::appname);
  type.Field("eventname", &More::eventname);
  type.Field("imageurl", &More::imageurl);
  type.Field("appurl", &More::appurl);
}

REGISTER_TYPE(FirebaseData) {
  type.Field("status", &FirebaseData::status);
  type.Field("data", &FirebaseData::data);
  type.Field("ads", &FirebaseData::ads);
  type.Field("more", &FirebaseData::more);
}
