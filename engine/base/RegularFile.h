#pragma once
// Opening files of the data folder for writing when anything may sit at
// their names: a FIFO would hold open() until some reader came, and a device
// or a folder is no place for the game's bytes.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class WriteMode { Replace, Append };

// A descriptor open for writing on the regular file at `file` (created when
// missing), or -1 with `failure` saying why: nothing else at that name is
// ever waited on or written to. The caller closes it.
int OpenRegularFileForWriting(const std::filesystem::path& file, WriteMode mode, std::string& failure);

// Writes every byte, going on after interruptions; false with errno set.
bool WriteAllBytes(int fd, std::string_view bytes);

// A temporary name is ours alone: a FIFO, socket, link or empty folder left
// there is removed so the next write can take the name. A regular file is
// left to be replaced; a folder with something in it stays, and the write fails.
void ClearStaleTemporary(const std::filesystem::path& temp);

}  // namespace engine
