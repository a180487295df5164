// Who may open the diagnostic log viewer: every device when the remote setting "AllUserCanDebug" is "Yes",
// else only the device whose MAC address the setting "DebugMac" names.
#pragma once

// Whether this device may open the log viewer now (the settings are read at each call).
bool LogViewerAllowed();
