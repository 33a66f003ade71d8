/*
 * Sizes and kinds come from stat on a path or fstat on an open descriptor; open_regular_file
 * yields the descriptor that read_some then drains, so a path replaced after the open does not
 * change what is read.
 */
#include "platform/open_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace harbrix::platform {

FileMeasure measure_file(const std::filesystem::path& path) {
    struct stat info {};
    // A missing path also ends here, as the default Unreadable with size 0.
    if (::stat(path.c_str(), &info) != 0) return {};
    if (!S_ISREG(info.st_mode)) return {FileMeasureStatus::NotRegular, 0};
    return {FileMeasureStatus::Regular, static_cast<std::uint64_t>(info.st_size)};
}

OpenedFile open_regular_file(const std::filesystem::path& path) {
    OpenedFile result;
    // Without O_NONBLOCK, opening a FIFO that has no writer would block before fstat could refuse
    // it.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid()) return result;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return result;
    result.regular = S_ISREG(info.st_mode);
    if (!result.regular) return result;
    result.size = static_cast<std::uint64_t>(info.st_size);
    result.fd = std::move(fd);
    return result;
}

int try_open_for_reading(const std::filesystem::path& path) {
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
    // errno is read before `fd` is destroyed.
    return fd.valid() ? 0 : errno;
}

long read_some(const Fd& fd, char* buffer, std::size_t size) {
    for (;;) {
        ssize_t got = ::read(fd.get(), buffer, size);
        if (got < 0 && errno == EINTR) continue;
        return static_cast<long>(got);
    }
}

}  // namespace harbrix::platform
