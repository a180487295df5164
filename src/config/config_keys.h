// Stored keys of the remote configuration step that belong to this build rather than to the document.
#pragma once

#include "state/stored_keys.h"

// "true" once a complete configuration document has been stored, downloaded or bundled: from then on a
// launch that cannot download keeps the stored values and does not store the bundled document again.
inline constexpr const char* kRemoteConfigSeeded = Keys::kRemoteConfigSeeded;

// File name of the bundled configuration document inside the content folder.
inline constexpr const char* kBundledConfigFile = "remote_config.json";
