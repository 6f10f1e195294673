#pragma once
// Moves an unreadable database file out of the way, so that a fresh one can take its place
// while the old one stays on disk for inspection.

#include <filesystem>
#include <optional>

namespace eng {

// Renames `file` to "<file>.corrupt-<UTC timestamp>" (with "-2", "-3", ... appended when that
// name is taken) together with its "-wal", "-shm" and "-journal" sidecars, which keep their
// suffixes after the new name. Returns the new name of the file, or nothing (and leaves every
// file in place) when a rename failed.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file);

}  // namespace eng
