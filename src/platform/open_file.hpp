#pragma once
// Files a command sends: measured without being opened (so a description can state their size
// before anything is asked), then opened for a streamed read whose size is taken on the open
// descriptor.

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "platform/fd.hpp"

namespace harbrix::platform {

// What the file system says of a path, links followed.
enum class FileMeasureStatus { Regular, Unreadable, NotRegular };
struct FileMeasure {
    FileMeasureStatus status = FileMeasureStatus::Unreadable;
    std::uint64_t size = 0;  // for a regular file
};
FileMeasure measure_file(const std::filesystem::path& path);

// A regular file opened for reading, links followed; a FIFO is refused rather than waited on.
// The descriptor is invalid when the path cannot be opened or is no regular file.
struct OpenedFile {
    Fd fd;
    std::uint64_t size = 0;
    bool regular = false;
};
OpenedFile open_regular_file(const std::filesystem::path& path);

// Whether the file at `path` (links followed) can be opened for reading, tried by opening it
// and closing it again at once: 0 when it can, else the errno value of the failed open.
int try_open_for_reading(const std::filesystem::path& path);

// Up to `size` bytes from the descriptor's position: the count, 0 at the end, -1 on an error
// (errno says which). A read interrupted by a signal is tried again.
long read_some(const Fd& fd, char* buffer, std::size_t size);

}  // namespace harbrix::platform
