/*
 * Closes the old descriptor, unless negative, before storing the new.
 */
#include "platform/fd.hpp"

#include <unistd.h>

namespace harbrix::platform {

void Fd::reset(int fd) {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    fd_ = fd;
}

}  // namespace harbrix::platform
