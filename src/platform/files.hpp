#pragma once
// Bounded reads of files that the user names: opened first, then checked on the open
// descriptor, so the file that is checked is the file that is read.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/fd.hpp"

namespace harbrix::platform {

enum class FileReadStatus {
    Read,
    OpenFailed,  // the path could not be opened (missing, no permission, ...)
    NotRegular,  // a directory, a FIFO, a device, or a link when links are refused
    TooLarge,    // more than the limit, by its size or by what could be read
    ReadFailed,
};

struct FileRead {
    FileReadStatus status = FileReadStatus::OpenFailed;
    std::string bytes;
    int error = 0;  // errno of a failed open or read
};

enum class Links { Follow, Refuse };

// Reads the whole regular file at `path` if it holds at most `max_bytes` bytes. Opening never
// blocks (a FIFO is refused, not waited on); at most max_bytes + 1 bytes are ever read, so a
// file that grows after the check is still refused.
FileRead read_regular_file(const std::filesystem::path& path, std::uint64_t max_bytes, Links links);

// The same read, with the descriptor it was read through kept open (at its end) when the read
// succeeded: for a file that is checked and then used, so that what is used is what was checked
// even if the path is pointed at another file meanwhile.
struct KeptFileRead {
    FileRead read;
    Fd fd;
};
KeptFileRead read_regular_file_kept_open(const std::filesystem::path& path, std::uint64_t max_bytes,
                                         Links links);

// Up to `count` bytes from the start of the file at `path`: a peek at a file's signature that
// never reads the rest. Empty when it cannot be opened or read.
std::string read_file_start(const std::filesystem::path& path, std::size_t count, Links links);

// What the file system says is at a path. With Links::Refuse a link is told as a link, not
// followed. Nothing when it cannot tell: the path is missing, or a folder on the way cannot be
// searched.
enum class PathKind { File, Folder, Link, Other };
std::optional<PathKind> path_kind(const std::filesystem::path& path, Links links);

// One entry of a folder: its name, and what it is with a link told as a link, not followed.
// No kind when the system cannot tell (the entry went between the listing and the look).
struct FolderEntry {
    std::string name;
    std::optional<PathKind> kind;
};

// What the folder at `path` holds ("." and ".." left out), in the order the system lists it;
// a link naming the folder itself is followed. Or the system's reason, when the folder cannot be
// opened or cannot be read to its end: a listing is never cut short without saying so.
std::variant<std::vector<FolderEntry>, std::string> list_folder(const std::string& path);
// The same listing of a folder already open: the folder that was checked is the one listed,
// whatever its name leads to by now.
std::variant<std::vector<FolderEntry>, std::string> list_folder_at(int folder);

// Whether `path` (links followed) names the very file or pipe open on `fd`.
bool names_open_file(const std::string& path, int fd);

// The size of the regular file (after links) at `path`; nothing for anything else, or when the
// system cannot tell.
std::optional<std::uint64_t> regular_file_size(const std::filesystem::path& path);

// The path of the program this process runs, as the system tells it; or the system's reason
// when it cannot.
std::variant<std::filesystem::path, std::string> running_program_path();

// A regular file (after links) that this user may run.
bool is_executable_file(const std::filesystem::path& path);

// The process's working folder, which relative paths the user names start from; empty when the
// system cannot tell it (the folder was removed, say).
std::string working_folder();

}  // namespace harbrix::platform
