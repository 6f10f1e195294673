/*
 * Turns the command line into options in one pass over the arguments, and holds the usage text.
 * Parsing stops at the first bad argument and returns with error set, the options read so far
 * still in place.
 */
#include "app/backend/BackendOptions.h"

#include <charconv>

namespace backend {

const char* backendUsageText() {
  return "Usage: fivetowers-backend [options]\n"
         "  --port N         port to listen on (default 8470; 0 picks a free one)\n"
         "  --data DIR       the reply data folder (default: data/backend of the game)\n"
         "  --bind ADDRESS   address to listen on (default 127.0.0.1)\n"
         "  --log FILE       append every recorded event to FILE as a JSON line\n"
         "  --help           this text\n"
         "It prints \"fivetowers-backend listening on http://ADDRESS:PORT\" once it serves.\n";
}

ParsedBackendOptions parseBackendOptions(const std::vector<std::string>& args) {
  ParsedBackendOptions r;
  BackendOptions& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      // Parsing goes on after a help request, so a bad option later in the line is still reported.
      o.help = true;
      continue;
    }
    if (a != "--port" && a != "--data" && a != "--bind" && a != "--log") {
      r.error = "unknown option \"" + a + "\"";
      return r;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      r.error = a + " needs a value";
      return r;
    }
    const std::string& v = args[++i];
    if (a == "--port") {
      int port = -1;
      const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), port);
      // The whole value must be the number: "80x" parses as 80 but leaves ptr at the x, and 70000
      // parses but is out of range.
      if (ec != std::errc{} || ptr != v.data() + v.size() || port < 0 || port > 65535) {
        r.error = "--port needs a number from 0 to 65535, not \"" + v + "\"";
        return r;
      }
      o.port = port;
    } else if (a == "--data") {
      o.dataDir = v;
    } else if (a == "--bind") {
      o.bind = v;
    } else {
      o.eventLog = v;
    }
  }
  return r;
}

}  // namespace backend
