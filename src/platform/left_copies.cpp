#include "platform/left_copies.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "platform/file_steps.hpp"
#include "platform/interrupted_cleanup.hpp"
#include "platform/private_files.hpp"

namespace harbrix::platform {

bool holds_a_copy(const std::string& folder,
                  const std::function<bool(std::string_view)>& names_a_copy) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing{::opendir(folder.c_str()), ::closedir};
    if (!listing) return false;
    while (const dirent* entry = ::readdir(listing.get())) {
        struct stat info {};
        if (names_a_copy(entry->d_name) &&
            ::fstatat(::dirfd(listing.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            left_by_a_run(info)) {
            return true;
        }
    }
    return false;
}

bool move_open_file_over(int fd, const std::string& from, const std::string& to) {
    struct stat open {};
    if (::fstat(fd, &open) != 0 || (open.st_mode & 077) != 0 || open.st_uid != ::geteuid() ||
        !still_names(from, FileIdentity{open.st_dev, open.st_ino})) {
        return false;
    }
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    (void)sync_folder(folder_of(to));
    return true;
}

}  // namespace harbrix::platform
