// The remote configuration document reader: any bytes give a document or a reason, never an exception,
// and a document is only ever handed out whole.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/firebase_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  FirebaseData doc;
  doc.data.push_back({"untouched", "yes"});
  const std::string reason = ReadFirebaseData(text, &doc);
  if (!reason.empty() && (doc.data.size() != 1 || doc.data[0].keyword != "untouched")) __builtin_trap();
  return 0;
}
