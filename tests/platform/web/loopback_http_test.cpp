// Plain HTTP to this machine is for test servers only: the game's web client refuses a downloaded address
// such as http://127.0.0.1:PORT/admin/delete?all=1 and every plain redirect, and only the test option
// lets plain http through to loopback.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/web/curl_fetch.h"
#include "platform/web/curl_web.h"
#include "support/tls_fixture.h"

using namespace std::chrono_literals;

namespace {

// A local server counting the requests that reach it.
class CountingServer {
 public:
  explicit CountingServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
    server_->Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      ++hits_;
      if (!redirect_.empty()) {
        res.set_redirect(redirect_);
      } else {
        res.set_content("done", "text/plain");
      }
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(10ms);
  }
  ~CountingServer() {
    server_->stop();
    thread_.join();
  }
  void RedirectTo(std::string url) { redirect_ = std::move(url); }
  int Port() const { return port_; }
  int Hits() const { return hits_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  std::atomic<int> hits_{0};
  std::string redirect_;
};

WebResult Fetch(CurlWeb& web, const std::string& url) {
  auto pending = web.Get(url);
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!pending->IsDone() && std::chrono::steady_clock::now() < deadline) {
    web.Pump();
    std::this_thread::sleep_for(2ms);
  }
  return pending->IsDone() ? pending->Result() : WebResult{};
}

TEST(LoopbackHttp, TheGameRefusesPlainHttpToThisMachineAndPlainRedirects) {
  const std::string dir = testing::TempDir() + "velvetine_loopback_" + std::to_string(getpid());
  const TestCa ca = MakeTestCa(dir);
  CountingServer plain(std::make_unique<httplib::Server>());
  CountingServer secure(std::make_unique<httplib::SSLServer>(ca.certFile.c_str(), ca.keyFile.c_str()));
  ASSERT_GT(plain.Port(), 0);
  ASSERT_GT(secure.Port(), 0);
  const std::string admin = "http://127.0.0.1:" + std::to_string(plain.Port()) + "/admin/delete?all=1";

  WebOptions game;  // what the game runs with
  game.caFile = ca.caFile;
  EXPECT_FALSE(game.allowLoopbackHttp);
  for (const std::string& url : {admin, "http://localhost:" + std::to_string(plain.Port()) + "/x",
                                 "http://[::1]:" + std::to_string(plain.Port()) + "/x"})
    EXPECT_NE(CheckFetchAddress(url, game), "") << url;
  {
    CurlWeb web(game);
    const WebResult direct = Fetch(web, admin);
    EXPECT_FALSE(direct.ok);
    EXPECT_NE(direct.error.find("plain http is refused"), std::string::npos) << direct.error;

    // An https address that answers with a plain redirect to the local service.
    secure.RedirectTo(admin);
    const WebResult redirected = Fetch(web, "https://127.0.0.1:" + std::to_string(secure.Port()) + "/doc");
    EXPECT_FALSE(redirected.ok);
    EXPECT_EQ(secure.Hits(), 1);
  }
  EXPECT_EQ(plain.Hits(), 0) << "nothing reached the local service";

  // The test option: plain http to loopback for local test servers, still never through a redirect.
  WebOptions tests = game;
  tests.allowLoopbackHttp = true;
  CurlWeb web(tests);
  EXPECT_TRUE(Fetch(web, admin).ok);
  EXPECT_EQ(plain.Hits(), 1);
  EXPECT_FALSE(Fetch(web, "https://127.0.0.1:" + std::to_string(secure.Port()) + "/doc").ok);
  EXPECT_EQ(plain.Hits(), 1);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
