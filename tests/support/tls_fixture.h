// Throw-away certificate authority for tests that talk HTTPS to a local server on 127.0.0.1.
#pragma once

#include <string>

// PEM files of a test CA and two server certificates it signed, all in one folder.
struct TestCa {
  std::string dir;                // the folder holding every file below
  std::string caFile;             // CA certificate (CA:true, keyCertSign), the trust anchor for clients
  std::string certFile;           // server certificate for IP:127.0.0.1 and DNS:localhost
  std::string keyFile;            // private key of certFile
  std::string wrongHostCertFile;  // server certificate for DNS:wrong.example only, signed by the same CA
  std::string wrongHostKeyFile;   // private key of wrongHostCertFile
};

// Creates `dir` if missing and writes a fresh CA and both server certificates (EC P-256, SHA-256) into it.
// Throws std::runtime_error naming the failed step when OpenSSL or the file system refuses.
TestCa MakeTestCa(const std::string& dir);
