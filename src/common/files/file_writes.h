#pragma once
// The system calls through which the file-writing code (ReplacedFile and the
// staged outputs of a step) creates, writes and renames files, with one seam
// for tests of what a step leaves behind when the disk fails or the process
// dies midway: an installed hook is asked before every create, write and
// rename. With no hook installed it costs one test of a flag.
#include <filesystem>
#include <functional>
#include <string_view>

namespace kov {

enum class FileOp { kCreate, kWrite, kRename };

// Returns 0 to let the operation go on, or the errno value it is to fail with
// (ENOSPC for a full disk, EROFS for a read-only folder). For a write it may
// also return -n (n > 0): the first n bytes are written and then the write
// fails with ENOSPC, as on a disk that fills midway. A hook may also end the
// process there, as a kill would.
//
// The hook may be called from several threads at once (a step's files are
// written on worker threads): what it counts or records must be atomic or
// guarded.
using FileFaultHook = std::function<int(FileOp op, const std::filesystem::path& path)>;

// Installs `hook` for the whole process; an empty hook removes it. Tests only.
void SetFileFaultHook(FileFaultHook hook);

// Creates `path` for writing; with `exclusive` an existing file is an error
// (EEXIST), else it is emptied. Returns the descriptor, or -1 with errno set.
int CreateFileForWriting(const std::filesystem::path& path, bool exclusive);

// Opens `path` for appending (every write goes to the file's end, also after
// the file was cut), creating it empty when it is missing; the seam counts it
// as a create. Returns the descriptor, or -1 with errno set.
int OpenFileForAppending(const std::filesystem::path& path);

// Gives the new file `fd` the permission bits of `target`, the file it is to
// replace, when that exists: a file the operator has closed to others stays so.
void KeepPermissionsOf(int fd, const std::filesystem::path& target);

// Writes all of `bytes` to `fd` (the file `path`); 0 or the errno value.
int WriteAll(int fd, std::string_view bytes, const std::filesystem::path& path);

// rename(2) with the fault seam; 0 or the errno value.
int RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// The same for paths already spelled out, as a step puts a thousand files in place.
int RenameFile(const char* from, const char* to);

}  // namespace kov
