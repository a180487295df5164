/*
 * Checks an address against the fetch rules, and performs one blocking GET whose outcome comes
 * back as a WebResult. CurlFetch does not run CheckFetchAddress itself, so callers do that first.
 * During the transfer curl calls WriteBody and OnProgress, which share a Transfer on CurlFetch's
 * stack to collect the body, enforce the size cap and notice cancellation.
 */
#include "platform/web/curl_fetch.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/log/log.h"
#include "platform/web/web_address.h"

namespace {

constexpr long kMaxRedirects = 3;
constexpr size_t kMaxAddressLength = 8192;

struct Transfer {
  std::string body;
  int64_t maxBytes = 0;
  bool overCap = false;
  const std::atomic<bool>* cancel = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // A chunk that would pass the cap is dropped whole: with maxBytes 10 and 8 bytes held, 2 more
  // fit but 3 stop the transfer.
  if (static_cast<int64_t>(transfer.body.size() + bytes) > transfer.maxBytes) {
    transfer.overCap = true;
    return 0;  // makes curl stop with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

// A nonzero return makes curl abort with CURLE_ABORTED_BY_CALLBACK, which CurlFetch reports as a
// cancellation.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

WebResult Failure(long status, std::string error) {
  WebResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

bool AllowsPlainHttp(const std::string& url, const WebOptions& options) {
  const std::optional<WebAddress> parts = SplitWebAddress(url);
  return parts && parts->scheme == "http" && options.allowLoopbackHttp && IsLoopbackHost(parts->host);
}

}  // namespace

bool InitCurlOnce() {
  static std::once_flag once;
  static bool ok = false;
  // Concurrent callers wait here until the first one finishes, so `ok` is read only after it is
  // set. A failed start is remembered, not retried.
  std::call_once(once, [] {
    const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
    ok = rc == CURLE_OK;
    if (!ok) Log::Write(std::string("Web: libcurl failed to start: ") + curl_easy_strerror(rc));
  });
  return ok;
}

std::string CheckFetchAddress(const std::string& url, const WebOptions& options) {
  if (url.size() > kMaxAddressLength) return "the address is longer than 8192 characters";
  if (HasControlOrSpace(url)) return "the address holds a space or a control character";
  const std::optional<WebAddress> parts = SplitWebAddress(url);
  if (!parts) return "not a web address: " + url;
  if (parts->host.empty()) return "the address has no host: " + url;
  if (parts->scheme == "http" && !AllowsPlainHttp(url, options))
    return "plain http is refused (only https, or http to this machine): " + url;
  if (parts->scheme != "https" && parts->scheme != "http") return "only https addresses are fetched: " + url;
  // Names under the reserved .example domain stand for "not configured": nothing is looked up or asked.
  std::string_view host = parts->host;
  if (host.ends_with('.')) host.remove_suffix(1);  // the fully qualified form names the same host
  // The leading dot keeps the match to whole labels: api.example is refused, myexample is not.
  if (host == "example" || host.ends_with(".example"))
    return "the host " + parts->host + " is a placeholder (reserved .example domain), not contacted";
  return {};
}

WebResult CurlFetch(const std::string& url, const WebOptions& options, int64_t maxBytes,
                    const std::atomic<bool>& cancel) {
  if (!InitCurlOnce()) return Failure(0, "libcurl is not available");
  CURL* curl = curl_easy_init();
  if (!curl) return Failure(0, "cannot create a transfer");

  Transfer transfer;
  transfer.maxBytes = maxBytes;
  transfer.cancel = &cancel;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  const char* protocols = AllowsPlainHttp(url, options) ? "http,https" : "https";

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  // Signals are process-wide, so curl must not use them for timeouts while transfers run on worker
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, options.totalTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
  // This machine is never reached through a proxy named in the environment.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  // Stops early when the server announces too large a size; WriteBody catches bodies whose length
  // is not known up front.
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
  // Curl leaves progress callbacks off by default; without this OnProgress would not run and
  // `cancel` would go unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Velvetine/1.0");

  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  // Stays 0 when no response arrived. It has to be read before the cleanup frees the handle.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);

  // Tested before the general error branch, because a stop by WriteBody arrives as an ordinary
  // write error and only overCap tells it apart.
  if (transfer.overCap || rc == CURLE_FILESIZE_EXCEEDED) {
    return Failure(status, "the response is larger than " + std::to_string(maxBytes) + " bytes");
  }
  if (rc == CURLE_ABORTED_BY_CALLBACK) return Failure(status, "the request was cancelled");
  if (rc != CURLE_OK) {
    std::string error = curl_easy_strerror(rc);
    if (errorBuffer[0]) error += std::string(": ") + errorBuffer;
    return Failure(status, error);
  }
  // Curl counts a completed HTTP exchange as success even for a 404, so the status decides here;
  // the body is kept so callers can read the server's explanation.
  if (status < 200 || status > 299) {
    WebResult result = Failure(status, "HTTP " + std::to_string(status));
    result.text = std::move(transfer.body);
    return result;
  }
  WebResult result;
  result.ok = true;
  result.status = status;
  result.text = std::move(transfer.body);
  return result;
}
