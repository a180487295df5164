#include "platform/web/curl_fetch.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <type_traits>

#include "platform/log/log.h"
#include "platform/web/web_address.h"

namespace {

constexpr long kMaxRedirects = 3;
constexpr size_t kMaxAddressLength = 8192;

// libcurl is opened by the web's first worker as it starts, not linked with the program: it brings some
// thirty libraries of its own (TLS, Kerberos, LDAP, SSH, IDN...) whose loading and linking held up every
// launch by about 20 ms before the window could even open. These are the calls the game makes.
struct CurlCalls {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_perform) easy_perform = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
};
CurlCalls curl;

std::string LoaderError() {
  const char* why = dlerror();
  return why ? why : "unknown reason";
}

// Opens libcurl and finds its calls; the reason when it cannot.
std::string OpenCurl() {
  void* library = nullptr;
  for (const char* name : {"libcurl.so.4", "libcurl.so"})
    if ((library = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
  if (!library) return LoaderError();
  auto find = [&](auto& call, const char* name) {
    call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(library, name));
    return call != nullptr;
  };
  if (!find(curl.global_init, "curl_global_init") || !find(curl.easy_strerror, "curl_easy_strerror") ||
      !find(curl.easy_init, "curl_easy_init") || !find(curl.easy_setopt, "curl_easy_setopt") ||
      !find(curl.easy_perform, "curl_easy_perform") || !find(curl.easy_getinfo, "curl_easy_getinfo") ||
      !find(curl.easy_cleanup, "curl_easy_cleanup"))
    return "a call is missing: " + LoaderError();
  // Kept open for the rest of the run: transfers may start until the end.
  return {};
}

struct Transfer {
  std::string body;
  int64_t maxBytes = 0;
  bool overCap = false;
  const std::atomic<bool>* cancel = nullptr;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (static_cast<int64_t>(transfer.body.size() + bytes) > transfer.maxBytes) {
    transfer.overCap = true;
    return 0;  // makes curl stop with a write error
  }
  transfer.body.append(data, bytes);
  return bytes;
}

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
  std::call_once(once, [] {
    if (const std::string why = OpenCurl(); !why.empty()) {
      Log::Write("Web: libcurl cannot be opened (" + why + "); nothing is downloaded");
      return;
    }
    const CURLcode rc = curl.global_init(CURL_GLOBAL_DEFAULT);
    ok = rc == CURLE_OK;
    if (!ok) Log::Write(std::string("Web: libcurl failed to start: ") + curl.easy_strerror(rc));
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
  if (host == "example" || host.ends_with(".example"))
    return "the host " + parts->host + " is a placeholder (reserved .example domain), not contacted";
  return {};
}

WebResult CurlFetch(const std::string& url, const WebOptions& options, int64_t maxBytes,
                    const std::atomic<bool>& cancel) {
  if (!InitCurlOnce()) return Failure(0, "libcurl is not available");
  CURL* handle = curl.easy_init();
  if (!handle) return Failure(0, "cannot create a transfer");

  Transfer transfer;
  transfer.maxBytes = maxBytes;
  transfer.cancel = &cancel;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  const char* protocols = AllowsPlainHttp(url, options) ? "http,https" : "https";

  curl.easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl.easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  curl.easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
  curl.easy_setopt(handle, CURLOPT_TIMEOUT, options.totalTimeoutSeconds);
  curl.easy_setopt(handle, CURLOPT_PROTOCOLS_STR, protocols);
  curl.easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl.easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl.easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl.easy_setopt(handle, CURLOPT_CAINFO, options.caFile.c_str());
  // This machine is never reached through a proxy named in the environment.
  curl.easy_setopt(handle, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
  curl.easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBytes));
  curl.easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteBody);
  curl.easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  curl.easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
  curl.easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, OnProgress);
  curl.easy_setopt(handle, CURLOPT_XFERINFODATA, &transfer);
  curl.easy_setopt(handle, CURLOPT_ERRORBUFFER, errorBuffer);
  curl.easy_setopt(handle, CURLOPT_USERAGENT, "Velvetine/1.0");

  const CURLcode rc = curl.easy_perform(handle);
  long status = 0;
  curl.easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  curl.easy_cleanup(handle);

  if (transfer.overCap || rc == CURLE_FILESIZE_EXCEEDED) {
    return Failure(status, "the response is larger than " + std::to_string(maxBytes) + " bytes");
  }
  if (rc == CURLE_ABORTED_BY_CALLBACK) return Failure(status, "the request was cancelled");
  if (rc != CURLE_OK) {
    std::string error = curl.easy_strerror(rc);
    if (errorBuffer[0]) error += std::string(": ") + errorBuffer;
    return Failure(status, error);
  }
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
