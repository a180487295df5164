/*
 * Answers requests for one configuration document over HTTP or HTTPS, faithfully or with a chosen
 * fault, and can also serve pictures and a quit request. Bind has to succeed before Run, because
 * it registers the routes and claims the port that Run listens on. Stop can come from a request
 * handler or from another thread, so the stop flags are guarded by a mutex, and a condition
 * variable wakes answers that are being delayed.
 */
#include "config_server.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "fault_documents.h"

namespace {

constexpr const char* kDocumentPath = "/appLumora/android";

// Binary mode keeps the bytes exactly as stored. An empty file counts as success with empty
// contents; only a failed open or a read error returns false.
bool ReadWholeFile(const std::string& path, std::string& contents) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return !file.bad();
}

bool IsLoopback(const std::string& address) {
  // rfind with position 0 is a prefix test. The last form is an IPv4 loopback peer as an IPv6
  // socket reports it, such as ::ffff:127.0.0.1.
  return address.rfind("127.", 0) == 0 || address == "::1" || address.rfind("::ffff:127.", 0) == 0;
}

void LogRequest(const httplib::Request& request, const httplib::Response& response) {
  // A body sent through a content provider leaves response.body empty, so the header is asked
  // first. For a truncated answer this logs the announced length, not the bytes sent.
  std::string length = response.get_header_value("Content-Length");
  if (length.empty()) length = std::to_string(response.body.size());
  std::fprintf(stderr, "velvetine-config-server: %s %s from %s -> %d (%s bytes)\n", request.method.c_str(),
               request.path.c_str(), request.remote_addr.c_str(), response.status, length.c_str());
}

}  // namespace

ConfigServer::ConfigServer(ServerOptions options) : options_(std::move(options)) {
  if (options_.plainHttp) {
    server_ = std::make_unique<httplib::Server>();
  } else {
    // A bad certificate or key does not throw here; it shows up as is_valid() being false in Bind.
    server_ = std::make_unique<httplib::SSLServer>(options_.certFile.c_str(), options_.keyFile.c_str());
  }
}

int ConfigServer::Bind(std::string& error) {
  if (!server_->is_valid()) {
    error = "cannot load the certificate '" + options_.certFile + "' or the key '" + options_.keyFile +
            "' (PEM files expected)";
    return -1;
  }
  // Short keep-alive so a stop does not wait long for idle client connections to time out.
  server_->set_keep_alive_timeout(1);
  server_->set_logger(LogRequest);
  server_->Get(kDocumentPath,
               [this](const httplib::Request& q, httplib::Response& r) { ServeDocument(q, r); });
  server_->Get("/quit", [this](const httplib::Request& q, httplib::Response& r) { ServeQuit(q, r); });
  if (!options_.picturesDir.empty()) {
    // Plain names only, so a request cannot climb out of the pictures folder.
    server_->Get(R"(/pictures/([A-Za-z0-9_-]+)\.png)",
                 [this](const httplib::Request& q, httplib::Response& r) { ServePicture(q, r); });
  }

  int port = options_.port;
  if (port == 0) {
    port = server_->bind_to_any_port(options_.host);
  } else if (!server_->bind_to_port(options_.host, port)) {
    port = -1;
  }
  // Catches both failures: the -1 set above and a negative result from bind_to_any_port.
  if (port <= 0) {
    error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
            " (address in use or not a local address?)";
    return -1;
  }
  return port;
}

bool ConfigServer::Run() {
  {
    // The lock is released before listening, because listen_after_bind blocks until the server
    // stops and Stop needs the same mutex.
    std::lock_guard lock(mutex_);
    if (stopping_) return true;
  }
  return server_->listen_after_bind();
}

void ConfigServer::Stop() {
  std::lock_guard lock(mutex_);
  // Set under the lock so that a waiter in WaitOutDelay cannot miss it between testing the flag
  // and going to sleep. listenerClosed_ stays false while the server is not yet running, so a
  // later call can still close it.
  stopping_ = true;
  stopSignal_.notify_all();
  // httplib's stop() is only valid once per listening run.
  if (!listenerClosed_ && server_->is_running()) {
    listenerClosed_ = true;
    server_->stop();
  }
}

bool ConfigServer::WaitOutDelay() {
  std::unique_lock lock(mutex_);
  const auto delay = std::chrono::duration<double>(options_.delaySeconds);
  // wait_for returns the predicate's value, so the negation is true only when the full delay
  // passed without a stop. The mutex is released while waiting, which lets Stop and other delayed
  // requests in.
  return !stopSignal_.wait_for(lock, delay, [this] { return stopping_; });
}

void ConfigServer::ServeDocument(const httplib::Request& request, httplib::Response& response) {
  std::string document;
  // Read on every request so a test can change the document between two launches of the game.
  if (!ReadWholeFile(options_.documentFile, document)) {
    std::fprintf(stderr, "velvetine-config-server: cannot read the document '%s'\n",
                 options_.documentFile.c_str());
    response.status = 500;
    response.set_content("document unreadable\n", "text/plain");
    return;
  }
  switch (options_.mode) {
    case ServeMode::kOk:
      response.set_content(document, "application/json");
      return;
    case ServeMode::kHttpError:
      response.status = 503;
      response.set_content("Service Unavailable\n", "text/plain");
      return;
    case ServeMode::kDelay:
      // The document was read before the wait, so an edit made during the delay is not in this
      // answer.
      if (!WaitOutDelay()) {
        response.status = 503;
        response.set_content("stopping\n", "text/plain");
        return;
      }
      response.set_content(document, "application/json");
      return;
    case ServeMode::kTruncated: {
      // Announce the whole length, send half, then fail the provider: httplib closes the connection and
      // the client sees a body cut short of its Content-Length.
      auto body = std::make_shared<std::string>(std::move(document));
      // The provider runs after this handler has returned, so the lambda shares ownership of the
      // body. A document of 1001 bytes is announced as 1001 and cut after 500.
      const std::size_t half = body->size() / 2;
      std::fprintf(stderr, "velvetine-config-server: truncated: sending %zu of %zu bytes, then closing\n",
                   half, body->size());
      response.set_content_provider(body->size(), "application/json",
                                    [body, half](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset < half) sink.write(body->data() + offset, half - offset);
                                      return false;
                                    });
      return;
    }
    case ServeMode::kInvalidJson:
      response.set_content(InvalidJsonBody(), "application/json");
      return;
    case ServeMode::kHuge:
      response.set_content(MakeHugeDocument(document), "application/json");
      return;
    case ServeMode::kWrongTypes:
      response.set_content(WrongTypesDocument(), "application/json");
      return;
  }
}

void ConfigServer::ServePicture(const httplib::Request& request, httplib::Response& response) {
  // The route captures the name without its extension: a request for /pictures/shoe-1.png reads
  // shoe-1.png in the folder.
  const std::string path = options_.picturesDir + "/" + request.matches[1].str() + ".png";
  std::string picture;
  if (!ReadWholeFile(path, picture)) {
    response.status = 404;
    response.set_content("no such picture\n", "text/plain");
    return;
  }
  response.set_content(picture, "image/png");
}

void ConfigServer::ServeQuit(const httplib::Request& request, httplib::Response& response) {
  if (!IsLoopback(request.remote_addr)) {
    response.status = 403;
    response.set_content("only from this machine\n", "text/plain");
    return;
  }
  response.set_content("stopping\n", "text/plain");
  // Stop does not wait for the listening run to end, so a handler may call it; the reply goes out
  // after this function returns.
  Stop();
}
