// The web client against real local servers on 127.0.0.1 (HTTPS with a throw-away CA, and plain HTTP),
// and the fake web of the other tests.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/web/curl_web.h"
#include "platform/web/fake_web.h"
#include "support/tls_fixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A small RGBA picture whose pixel (x, y) is (40x, 60y, 200, 255), encoded as PNG or JPEG in memory.
std::string EncodePicture(int width, int height, bool jpeg) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return {};
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by `pitch`, the surface's own row length in bytes, since a surface may pad
    // its rows beyond width * 4.
    auto* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      // The cast keeps the low byte, so the colours wrap in large pictures: x = 39 gives 1560,
      // stored as 24. The 5x3 pictures, whose pixels are compared, stop at 160 and 120.
      row[x * 4 + 0] = static_cast<uint8_t>(40 * x);
      row[x * 4 + 1] = static_cast<uint8_t>(60 * y);
      row[x * 4 + 2] = 200;
      row[x * 4 + 3] = 255;
    }
  }
  // A memory stream over a fixed buffer cannot grow, so the string is made 1 MiB large first and
  // cut to the real size afterwards.
  std::string buffer(1 << 20, '\0');
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  // The 0 after `rw` leaves the stream open, because its position is still needed to learn how
  // many bytes were written.
  const int rc = jpeg ? IMG_SaveJPG_RW(surface, rw, 0, 100) : IMG_SavePNG_RW(surface, rw, 0);
  // The stream position after a successful save is the encoded size. A failed save gives an empty
  // string, as a failed surface does.
  buffer.resize(rc == 0 ? static_cast<size_t>(SDL_RWtell(rw)) : 0);
  SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  return buffer;
}

// One local server on 127.0.0.1 with the routes the tests ask for; stopped and joined on destruction.
class LocalServer {
 public:
  // HTTPS with the given certificate, or plain HTTP when `certFile` is empty.
  LocalServer(const std::string& certFile, const std::string& keyFile) {
    // Both kinds of server are held through the base class, so the routes and the start-up below
    // are the same for HTTP and HTTPS.
    if (certFile.empty()) {
      server_ = std::make_unique<httplib::Server>();
    } else {
      server_ = std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str());
    }
    Route("/doc", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello from the test server", "text/plain");
    });
    Route("/fail", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    // 5000 bytes is over both limits in Options(), 1000 for documents and 3000 for pictures, so
    // the same route tests both kinds of request.
    Route("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(5000, 'b'), "text/plain");
    });
    Route("/bigchunked", [](const httplib::Request&, httplib::Response& res) {
      // No length announced: only the running byte count can stop it.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // `offset` is the number of bytes already sent, so the body ends after ten pieces of 500.
        // The third piece is the first to take the total past the 1000 byte document limit.
        if (offset >= 5000) {
          sink.done();
          return true;
        }
        const std::string piece(500, 'c');
        return sink.write(piece.data(), piece.size());
      });
    });
    Route("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock<std::mutex> lock(mutex_);
      // The wait gives up the mutex while it sleeps, so several /slow requests can wait together
      // and the destructor can still set the flag. Ten seconds is far beyond the one-second total
      // timeout in Options(), so the client gives up first.
      released_.wait_for(lock, 10s, [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    // Each hop redirects to the next lower number until 0 answers. /hop/3 therefore takes three
    // redirects and four requests: 3, 2, 1, 0.
    Route(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      const int n = std::stoi(req.matches[1]);
      if (n == 0) {
        res.set_content("arrived", "text/plain");
      } else {
        res.set_redirect("/hop/" + std::to_string(n - 1));
      }
    });
    Route("/pic.png", Bytes(EncodePicture(5, 3, false), "image/png"));
    Route("/pic.jpg", Bytes(EncodePicture(5, 3, true), "image/jpeg"));
    Route("/wide.png", Bytes(EncodePicture(40, 4, false), "image/png"));
    Route("/tall.png", Bytes(EncodePicture(4, 40, false), "image/png"));
    // Forty bytes keep the PNG signature (8) and the whole header chunk (25) but lose the picture
    // data, so the file is recognised as a PNG and fails only when decoded.
    Route("/cut.png", Bytes(EncodePicture(5, 3, false).substr(0, 40), "image/png"));
    // The declared type says PNG while the bytes do not, so the client has to judge by the content
    // to report it.
    Route("/garbage", Bytes("this is text, not a picture at all", "image/png"));

    // Binding before the thread starts means the port is already known when the constructor
    // returns. A failed bind leaves a value that Running() rejects.
    port_ = server_->bind_to_any_port("127.0.0.1");
    // listen_after_bind() blocks for as long as the server runs, hence the thread of its own.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits up to 5 s (500 times 10 ms) for the server to come up. Running out of time is not
    // reported here; tests must check Running() before using the server.
    for (int i = 0; i < 500 && !server_->is_running(); ++i) std::this_thread::sleep_for(10ms);
  }

  ~LocalServer() {
    {
      // The flag is set under the mutex so that a handler between testing it and falling asleep
      // cannot miss the notification. Handlers are released before the join, which would otherwise
      // wait for a /slow request to run out its ten seconds.
      std::lock_guard<std::mutex> lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    server_->stop();
    thread_.join();
  }

  bool Running() const { return port_ > 0 && server_->is_running(); }
  std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const {
    // The scheme follows the actual type of the server. `host` can name the same machine
    // differently, such as localhost, while the port stays the same.
    return std::string(dynamic_cast<httplib::SSLServer*>(server_.get()) ? "https" : "http") + "://" + host +
           ":" + std::to_string(port_) + path;
  }
  int Hits() const { return hits_; }

 private:
  void Route(const std::string& pattern, httplib::Server::Handler handler) {
    server_->Get(pattern, [this, handler](const httplib::Request& req, httplib::Response& res) {
      // Counted before the handler runs, so a /slow request shows in Hits() while it is still
      // waiting. Requests that match no route, and connections that fail in the TLS handshake, are
      // not counted.
      ++hits_;
      handler(req, res);
    });
  }
  static httplib::Server::Handler Bytes(std::string bytes, std::string type) {
    // The bytes and type are captured by copy because the handler outlives this call and answers
    // repeated requests.
    return [bytes, type](const httplib::Request&, httplib::Response& res) {
      res.set_content(bytes, type.c_str());
    };
  }

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = -1;
  // Raised on the server's threads and read by the test's thread, hence atomic.
  std::atomic<int> hits_{0};
  std::mutex mutex_;
  std::condition_variable released_;
  // Guarded by `mutex_`; once true it stays true, so a /slow request arriving later answers
  // without waiting.
  bool release_ = false;
};

// Pumps like the frame loop does until `pending` resolves (or 20 s pass).
template <class T>
bool PumpUntilDone(Web& web, const PendingPtr<T>& pending) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!pending->IsDone() && std::chrono::steady_clock::now() < deadline) {
    // Results are handed over by Pump(), so waiting without it would just run into the deadline.
    web.Pump();
    std::this_thread::sleep_for(2ms);
  }
  // False means the time ran out. Callers assert on this before they read Result().
  return pending->IsDone();
}

// Holds what the CurlWeb tests share: two certificate authorities made once for the suite in a
// temporary folder, and the client options. Options() trusts `ca_` alone, so a server using a
// certificate from `otherCa_` must be refused. Each test starts its own server and client, which
// keeps hit counts and in-flight counts separate.
class CurlWebTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    root_ =
        new std::string((fs::temp_directory_path() / ("velvetine-web-" + std::to_string(getpid()))).string());
    ca_ = new TestCa(MakeTestCa(*root_ + "/ca"));
    otherCa_ = new TestCa(MakeTestCa(*root_ + "/other-ca"));
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    // The overload with an error code does not throw on file system errors, so a folder that
    // cannot be removed does not stop the rest of the clean-up. It needs `root_`, which is
    // therefore deleted last.
    fs::remove_all(*root_, ec);
    delete ca_;
    delete otherCa_;
    delete root_;
  }

  // Short limits so that every failure shows quickly.
  static WebOptions Options() {
    WebOptions options;
    // Reads `ca_`, so Options() may be called only between the suite's set-up and tear-down.
    options.caFile = ca_->caFile;
    options.connectTimeoutSeconds = 3;
    options.totalTimeoutSeconds = 1;
    options.maxBodyBytes = 1000;
    options.maxPictureBytes = 3000;
    options.maxPicturePixels = 32;
    options.allowLoopbackHttp = true;  // the plain local server of these tests
    return options;
  }

  static inline std::string* root_ = nullptr;
  static inline TestCa* ca_ = nullptr;
  static inline TestCa* otherCa_ = nullptr;
};

TEST_F(CurlWebTest, DocumentsStatusesLimitsAndRedirects) {
  LocalServer server(ca_->certFile, ca_->keyFile);
  ASSERT_TRUE(server.Running());
  struct Case {
    const char* path;
    bool ok;
    long status;
    const char* text;   // the body when ok
    const char* error;  // a piece of the error text when not
  };
  // A failure keeps the status of the last response received: 200 for a body that grew too large,
  // 302 for the redirect beyond the allowed three, and 0 when no response came in time.
  const Case cases[] = {
      {"/doc", true, 200, "hello from the test server", ""},
      {"/fail", false, 500, "", "HTTP 500"},
      {"/nothing-here", false, 404, "", "HTTP 404"},
      {"/big", false, 200, "", "larger than 1000 bytes"},
      {"/bigchunked", false, 200, "", "larger than 1000 bytes"},
      {"/hop/3", true, 200, "arrived", ""},
      {"/hop/4", false, 302, "", "redirect"},
      {"/slow", false, 0, "", "timed out"},
  };
  CurlWeb web(Options());
  std::vector<PendingPtr<WebResult>> pendings;
  for (const Case& c : cases) pendings.push_back(web.Get(server.Url(c.path)));
  // Requests still waiting for their turn count as in flight, and nothing leaves the count before
  // the first Pump().
  EXPECT_EQ(web.InFlight(), static_cast<int>(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.path);
    // Pumping for one request may also resolve later ones; for those this returns at once.
    ASSERT_TRUE(PumpUntilDone(web, pendings[i]));
    const WebResult& r = pendings[i]->Result();
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.status, c.status);
    if (c.ok) {
      EXPECT_EQ(r.text, c.text);
      EXPECT_EQ(r.error, "");
    } else {
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
  }
  EXPECT_EQ(web.InFlight(), 0);
}

TEST_F(CurlWebTest, CertificatesThatDoNotProveTheServerAreRefused) {
  struct Case {
    const char* name;
    std::string cert, key;
  };
  // Each case breaks one thing only: the first has an unknown signer, the second a trusted signer
  // but the wrong host name. A client that skipped either check would pass the other case.
  const Case cases[] = {
      {"signed by an unknown authority", otherCa_->certFile, otherCa_->keyFile},
      {"issued for another host", ca_->wrongHostCertFile, ca_->wrongHostKeyFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LocalServer server(c.cert, c.key);
    ASSERT_TRUE(server.Running());
    CurlWeb web(Options());
    auto pending = web.Get(server.Url("/doc"));
    ASSERT_TRUE(PumpUntilDone(web, pending));
    EXPECT_FALSE(pending->Result().ok);
    EXPECT_EQ(pending->Result().status, 0);
    EXPECT_EQ(pending->Result().text, "");
    EXPECT_NE(pending->Result().error.find("certificate"), std::string::npos) << pending->Result().error;
    // The refusal has to come during the handshake, before the request and its address are sent.
    EXPECT_EQ(server.Hits(), 0);
  }
}

TEST_F(CurlWebTest, PlainHttpOnlyReachesThisMachineAndOtherAddressesAreRefusedWithoutARequest) {
  LocalServer plain("", "");
  ASSERT_TRUE(plain.Running());
  {
    CurlWeb web(Options());
    for (const char* host : {"127.0.0.1", "localhost"}) {
      auto pending = web.Get(plain.Url("/doc", host));
      ASSERT_TRUE(PumpUntilDone(web, pending));
      EXPECT_TRUE(pending->Result().ok) << host << ": " << pending->Result().error;
    }
    EXPECT_EQ(plain.Hits(), 2);
  }

  // Differs from the options above in this one flag, so the plain /doc address that has just
  // worked must now be refused.
  WebOptions strict = Options();
  strict.allowLoopbackHttp = false;
  CurlWeb web(strict);
  const std::string refused[] = {
      plain.Url("/doc"),
      "http://example.com/appLumora/android",
      "http://10.0.0.1/",
      "ftp://127.0.0.1/file",
      "file:///etc/passwd",
      "https://exa mple.com/",
      "https:///no-host",
      "not an address",
      // The unconfigured default host and other reserved .example names are never looked up.
      "https://config.velvetine.example/appLumora/android",
      "https://EXAMPLE/",
  };
  for (const std::string& url : refused) {
    auto pending = web.Get(url);
    auto picture = web.GetPicture(url);
    EXPECT_FALSE(pending->IsDone()) << "even a refusal arrives through Pump";
    // A single Pump() must be enough, which shows that the refusal was decided without any
    // transfer or name lookup.
    web.Pump();
    ASSERT_TRUE(pending->IsDone() && picture->IsDone())
        << url << ": refused at once, no transfer to wait for";
    EXPECT_FALSE(pending->Result().ok);
    EXPECT_EQ(pending->Result().status, 0);
    EXPECT_FALSE(pending->Result().error.empty());
    EXPECT_FALSE(picture->Result().ok);
    EXPECT_FALSE(picture->Result().error.empty());
  }
  // The two hits are those of the first half of the test.
  EXPECT_EQ(plain.Hits(), 2) << "no request reached the server";
}

TEST_F(CurlWebTest, NothingIsResolvedBeforePump) {
  LocalServer server(ca_->certFile, ca_->keyFile);
  ASSERT_TRUE(server.Running());
  CurlWeb web(Options());
  auto pending = web.Get(server.Url("/doc"));
  auto picture = web.GetPicture(server.Url("/pic.png"));
  while (server.Hits() < 2) std::this_thread::sleep_for(1ms);
  // A hit is counted before its answer is sent, so the workers still need time to receive the
  // answer and decode the picture.
  std::this_thread::sleep_for(300ms);  // the workers are long done by now
  EXPECT_FALSE(pending->IsDone());
  EXPECT_FALSE(picture->IsDone());
  // Finished requests stay in flight until Pump() delivers them.
  EXPECT_EQ(web.InFlight(), 2);
  web.Pump();
  EXPECT_TRUE(pending->IsDone());
  EXPECT_TRUE(picture->IsDone());
  EXPECT_EQ(web.InFlight(), 0);
}

// A document asked for ahead is the one the next Get of its address gets, arrived or not, without asking
// the server again; other addresses, and later Gets of the same one, ask as usual.
TEST_F(CurlWebTest, ADocumentAskedForAheadIsTakenByTheNextGetOfItsAddress) {
  LocalServer server(ca_->certFile, ca_->keyFile);
  ASSERT_TRUE(server.Running());
  CurlWeb web(Options());
  web.GetAhead(server.Url("/doc"));
  web.GetAhead(server.Url("/doc"));  // asked ahead once only
  // The frames before the game asks hand the answer back.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  // GetAhead() gives nothing to wait on, so the in-flight count tells when the answer has come
  // back.
  while (web.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
    web.Pump();
    std::this_thread::sleep_for(2ms);
  }
  EXPECT_EQ(server.Hits(), 1);

  auto first = web.Get(server.Url("/doc"));
  // An ordinary Get is never done before a Pump(), so being done here shows that the stored answer
  // was used.
  EXPECT_TRUE(first->IsDone()) << "the answer asked for ahead was not the one taken";
  EXPECT_EQ(first->Result().text, "hello from the test server");
  auto other = web.Get(server.Url("/hop/3"));
  // The first Get used up the stored answer, so this one has to go to the server again.
  auto second = web.Get(server.Url("/doc"));
  EXPECT_FALSE(second->IsDone());
  ASSERT_TRUE(PumpUntilDone(web, second));
  ASSERT_TRUE(PumpUntilDone(web, other));
  EXPECT_EQ(second->Result().text, "hello from the test server");
  EXPECT_EQ(server.Hits(), 1 + 4 + 1) << "the later Get did not ask again (/hop/3 is four requests)";
  EXPECT_EQ(web.InFlight(), 0);
}

TEST_F(CurlWebTest, PicturesAreDecodedToRgbaAndBadOnesGiveReasons) {
  LocalServer server(ca_->certFile, ca_->keyFile);
  ASSERT_TRUE(server.Running());
  struct Case {
    const char* path;
    bool ok;
    const char* error;
  };
  // /wide.png and /tall.png each exceed 32 on one side only, so a check of the width alone would
  // let the tall one through.
  const Case cases[] = {
      {"/pic.png", true, ""},
      {"/pic.jpg", true, ""},
      {"/garbage", false, "not a PNG or JPEG"},
      {"/cut.png", false, "cannot decode"},
      {"/wide.png", false, "40x4 pixels, more than the 32"},
      {"/tall.png", false, "4x40 pixels, more than the 32"},
      {"/big", false, "picture download failed: the response is larger than 3000 bytes"},
      {"/fail", false, "picture download failed: HTTP 500"},
  };
  CurlWeb web(Options());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto pending = web.GetPicture(server.Url(c.path));
    ASSERT_TRUE(PumpUntilDone(web, pending));
    const PictureResult& r = pending->Result();
    EXPECT_EQ(r.ok, c.ok) << r.error;
    if (!c.ok) {
      EXPECT_EQ(r.picture, nullptr);
      EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
      continue;
    }
    ASSERT_NE(r.picture, nullptr);
    ASSERT_EQ(r.picture->width, 5);
    ASSERT_EQ(r.picture->height, 3);
    // Sixty bytes: the rows are packed without padding, which the index below relies on.
    ASSERT_EQ(r.picture->rgba.size(), 5u * 3 * 4);
    // PNG is exact; JPEG is lossy, so there only the average error has to be small.
    const bool exact = std::string(c.path).ends_with(".png");
    double totalError = 0;
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 5; ++x) {
        // For x = 2, y = 1 the pixel starts at byte (1 * 5 + 2) * 4 = 28 and should read 80, 60,
        // 200, 255.
        const uint8_t* p = &r.picture->rgba[(y * 5 + x) * 4];
        const int expected[4] = {40 * x, 60 * y, 200, 255};
        for (int ch = 0; ch < 4; ++ch) {
          if (exact) {
            EXPECT_EQ(p[ch], expected[ch]) << x << "," << y << " channel " << ch;
          }
          totalError += std::abs(p[ch] - expected[ch]);
        }
      }
    }
    // The mean over the 60 channel values, so the summed error must stay below 600. For the PNG it
    // is 0 when the exact checks hold.
    EXPECT_LT(totalError / (5 * 3 * 4), 10.0);
  }
}

TEST_F(CurlWebTest, DestroyingWithTransfersInFlightAbandonsThemCleanly) {
  LocalServer server(ca_->certFile, ca_->keyFile);
  ASSERT_TRUE(server.Running());
  WebOptions options = Options();
  options.totalTimeoutSeconds = 30;  // only the cancel flag can end these transfers early
  std::vector<PendingPtr<WebResult>> pendings;
  {
    // The inner scope destroys the client while the server is still running and its /slow handlers
    // are still waiting.
    CurlWeb web(options);
    for (int i = 0; i < 5; ++i) pendings.push_back(web.Get(server.Url("/slow")));
    while (server.Hits() < 2) std::this_thread::sleep_for(1ms);
  }
  // The pendings outlive the client and stay unresolved, so whoever holds one must not count on an
  // answer once the client is gone.
  for (const auto& pending : pendings) EXPECT_FALSE(pending->IsDone());
  // Two of the five requests had started; the other three were still queued when the client went
  // away.
  EXPECT_EQ(server.Hits(), 2) << "queued requests were dropped, not started";
}

TEST(FakeWebTest, CannedResultsArriveOnTheNextPumpAndEveryAddressIsRecorded) {
  FakeWeb web;
  web.SetResponse("https://config.example/appLumora/android", FakeWeb::Document("{\"data\":[]}"));
  WebResult serverError;
  serverError.status = 500;
  serverError.error = "HTTP 500";
  web.SetResponse("https://config.example/broken", serverError);
  PictureResult picture;
  picture.ok = true;
  picture.picture = std::make_shared<Picture>(Picture{1, 1, {1, 2, 3, 4}});
  web.SetPicture("https://img.example/a.png", picture);

  auto config = web.Get("https://config.example/appLumora/android");
  auto broken = web.Get("https://config.example/broken");
  // No answer was set for this address, so the fake reports a network error, as it would for a
  // host that cannot be reached.
  auto unknown = web.Get("https://nowhere.example/");
  auto image = web.GetPicture("https://img.example/a.png");
  auto noImage = web.GetPicture("https://img.example/missing.png");
  // Documents and pictures share one count, and addresses without a canned answer are included.
  EXPECT_EQ(web.InFlight(), 5);
  EXPECT_FALSE(config->IsDone() || broken->IsDone() || unknown->IsDone() || image->IsDone() ||
               noImage->IsDone());
  web.Pump();
  EXPECT_EQ(web.InFlight(), 0);
  ASSERT_TRUE(config->IsDone() && broken->IsDone() && unknown->IsDone() && image->IsDone() &&
              noImage->IsDone());
  EXPECT_TRUE(config->Result().ok);
  EXPECT_EQ(config->Result().text, "{\"data\":[]}");
  EXPECT_EQ(broken->Result().status, 500);
  EXPECT_FALSE(broken->Result().ok);
  EXPECT_FALSE(unknown->Result().ok);
  EXPECT_NE(unknown->Result().error.find("network error"), std::string::npos);
  EXPECT_TRUE(image->Result().ok);
  EXPECT_EQ(image->Result().picture->rgba, (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_FALSE(noImage->Result().ok);
  // One list holds documents and pictures in the order they were asked for, including the two
  // addresses that had no canned answer.
  EXPECT_EQ(web.Requested(),
            (std::vector<std::string>{"https://config.example/appLumora/android",
                                      "https://config.example/broken", "https://nowhere.example/",
                                      "https://img.example/a.png", "https://img.example/missing.png"}));
}

}  // namespace
