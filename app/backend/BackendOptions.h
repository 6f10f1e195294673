#pragma once
// Command line of fivetowers-backend.

#include <filesystem>
#include <string>
#include <vector>

namespace backend {

struct BackendOptions {
  std::string bind = "127.0.0.1";  // loopback unless asked otherwise
  int port = 8470;                 // 0: any free port
  std::filesystem::path dataDir;   // holds replies.json, the privacy text and files/
  std::filesystem::path eventLog;  // JSON lines of the recorded events; empty: stdout only
  bool help = false;
};

struct ParsedBackendOptions {
  BackendOptions options;
  std::string error;  // non-empty: bad command line
};

ParsedBackendOptions parseBackendOptions(const std::vector<std::string>& args);
const char* backendUsageText();

}  // namespace backend
