// The local configuration server, driven as the game's tests use it: a child process on 127.0.0.1 with a
// throw-away CA, checked with a verifying HTTPS client.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/config_server_process.h"
#include "support/tls_fixture.h"

namespace {

constexpr const char* kDocumentPath = "/appLumora/android";
// The adjacent literals join into one line without breaks. Tests compare whole response bodies
// with this text, so each byte of it counts.
constexpr const char* kSmallDocument =
    R"({"status":true,"data":[{"keyword":"VideoAds_Coin","value":"750"},)"
    R"({"keyword":"KPlayhp","value":"https://velvetine.example/more-games"}],)"
    R"("ads":[{"keyword":"And_AdsPriority","value":"google","value2":"","value3":""}],"more":[]})";

// A failed ASSERT leaves only this helper: the test is marked failed, but its caller carries on
// with the next statement.
void WriteFile(const std::string& path, const std::string& contents) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << contents;
  ASSERT_TRUE(file.good()) << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Shares one folder and one certificate authority across the suite, while each test gets its own
// document file. The servers themselves are started inside the tests, because their mode and
// arguments differ.
class ConfigServerTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process ID keeps two runs at the same time out of each other's folder.
    dir_ = new std::string(testing::TempDir() + "velvetine_test_tools_" + std::to_string(getpid()));
    ca_ = new TestCa(MakeTestCa(*dir_ + "/tls"));
  }
  static void TearDownTestSuite() {
    // The error code overload keeps a failed removal from throwing; what remains is simply left in
    // the temporary folder.
    std::error_code ignored;
    std::filesystem::remove_all(*dir_, ignored);
    delete ca_;
    delete dir_;
  }

  void SetUp() override {
    // Named after the running test, so a test that rewrites its document cannot affect another.
    document_ = *dir_ + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    WriteFile(document_, kSmallDocument);
  }

  // A client that trusts only the test CA and checks the host name, as the game's client does.
  static std::unique_ptr<httplib::SSLClient> Client(int port, int readTimeoutSeconds = 5) {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port);
    client->set_ca_cert_path(ca_->caFile.c_str());
    client->enable_server_certificate_verification(true);
    client->set_connection_timeout(5);
    client->set_read_timeout(readTimeoutSeconds);
    return client;
  }

  static std::string* dir_;
  static TestCa* ca_;
  std::string document_;
};

std::string* ConfigServerTest::dir_ = nullptr;
TestCa* ConfigServerTest::ca_ = nullptr;

TEST_F(ConfigServerTest, ServesTheDocumentFileAndReadsItAgainForEveryRequest) {
  ConfigServerProcess server(*ca_, document_);
  ASSERT_TRUE(server.Running()) << server.Error();
  EXPECT_EQ(server.Url(), "https://127.0.0.1:" + std::to_string(server.Port()) + kDocumentPath);

  auto client = Client(server.Port());
  httplib::Result first = client->Get(kDocumentPath);
  ASSERT_TRUE(first) << httplib::to_string(first.error());
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(first->get_header_value("Content-Type"), "application/json");
  EXPECT_EQ(first->body, kSmallDocument);

  const std::string changed = R"({"status":true,"data":[],"ads":[],"more":[]})";
  // The file changes while the server keeps running and the same client is used, so a copy cached
  // at start-up would show up as the old body.
  WriteFile(document_, changed);
  httplib::Result second = client->Get(kDocumentPath);
  ASSERT_TRUE(second) << httplib::to_string(second.error());
  EXPECT_EQ(second->body, changed);

  // Same server and certificate with another last path segment: the path is matched in full, not
  // by its prefix.
  httplib::Result elsewhere = client->Get("/appLumora/ios");
  ASSERT_TRUE(elsewhere);
  EXPECT_EQ(elsewhere->status, 404);

  EXPECT_EQ(server.Stop(), 0) << "SIGTERM should end the server cleanly";
}

// The expected bytes are read straight from the source tree, so reformatting or re-encoding the
// JSON on the way out would fail the comparison.
TEST_F(ConfigServerTest, ServesTheShippedDocumentByteForByte) {
  const std::string shipped = std::string(VELVETINE_SOURCE_DIR) + "/content/remote_config.json";
  ConfigServerProcess server(*ca_, shipped);
  ASSERT_TRUE(server.Running()) << server.Error();
  httplib::Result result = Client(server.Port())->Get(kDocumentPath);
  ASSERT_TRUE(result) << httplib::to_string(result.error());
  EXPECT_EQ(result->body, ReadFile(shipped));
}

// Each failure mode answers with the fault it stands for; `check` looks at the body of a 200 answer.
struct FaultCase {
  const char* mode;
  int status;
  void (*check)(const std::string& body);
};

void NotJson(const std::string& body) {
  EXPECT_FALSE(body.empty());
  // With exceptions turned off by the third argument, a syntax error yields a discarded value,
  // which is what the test looks for.
  EXPECT_TRUE(nlohmann::json::parse(body, nullptr, false).is_discarded()) << body;
}

void HugeButValid(const std::string& body) {
  // The limit is 1,048,576 bytes; the body must exceed it and still parse, so its size is the only
  // fault.
  EXPECT_GT(body.size(), 1024u * 1024u);
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  ASSERT_TRUE(doc.is_object());
  ASSERT_TRUE(doc["data"].is_array());
  // The real entries come first, so a reader that accepted it would apply them.
  EXPECT_EQ(doc["data"][0]["keyword"], "VideoAds_Coin");
  EXPECT_EQ(doc["data"][0]["value"], "750");
}

// The JSON is well formed but its shapes are off: `data` is an object where the normal document
// has an array, and numbers stand where strings belong.
void WrongTypes(const std::string& body) {
  const nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
  ASSERT_TRUE(doc.is_object());
  EXPECT_TRUE(doc["data"].is_object());
  EXPECT_TRUE(doc["data"]["keyword"].is_number());
  EXPECT_TRUE(doc["ads"][0]["value"].is_number());
  EXPECT_TRUE(doc["more"][0]["imageurl"].is_number());
}

// Lets the table hold a callable function in each row, so the loop needs no null test.
void NoBodyCheck(const std::string&) {}

TEST_F(ConfigServerTest, FaultModesAnswerWithTheirFault) {
  const FaultCase cases[] = {
      {"http-error", 503, NoBodyCheck},
      {"invalid-json", 200, NotJson},
      {"huge", 200, HugeButValid},
      {"wrong-types", 200, WrongTypes},
  };
  // Each mode gets a server of its own, which is destroyed at the end of the pass. The trace adds
  // the mode's name to failure messages.
  for (const FaultCase& fault : cases) {
    SCOPED_TRACE(fault.mode);
    ConfigServerProcess server(*ca_, document_, fault.mode);
    ASSERT_TRUE(server.Running()) << server.Error();
    httplib::Result result = Client(server.Port())->Get(kDocumentPath);
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, fault.status);
    fault.check(result->body);
  }
}

TEST_F(ConfigServerTest, TruncatedModeCutsTheTransferShortOfItsLength) {
  ConfigServerProcess server(*ca_, document_, "truncated");
  ASSERT_TRUE(server.Running()) << server.Error();

  std::string received;
  // The body is collected through a callback so that the part that arrived can still be examined
  // after the transfer fails.
  httplib::Result result = Client(server.Port())->Get(kDocumentPath, [&](const char* data, size_t length) {
    received.append(data, length);
    return true;
  });
  EXPECT_FALSE(result) << "a body shorter than its Content-Length must fail the transfer";
  EXPECT_EQ(result.error(), httplib::Error::Read);
  // The cut falls at half the document, rounded down: a length of 201 would give 100 bytes.
  EXPECT_EQ(received, std::string(kSmallDocument).substr(0, std::string(kSmallDocument).size() / 2));
  // The server survives the cut connection.
  EXPECT_EQ(server.Stop(), 0);
}

// The 2 s delay lies between the two read timeouts. The first client gives up after 1 s with a
// read error, and the second waits up to 10 s and gets the normal document, which also shows that
// the server outlives an abandoned request.
TEST_F(ConfigServerTest, DelayModeAnswersOnlyAfterTheDelay) {
  ConfigServerProcess server(*ca_, document_, "delay", {"--delay", "2"});
  ASSERT_TRUE(server.Running()) << server.Error();

  httplib::Result impatient = Client(server.Port(), /*readTimeoutSeconds=*/1)->Get(kDocumentPath);
  EXPECT_FALSE(impatient);
  EXPECT_EQ(impatient.error(), httplib::Error::Read);

  httplib::Result patient = Client(server.Port(), /*readTimeoutSeconds=*/10)->Get(kDocumentPath);
  ASSERT_TRUE(patient) << httplib::to_string(patient.error());
  EXPECT_EQ(patient->body, kSmallDocument);
}

TEST_F(ConfigServerTest, StopCutsAPendingDelayShort) {
  // Default delay of 15 s; Stop() reports a failure if the server takes more than 5 s to go.
  ConfigServerProcess server(*ca_, document_, "delay");
  ASSERT_TRUE(server.Running()) << server.Error();
  // The 30 s read timeout outlasts the 15 s delay, so the client does not end the request early by
  // itself. The port is copied into the thread, and the answer is ignored because only the stop is
  // under test.
  std::thread waiting([port = server.Port()] { Client(port, 30)->Get(kDocumentPath); });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // let the request reach the handler
  // Stop comes before the join: the other way round, the join would sit through the whole delay
  // and nothing would be cut short.
  EXPECT_EQ(server.Stop(), 0);
  waiting.join();
}

// Covers both halves of verification: first a trusted signer with the wrong name, then the right
// name from an untrusted signer. Each must end in the verification error, since a connection error
// would prove nothing about certificates.
TEST_F(ConfigServerTest, ClientsRefuseCertificatesThatDoNotProveTheHost) {
  // The wrong-host certificate is signed by the trusted CA but names only wrong.example.
  ConfigServerProcess wrongHost(
      {"--cert", ca_->wrongHostCertFile, "--key", ca_->wrongHostKeyFile, "--document", document_});
  ASSERT_TRUE(wrongHost.Running()) << wrongHost.Error();
  httplib::Result result = Client(wrongHost.Port())->Get(kDocumentPath);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error(), httplib::Error::SSLServerVerification);

  // The right certificate, but a client that trusts another CA only.
  const TestCa otherCa = MakeTestCa(*dir_ + "/other-ca");
  ConfigServerProcess server(*ca_, document_);
  ASSERT_TRUE(server.Running()) << server.Error();
  // Built by hand because Client() always trusts the suite's own authority.
  httplib::SSLClient untrusting("127.0.0.1", server.Port());
  untrusting.set_ca_cert_path(otherCa.caFile.c_str());
  untrusting.enable_server_certificate_verification(true);
  httplib::Result refused = untrusting.Get(kDocumentPath);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.error(), httplib::Error::SSLServerVerification);
}

TEST_F(ConfigServerTest, ServesPicturesByPlainNameOnly) {
  const std::string pictures = *dir_ + "/pictures";
  std::filesystem::create_directories(pictures);
  // The explicit length counts the 8 leading bytes and the 21 characters of text after them,
  // leaving out the terminating zero.
  const std::string png("\x89PNG\r\n\x1a\n-not-really-a-picture", 29);
  WriteFile(pictures + "/promo_1.png", png);
  // This file really exists one level above the served folder, so a 404 for the paths that climb
  // to it means refusal and not mere absence.
  WriteFile(*dir_ + "/secret.png", "outside the pictures folder");

  ConfigServerProcess server(*ca_, document_, "http-error", {"--pictures", pictures});
  ASSERT_TRUE(server.Running()) << server.Error();
  auto client = Client(server.Port());

  httplib::Result picture = client->Get("/pictures/promo_1.png");
  ASSERT_TRUE(picture) << httplib::to_string(picture.error());
  EXPECT_EQ(picture->status, 200) << "the document's mode does not touch pictures";
  EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(picture->body, png);

  // One name that does not exist, then the step to the parent folder written plainly and
  // percent-encoded, where %2e stands for a dot.
  for (const char* path :
       {"/pictures/missing.png", "/pictures/../secret.png", "/pictures/%2e%2e/secret.png"}) {
    SCOPED_TRACE(path);
    httplib::Result refused = client->Get(path);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 404);
  }
}

TEST_F(ConfigServerTest, QuitFromLoopbackStopsTheServer) {
  ConfigServerProcess server(*ca_, document_);
  ASSERT_TRUE(server.Running()) << server.Error();
  httplib::Result quit = Client(server.Port())->Get("/quit");
  ASSERT_TRUE(quit) << httplib::to_string(quit.error());
  EXPECT_EQ(quit->status, 200);

  bool refused = false;
  // The answer to /quit can arrive before the server has gone, so the test polls. With 100
  // attempts and a 50 ms pause before each, it allows at least 5 s, and stops at the first request
  // that fails.
  for (int attempt = 0; attempt < 100 && !refused; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    refused = !Client(server.Port(), 1)->Get(kDocumentPath);
  }
  EXPECT_TRUE(refused) << "the server still answers after /quit";
}

TEST_F(ConfigServerTest, PlainHttpServesWithoutCertificates) {
  ConfigServerProcess server({"--plain-http", "--document", document_});
  ASSERT_TRUE(server.Running()) << server.Error();
  // Searching backwards from position 0 can match only at the start, so this is a prefix test that
  // leaves the port free.
  EXPECT_EQ(server.Url().rfind("http://127.0.0.1:", 0), 0u) << server.Url();
  httplib::Client client("127.0.0.1", server.Port());
  httplib::Result result = client.Get(kDocumentPath);
  ASSERT_TRUE(result) << httplib::to_string(result.error());
  EXPECT_EQ(result->body, kSmallDocument);
}

// ConfigServerProcess reports a failed start as a test failure of its own. The macro expects
// exactly one non-fatal failure containing the given text, so the checks inside the block must
// pass: a second failure would break the match.
TEST_F(ConfigServerTest, FailedStartsAreReportedWithTheReason) {
  // An unreadable key: the server says why and exits instead of listening.
  EXPECT_NONFATAL_FAILURE(
      {
        ConfigServerProcess server({"--cert", "/nonexistent/cert.pem", "--key", "/nonexistent/key.pem",
                                    "--document", "/nonexistent/doc.json"});
        EXPECT_FALSE(server.Running());
        EXPECT_EQ(server.Port(), 0);
      },
      "exited before it was listening");
  // The same report from a different cause, a mode name the server does not know; --plain-http
  // rules out missing certificates as the reason.
  EXPECT_NONFATAL_FAILURE(
      {
        ConfigServerProcess server({"--mode", "sideways", "--plain-http"});
      },
      "exited before it was listening");
}

}  // namespace
