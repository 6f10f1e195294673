#pragma once
// Who the running application is. The engine names no application of its own: the executable
// says at start-up, before any data is read, what its folders and environment variables are
// called. Until then the data folder is looked for only next to the executable.

#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct AppIdentity {
  // The application's folder under the user's data home and under an installed share folder.
  std::string name;
  // The read-only data folder: <exe>/../<dataDirName>, <exe>/<dataDirName>,
  // <exe>/../share/<name>/<dataDirName>.
  std::string dataDirName = "data";
  // An environment variable naming a data folder that overrides the search; none when empty.
  std::string dataDirVariable;
  // An environment variable naming a folder searched first for fonts; none when empty.
  std::string fontDirVariable;
  // Data folders tried after those above (the installed one, the source tree's).
  std::vector<std::filesystem::path> moreDataDirs;
};

// Also looks for the data folder again, as the identity may change where it is. Call it before
// other threads start.
void setAppIdentity(AppIdentity identity);
const AppIdentity& appIdentity();

}  // namespace eng
