#include "platform/file_steps.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/random.hpp"

namespace harbrix::platform {

std::string system_error_text(int error) { return std::strerror(error); }

bool short_of_room(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::variant<std::string, SaveFailure> temporary_name_for(const std::string& path) {
    std::string suffix;
    if (const int error = append_random_hex(suffix, 8); error != 0) {
        return SaveFailure::failed(path, "written", error);
    }
    return fmt::format("{}.tmp.{}.{}", path, ::getpid(), suffix);
}

int write_all(int fd, std::string_view bytes, std::size_t* written) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            if (written != nullptr) *written = done;
            return error;
        }
        done += static_cast<std::size_t>(put);
    }
    if (written != nullptr) *written = done;
    return 0;
}

std::optional<std::string> read_up_to(int fd, std::size_t limit, std::string* error) {
    std::string data;
    char buffer[16384];
    while (data.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - data.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            if (error != nullptr) *error = system_error_text(errno);
            return std::nullopt;
        }
        if (got == 0) break;
        data.append(buffer, static_cast<std::size_t>(got));
    }
    return data;
}

int flush_to_disk(int fd) {
    if (::fsync(fd) == 0) return 0;
    const int error = errno;
    return error == EINVAL || error == EROFS || error == EOPNOTSUPP || error == ENOTSUP ? 0 : error;
}

int write_and_flush(int fd, std::string_view bytes) {
    if (const int error = write_all(fd, bytes); error != 0) return error;
    return flush_to_disk(fd);
}

int close_duplicate(int fd) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return errno;
    return ::close(copy) != 0 ? errno : 0;
}

int close_keeping_open(Fd& file) {
    Fd kept(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
    // Without a spare descriptor, closing the only one would lose the file (a nameless one
    // could no longer be named): it is kept as it is.
    if (!kept.valid()) return errno == EMFILE ? 0 : errno;
    const int closed = ::close(file.release());
    const int error = closed != 0 ? errno : 0;
    file = std::move(kept);
    return error;
}

SaveProblem sync_folder(const std::string& path) {
    const Fd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.valid()) return SaveFailure::failed(path, "opened", errno);
    if (const int error = flush_to_disk(folder.get()); error != 0) {
        return SaveFailure::failed(path, "flushed", error);
    }
    return std::nullopt;
}

}  // namespace harbrix::platform
