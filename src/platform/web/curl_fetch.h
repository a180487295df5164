// One HTTPS GET with libcurl, run on the calling (worker) thread with a handle of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "platform/web/web.h"

// Calls curl_global_init once; call on the main thread before any worker runs a transfer.
bool InitCurlOnce();
// Why `url` may not be fetched under `options` (only https, plus http to this machine when allowed);
// empty when it may.
std::string CheckFetchAddress(const std::string& url, const WebOptions& options);
// Fetches `url` (which CheckFetchAddress allowed) with the timeouts, certificate checks and protocol limits
// of `options`; a body over `maxBytes` is an error. The transfer stops early once `cancel` becomes true.
WebResult CurlFetch(const std::string& url, const WebOptions& options, int64_t maxBytes,
                    const std::atomic<bool>& cancel);
