#pragma once
// Bounded reads of files that the user names: opened first, then checked on the open
// descriptor, so the file that is checked is the file that is read.

#include <cstdint>
#include <filesystem>
#include <string>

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

// What the file system says of a path, links followed, without opening it.
enum class FileMeasureStatus { Regular, Unreadable, NotRegular };
struct FileMeasure {
    FileMeasureStatus status = FileMeasureStatus::Unreadable;
    std::uint64_t size = 0;  // for a regular file
};
FileMeasure measure_file(const std::filesystem::path& path);

// A regular file opened for a streamed read, links followed; its size is taken on the open
// descriptor, so it is the size of the file that is read. Only Read, OpenFailed and NotRegular.
struct OpenedFile {
    FileReadStatus status = FileReadStatus::OpenFailed;
    Fd fd;
    std::uint64_t size = 0;
    int error = 0;
};
OpenedFile open_regular_file(const std::filesystem::path& path);

// Up to `size` bytes from the descriptor's position: the count, 0 at the end, -1 on an error.
long read_some(const Fd& fd, char* buffer, std::size_t size);

}  // namespace harbrix::platform
