#pragma once
// Read-only game data (language tables, settings, tuning, content, art and sound definitions)
// under the data folder. Found next to the executable (bin/../data), in the installed share
// folder or in the folders the application adds (see engine/core/AppIdentity.h); never
// relative to the working directory. The application's environment variable overrides the
// search.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace eng::resources {

// The data folder in use; empty when none was found.
const std::filesystem::path& root();
// Looks for the data folder as above; empty when there is none.
std::filesystem::path search();
// Points the loader at another data folder (tests, tools).
void setRoot(std::filesystem::path dir);

// `name` is relative to the data folder, with or without an extension: "lang/Table" finds
// "lang/Table.json" or "lang/Table.txt". Names that climb out of the data
// folder ("..", absolute paths) are refused. A missing file logs a warning and gives nullopt.
std::optional<std::string> loadText(std::string_view name);
// Parses JSON (comments allowed); a parse error logs the file and position and gives nullopt,
// or, with `parseError`, puts the parser's message (with the line) there instead.
std::optional<Json> loadJson(std::string_view name, std::string* parseError = nullptr);
// The full path of an existing file, or nullopt.
std::optional<std::filesystem::path> find(std::string_view name);

}  // namespace eng::resources
