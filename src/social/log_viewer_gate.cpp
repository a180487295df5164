#include "social/log_viewer_gate.h"

#include <string>

#include "social/find_mac_class.h"
#include "state/stored_keys.h"

bool LogViewerAllowed() {
  if (Keys::AllUserCanDebug().Get() == "Yes") return true;
  const std::string wanted = Keys::DebugMac().Get();
  // A device without an address never matches, even a setting that names the "no address" answer.
  if (wanted.empty() || wanted == FindMACClass::kNoAddress) return false;
  return FindMACClass::GetMACAddress() == wanted;
}
