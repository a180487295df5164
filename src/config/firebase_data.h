// The remote configuration document as plain records, and its strict reader: a document that is not the
// expected JSON is refused as a whole, so nothing of a damaged response can reach the preference store.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A plain setting: `value` is stored under `keyword`.
struct Data {
  std::string keyword;
  std::string value;
};

// A setting with up to three values: stored under `keyword`, `keyword` + "2" and `keyword` + "3".
struct Ads {
  std::string keyword;
  std::string value;
  std::string value2;
  std::string value3;
};

// A cross-promotion entry of the more-games panel.
struct More {
  bool active = false;
  std::string appname;
  std::string eventname;
  std::string imageurl;
  std::string appurl;
};

// The whole document.
struct FirebaseData {
  bool status = false;
  std::vector<Data> data;
  std::vector<Ads> ads;
  std::vector<More> more;
};

// Documents larger than this are refused unread.
inline constexpr std::size_t kMaxConfigDocumentBytes = 1024 * 1024;

// Reads `text` into `out`. The document must be one JSON object of at most kMaxConfigDocumentBytes; `data`,
// `ads` and `more` are lists of objects (absent: empty); every field listed in the records must have its
// record's type where present; `keyword` must be present; an absent text field reads as empty and an absent
// `active` as false; fields not listed are ignored. Returns the reason for refusing, empty on success (`out`
// is only written on success).
std::string ReadFirebaseData(std::string_view text, FirebaseData* out);
