// Copies a configuration document into the preference store, and stores the bundled document once on a
// first launch that cannot download one.
#pragma once

#include <string>

#include "config/firebase_data.h"

// Stores every `data` entry in document order (`value` under `keyword`), then every `ads` entry (`value`
// under `keyword`, `value2` under `keyword` + "2", `value3` under `keyword` + "3"), all as text, and marks
// the store as holding a configuration (kRemoteConfigSeeded).
void StoreFirebaseData(const FirebaseData& doc);

// Reads a configuration document file strictly (as a downloaded one); the reason when it is refused.
std::string ReadFirebaseDataFile(const std::string& path, FirebaseData* out);

// When no configuration has ever been stored, stores the bundled document (`path`) as if it had been
// downloaded and gives it in `stored`; returns true when it did. Logs a line when the file is refused.
bool SeedBundledConfig(const std::string& path, FirebaseData* stored);
