/*
 * Plants the kinds of path a save can be pointed at, twice in one scratch folder: `>` writes the
 * copy under "shell", the program saves to the copy under "harbrix", and both trees are then
 * described as text and compared. The table of rows drives this, one need at a time, and a layout
 * must be planted before `>` or the save touches it. Other checks save new files directly and
 * expect a path that is already taken to be refused. Environment variables and a preloaded library
 * stand in for file systems that can do less than this machine's.
 */
#include "support/save_targets.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstring>
#include <iostream>
#include <map>
#include <utility>

#include "support/test_files.hpp"

namespace harbrix::testing {
namespace save_targets {
namespace {

namespace fs = std::filesystem;

// Planted in the existing regular files. Since snapshot() prints file contents, a save that leaves
// a tail of this text behind its own bytes shows up as a difference from the `>` tree.
const std::string kOlder = "an older and longer file, kept until the save replaces it";

// The user the rows of an ordinary user are run as when the tests run as root, and the other
// user whose files and links they meet.
constexpr SaveUser kNobody{65534, 65534};

// Gives a user certain to differ from `user`: root gets 65534:65534, and any other user gets root.
SaveUser other_than(const SaveUser& user) { return user.uid == 0 ? kNobody : SaveUser{0, 0}; }

// lchown and not chown, because plant() also passes links here: chown would change the owner of
// the link's target, and would fail on a link whose target does not exist.
void own(const fs::path& path, const SaveUser& user) { ::lchown(path.c_str(), user.uid, user.gid); }

// The bytes go in before the mode, so that an ordinary user can still fill a file that ends up
// 0444. The chmod sets the exact bits, which creation alone would not do, since the umask takes
// some away.
void plant_file(const fs::path& path, unsigned mode, const SaveUser& owner) {
    write_file(path, kOlder);
    ::chown(path.c_str(), owner.uid, owner.gid);
    ::chmod(path.c_str(), mode);
}

// An access list as the kernel keeps it (version 2, then tag, rights and id of each entry):
// the owner and the named `user` may read and write, the group may read, others nothing.
std::string access_list_naming(uid_t user) {
    std::string list;
    // Lowest byte first, as the kernel's format wants on every machine: the version 2 becomes 02
    // 00 00 00.
    const auto put32 = [&](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) list.push_back(static_cast<char>((value >> shift) & 0xff));
    };
    // Each entry takes 8 bytes: two for the tag, two for the rights, four for the id. The group's
    // entry is 04 00 04 00 ff ff ff ff, and the whole list is 4 + 5 * 8 = 44 bytes.
    const auto entry = [&](std::uint16_t tag, std::uint16_t rights, std::uint32_t id) {
        list.push_back(static_cast<char>(tag & 0xff));
        list.push_back(static_cast<char>(tag >> 8));
        list.push_back(static_cast<char>(rights & 0xff));
        list.push_back(static_cast<char>(rights >> 8));
        put32(id);
    };
    // The id of an entry that names nobody; of the five entries below, one carries a real id.
    constexpr std::uint32_t undefined = 0xffffffff;
    // The kernel refuses a list whose entries are out of this order: owner, named users, group,
    // mask, others.
    put32(2);
    entry(0x01, 6, undefined);  // the owner
    entry(0x02, 6, user);       // the named user
    entry(0x04, 4, undefined);  // the group
    // A list with a named user must have a mask or the kernel refuses it. The mask also takes the
    // place of the group bits in the file's mode, so a file planted as 0640 shows 0660 once it has
    // this list.
    entry(0x10, 6, undefined);  // the mask
    entry(0x20, 0, undefined);  // others
    return list;
}

// Nothing returned means the attribute was set. The text of a failure serves as the reason for a
// skip when unmet() probes, and as the failure message when plant() prepares a row.
std::optional<std::string> set_attribute(const fs::path& path, const char* name, const std::string& value) {
    if (::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0) return std::nullopt;
    return std::string("this file system keeps no ") + name + " attribute: " + std::strerror(errno);
}

// The inode flags (chattr's) of a file or folder, those a user or a folder sets; 0 where the file
// system keeps none.
unsigned inode_flags(const fs::path& path) {
    // O_NONBLOCK keeps the open from waiting if the path is a FIFO, and O_NOFOLLOW makes it fail
    // on a link instead of reading the flags of the link's target. A file that this user may not
    // read counts as one without flags.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return 0;
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) flags = 0;
    ::close(fd);
    // Drops what the file system marks for its own use, such as ext4's flag for a file kept in
    // extents, so that snapshots compare just the flags someone could have set.
    return static_cast<unsigned>(flags) & FS_FL_USER_MODIFIABLE;
}

// Adds (or, with `on` false, takes away) inode flags, as `chattr +`/`-` does.
std::optional<std::string> set_inode_flags(const fs::path& path, unsigned wanted, bool on = true) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::string("the file could not be opened: ") + std::strerror(errno);
    int flags = 0;
    // The flags are read first because setting them replaces the whole set. With 0x80000 already
    // there and 0xc0 wanted, 0x800c0 is written; with `on` false the 0xc0 bits are cleared and the
    // rest stays.
    int done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
    if (done == 0) {
        flags = on ? (flags | static_cast<int>(wanted)) : (flags & ~static_cast<int>(wanted));
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    // Kept before the close, which may change errno.
    const int error = errno;
    ::close(fd);
    if (done == 0) return std::nullopt;
    return std::string("this file system or user cannot set inode flags (chattr): ") + std::strerror(error);
}

// 0x40 and 0x80, which a snapshot shows as "flags 192" when the file has no others. Neither one
// stops a file from being written, renamed or removed, so the destructor has nothing to undo for
// them.
constexpr unsigned kKeptFlags = FS_NODUMP_FL | FS_NOATIME_FL;

// Bytes as a line of text shows them.
std::string shown(const std::string& bytes) {
    std::string text;
    // Taken as unsigned char, so that a byte such as 0xff prints as \xff and not as a
    // sign-extended number too long for the buffer. The backslash is escaped too, as \x5c, so that
    // a file holding the text "\x0a" never looks like one holding a newline.
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            text.push_back(static_cast<char>(c));
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            text += escaped;
        }
    }
    return text;
}

// Gives the attributes as " [name=value]" pieces. The `l` calls look at a link itself, not at its
// target. An entry without attributes, a file system that keeps none and a list of names over 4096
// bytes all give an empty text.
std::string attributes_of(const fs::path& path) {
    std::string names(4096, '\0');
    const ssize_t length = ::llistxattr(path.c_str(), names.data(), names.size());
    if (length <= 0) return "";
    names.resize(static_cast<std::size_t>(length));
    std::vector<std::string> listed;
    for (std::size_t at = 0; at < names.size();) {
        // The names lie end to end, each closed by a zero byte, so c_str() + at reads just one of
        // them. In "user.a\0user.b\0" the first is found at 0 and the next at 6 + 1 = 7, and the
        // loop ends at 14.
        const std::string name = names.c_str() + at;
        at += name.size() + 1;
        std::string value(65536, '\0');
        const ssize_t got = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        // A value that is empty, or that could not be read, is listed as an empty one, so the name
        // still counts in the comparison.
        value.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        listed.push_back(" [" + name + "=" + shown(value) + "]");
    }
    // The kernel promises no order for the names, and two equal files must give equal texts.
    std::sort(listed.begin(), listed.end());
    std::string text;
    for (const auto& one : listed) text += one;
    return text;
}

std::string kind_word(mode_t mode) {
    if (S_ISREG(mode)) return "file";
    if (S_ISDIR(mode)) return "folder";
    if (S_ISLNK(mode)) return "link";
    if (S_ISFIFO(mode)) return "fifo";
    return "other";
}

// Describes one entry on one line, such as `saves/a: file 0600 0:0 links 1 "text"`. Inode numbers
// and times are left out, because they differ between the two trees even when both were written
// alike. Identity shows through `seen` instead, which must be shared by all the entries of one
// snapshot and by no other.
std::string entry_line(const fs::path& path, const std::string& name,
                       std::map<std::pair<dev_t, ino_t>, std::string>& seen) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return name + ": gone\n";
    char mode[8];
    // The mask drops the file type but keeps the set-id and sticky bits, so a folder planted as
    // 01777 prints 1777.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    std::string line = name + ": " + kind_word(info.st_mode) + " " + mode + " " + std::to_string(info.st_uid) + ":" +
                       std::to_string(info.st_gid) + " links " + std::to_string(info.st_nlink);
    // Only a regular file is read: opening a FIFO to read it would wait for a writer.
    if (S_ISREG(info.st_mode)) line += " \"" + shown(read_file(path)) + "\"";
    if (S_ISLNK(info.st_mode)) line += " -> " + fs::read_symlink(path).string();
    line += attributes_of(path);
    if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
        if (const unsigned flags = inode_flags(path); flags != 0) line += " flags " + std::to_string(flags);
    }
    if (!S_ISDIR(info.st_mode)) {
        // Two names with the same device and inode are one file, and the first name met is the one
        // referred to. In the hard link row "elsewhere/other" sorts before the "saves" entries, so
        // the saved path's line ends "(one file with elsewhere/other)". A save that put a new file
        // at the path would lose that ending. Folders are left out, as they cannot have hard
        // links.
        const auto [first, fresh] = seen.emplace(std::pair(info.st_dev, info.st_ino), name);
        if (!fresh) line += " (one file with " + first->second + ")";
    }
    return line + "\n";
}

bool root() { return ::geteuid() == 0; }

std::string proc_setting(const char* path) {
    // Settings under /proc end in a newline, and "1\n" would not equal the "1" that unmet()
    // compares with.
    std::string value = read_file(path);
    while (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

// Why the rows needing `needs` cannot run here; nothing when they can.
std::optional<std::string> unmet(SaveTargetNeeds needs, const fs::path& scratch) {
    // Where it can, this tries the very call the row depends on instead of judging by the file
    // system's name. The probes leave their files in `scratch`, so that folder must be a temporary
    // one.
    switch (needs) {
        case SaveTargetNeeds::Nothing:
            return std::nullopt;
        case SaveTargetNeeds::Attributes: {
            const fs::path probe = scratch / "attributes";
            write_file(probe, "");
            // Both are tried, since a file system can keep user attributes and still refuse access
            // lists.
            if (auto problem = set_attribute(probe, "user.harbrix.check", "1")) return problem;
            return set_attribute(probe, "system.posix_acl_access", access_list_naming(kNobody.uid));
        }
        case SaveTargetNeeds::AnotherUser:
            if (!root()) return std::string("only root can give a file to another user, which these rows need");
            return std::nullopt;
        case SaveTargetNeeds::ProtectedLinks:
            if (!root()) return std::string("only root can plant a link as another user, which this row needs");
            if (proc_setting("/proc/sys/fs/protected_symlinks") != "1") {
                return "fs.protected_symlinks is off on this machine (/proc/sys/fs/protected_symlinks is \"" +
                       proc_setting("/proc/sys/fs/protected_symlinks") +
                       "\"), so the kernel follows a planted link for `>` too: the row is not run";
            }
            return std::nullopt;
        case SaveTargetNeeds::InodeFlags: {
            const fs::path probe = scratch / "flags";
            write_file(probe, "");
            return set_inode_flags(probe, kKeptFlags);
        }
        case SaveTargetNeeds::AppendOnly: {
            if (!root()) return std::string("only root can mark a folder append-only, which these rows need");
            const fs::path probe = scratch / "append-only";
            fs::create_directory(probe);
            if (auto problem = set_inode_flags(probe, FS_APPEND_FL)) return problem;
            // The flag comes off again because a folder marked append-only cannot be removed, and
            // the scratch folder has to go. Failing to take it off counts as an unmet need too,
            // since the layouts depend on that step.
            return set_inode_flags(probe, FS_APPEND_FL, false);
        }
        case SaveTargetNeeds::ProtectedFiles: {
            if (!root()) return std::string("only root can plant a file as another user, which this row needs");
            const std::string setting = proc_setting("/proc/sys/fs/protected_regular");
            // Setting 1 guards sticky folders that everyone may write, and 2 adds those a group
            // may write. The planted folder is 01777, so either one makes the kernel refuse the
            // open.
            if (setting != "1" && setting != "2") {
                return "fs.protected_regular is off on this machine (/proc/sys/fs/protected_regular is \"" + setting +
                       "\"), so the kernel opens a planted file for `>` too: the row is not run";
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace
}  // namespace save_targets

const std::vector<SaveTargetCase>& save_target_cases() {
    using K = SaveTargetKind;
    using N = SaveTargetNeeds;
    // redirection_writes records what `>` does on a row, and the test checks that record as well
    // as the save. ordinary_user marks rows whose point is lost on root, whom a 0444 mode does not
    // stop. A row without a umask runs under the tests' own; with 002 a new file made as 0666
    // becomes 0664, and with 077 it becomes 0600.
    static const std::vector<SaveTargetCase> cases = {
        {.name = "a new path", .kind = K::NewPath},
        {.name = "an existing private file", .kind = K::PrivateFile},
        {.name = "a link to a file", .kind = K::Link},
        {.name = "a dangling link", .kind = K::DanglingLink},
        {.name = "a FIFO", .kind = K::Fifo},
        {.name = "a folder", .kind = K::Folder, .redirection_writes = false},
        {.name = "a path in a missing folder", .kind = K::MissingParent, .redirection_writes = false},
        {.name = "your own 0444 file", .kind = K::OwnReadOnly, .ordinary_user = true, .redirection_writes = false},
        {.name = "one of two hard links", .kind = K::HardLink},
        {.name = "your 0666 file in a 0555 folder", .kind = K::ReadOnlyFolder, .ordinary_user = true},
        {.name = "a new name of 255 bytes", .kind = K::LongNewName},
        {.name = "a file with a name of 255 bytes", .kind = K::LongName},
        {.name = "a new path under umask 002", .kind = K::NewPath, .umask = 002},
        {.name = "a new path under umask 077", .kind = K::NewPath, .umask = 077},
        {.name = "/dev/stdout into a pipe", .kind = K::Stdout},
        {.name = "a file with an extended attribute", .kind = K::Attribute, .needs = N::Attributes},
        {.name = "a file with an access list", .kind = K::Acl, .needs = N::Attributes},
        {.name = "another user's 0644 file in your folder",
         .kind = K::OthersFile,
         .needs = N::AnotherUser,
         .ordinary_user = true,
         .redirection_writes = false},
        {.name = "another user's 0666 file", .kind = K::OthersWritable, .needs = N::AnotherUser, .ordinary_user = true},
        {.name = "a 0660 file of your group", .kind = K::GroupWritable, .needs = N::AnotherUser, .ordinary_user = true},
        {.name = "as root, a link planted in a sticky folder",
         .kind = K::PlantedLink,
         .needs = N::ProtectedLinks,
         .redirection_writes = false},
        {.name = "as root, a file planted in a sticky folder",
         .kind = K::PlantedFile,
         .needs = N::ProtectedFiles,
         .redirection_writes = false},
        {.name = "a file with inode flags", .kind = K::InodeFlags, .needs = N::InodeFlags},
        {.name = "a file in an append-only folder", .kind = K::AppendOnlyFile, .needs = N::AppendOnly},
        {.name = "a new path in an append-only folder", .kind = K::AppendOnlyNew, .needs = N::AppendOnly},
    };
    return cases;
}

// Touches no file: plant() makes the layout. For the Stdout kind the path given is dropped,
// because the target is /dev/stdout whatever the row's name.
SaveLayout::SaveLayout(SaveTargetKind kind, std::filesystem::path path, std::filesystem::path outside, SaveUser user)
    : kind_(kind),
      path_(kind == SaveTargetKind::Stdout ? std::filesystem::path("/dev/stdout") : std::move(path)),
      outside_(std::move(outside)),
      user_(user) {}

SaveLayout::~SaveLayout() {
    // The reader has to be joined first, since destroying a std::thread that is still joinable
    // ends the process.
    stop_reader();
    // A folder its user may not write would keep its files from the scratch folder's removal,
    // and so would an append-only one.
    if (kind_ == SaveTargetKind::ReadOnlyFolder) ::chmod(path_.parent_path().c_str(), 0755);
    if (kind_ == SaveTargetKind::AppendOnlyFile || kind_ == SaveTargetKind::AppendOnlyNew) {
        save_targets::set_inode_flags(path_.parent_path(), FS_APPEND_FL, false);
    }
}

std::optional<std::string> SaveLayout::plant() {
    using namespace save_targets;
    // Neither folder is made for this kind, so the functions that look into them must cope with
    // their absence.
    if (kind_ == SaveTargetKind::Stdout) return std::nullopt;
    const fs::path folder = path_.parent_path();
    fs::create_directories(outside_);
    own(outside_, user_);
    // The elsewhere folder is there by now, but the target's own parent must not be. The remove
    // takes away an empty one if it exists, and its error is ignored because usually there is
    // nothing to remove.
    if (kind_ == SaveTargetKind::MissingParent) {
        std::error_code ignored;
        fs::remove(folder, ignored);
        return std::nullopt;
    }
    fs::create_directories(folder);
    own(folder, user_);
    const SaveUser other = other_than(user_);
    // The link's text is relative, "../elsewhere/linked" in both trees. An absolute one would
    // contain "shell" or "harbrix", and the snapshots, which print that text, would differ on
    // every row with a link.
    const auto link_to = [&](const fs::path& target) {
        fs::create_symlink(fs::relative(target, folder), path_);
        own(path_, user_);
    };
    switch (kind_) {
        case SaveTargetKind::NewPath:
        case SaveTargetKind::LongNewName:
        case SaveTargetKind::MissingParent:
        case SaveTargetKind::Stdout:
            break;
        case SaveTargetKind::PrivateFile:
            plant_file(path_, 0600, user_);
            break;
        case SaveTargetKind::OwnReadOnly:
            plant_file(path_, 0444, user_);
            break;
        case SaveTargetKind::LongName:
            plant_file(path_, 0644, user_);
            break;
        case SaveTargetKind::InodeFlags:
            plant_file(path_, 0644, user_);
            return set_inode_flags(path_, kKeptFlags);
        case SaveTargetKind::AppendOnlyFile:
            plant_file(path_, 0644, user_);
            // Names can be added to an append-only folder but not renamed or removed. A new file
            // therefore cannot be moved over this one, and a temporary name made here would stay
            // and show in the snapshot.
            return set_inode_flags(folder, FS_APPEND_FL);
        case SaveTargetKind::AppendOnlyNew:
            return set_inode_flags(folder, FS_APPEND_FL);
        case SaveTargetKind::Link:
            plant_file(outside_ / "linked", 0640, user_);
            link_to(outside_ / "linked");
            break;
        case SaveTargetKind::DanglingLink:
            // Nothing is planted at "made". Writing through the link with `>` creates it, so the
            // new file is expected in the elsewhere folder with the link still in place.
            link_to(outside_ / "made");
            break;
        case SaveTargetKind::HardLink:
            plant_file(outside_ / "other", 0644, user_);
            // Both names lead to one inode, so bytes written in place show under both, while a new
            // file renamed over the path would part them.
            fs::create_hard_link(outside_ / "other", path_);
            break;
        case SaveTargetKind::ReadOnlyFolder:
            // The file goes in first, because an ordinary user cannot add a name once the folder
            // is 0555. After that the file can be written but nothing can be created beside it.
            plant_file(path_, 0666, user_);
            ::chmod(folder.c_str(), 0555);
            break;
        case SaveTargetKind::Attribute:
            plant_file(path_, 0644, user_);
            return set_attribute(path_, "user.harbrix.note", "kept with the file");
        case SaveTargetKind::Acl:
            plant_file(path_, 0640, user_);
            return set_attribute(path_, "system.posix_acl_access", access_list_naming(other.uid));
        case SaveTargetKind::OthersFile:
            plant_file(path_, 0644, other);
            break;
        case SaveTargetKind::OthersWritable:
            plant_file(path_, 0666, other);
            break;
        case SaveTargetKind::GroupWritable:
            // Owned by the other user but in this user's group, so the group bits of 0660 are all
            // that let the user write. A file replaced by a new one would change owner, which the
            // snapshot shows.
            plant_file(path_, 0660, {other.uid, user_.gid});
            break;
        case SaveTargetKind::PlantedLink:
            // The sticky folder is root's, as /tmp is; the link and whoever planted it are not.
            own(folder, {0, 0});
            ::chmod(folder.c_str(), 01777);
            // Root's own file is the link's target, so following the link would change bytes that
            // the snapshot shows. With protected_symlinks on, the kernel refuses: the folder is
            // sticky and open to everyone, and the link's owner, 65534, is neither the one
            // following it nor the folder's owner.
            plant_file(outside_ / "root-only", 0600, {0, 0});
            fs::create_symlink(fs::relative(outside_ / "root-only", folder), path_);
            own(path_, kNobody);
            break;
        case SaveTargetKind::PlantedFile:
            own(folder, {0, 0});
            ::chmod(folder.c_str(), 01777);
            // The mode 0666 lets anyone write, so a refusal comes from protected_regular alone. It
            // stops an open that may create when the file in such a sticky folder belongs neither
            // to the opener nor to the folder's owner.
            plant_file(path_, 0666, kNobody);
            break;
        case SaveTargetKind::Folder:
            fs::create_directory(path_);
            own(path_, user_);
            break;
        case SaveTargetKind::Fifo: {
            if (::mkfifo(path_.c_str(), 0600) != 0) return std::string("mkfifo: ") + std::strerror(errno);
            own(path_, user_);
            // Opened without waiting for a writer, so that a save which never opens the FIFO
            // cannot leave the reader stuck: it takes what comes until told to stop, and then
            // whatever a writer that has finished left in the pipe.
            const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0) return std::string("the FIFO could not be opened: ") + std::strerror(errno);
            // The thread owns `fd` and closes it at the end. It appends to received_ without a
            // lock, so nobody may read received_ until the thread has been joined.
            reader_ = std::thread([this, fd] {
                char buffer[4096];
                const auto drain = [&] {
                    ssize_t got = 0;
                    // The descriptor does not block, so read gives 0 when no writer is left and -1
                    // when the pipe is empty for now. Either one ends the loop.
                    while ((got = ::read(fd, buffer, sizeof buffer)) > 0) {
                        received_.append(buffer, static_cast<std::size_t>(got));
                    }
                };
                while (!stop_.load()) {
                    pollfd watch{fd, POLLIN, 0};
                    // The wait is cut into pieces of 50 ms so that a call to stop is noticed soon.
                    // A timeout and a failed poll both lead back to the check of stop_.
                    if (::poll(&watch, 1, 50) <= 0) continue;
                    drain();
                    // The writer is done (only a writer that came and went sets it).
                    if ((watch.revents & POLLHUP) != 0) break;
                }
                // Bytes may have arrived between the last poll and the call to stop; without this
                // second pass they would be lost.
                drain();
                ::close(fd);
            });
            break;
        }
    }
    return std::nullopt;
}

// Describes the folder itself as "." and then everything below it by relative path, so the texts
// of two trees in different places can be compared directly. A folder that does not exist gives
// the single line ".: gone".
std::string SaveLayout::snapshot(const std::filesystem::path& folder) {
    using namespace save_targets;
    std::vector<std::string> names;
    std::error_code missing;
    // With an error code the walk reports trouble instead of throwing, and it ends at the first
    // error. Links to folders are listed but not entered.
    for (auto it = fs::recursive_directory_iterator(folder, missing); !missing && it != fs::recursive_directory_iterator();
         it.increment(missing)) {
        names.push_back(fs::relative(it->path(), folder).string());
    }
    // Folders are walked in no fixed order. Sorting makes the text repeatable and also settles
    // which name of a hard-linked file comes first in `seen`.
    std::sort(names.begin(), names.end());
    std::map<std::pair<dev_t, ino_t>, std::string> seen;
    std::string text = entry_line(folder, ".", seen);
    for (const auto& name : names) text += entry_line(folder / name, name, seen);
    return text;
}

// Joins the reader before touching received_, so this must be called only after the writer has
// finished: whatever is written later has no reader.
std::string SaveLayout::fifo_received() {
    stop_reader();
    return received_;
}

void SaveLayout::stop_reader() {
    // Lets this be called more than once: fifo_received() may already have joined the thread when
    // the destructor calls it again.
    if (!reader_.joinable()) return;
    stop_.store(true);
    reader_.join();
}

std::vector<std::string> SaveLayout::temporaries() const {
    // The elsewhere folder is searched too, since a save through a link may work beside the link's
    // target. For Stdout the parent would be the machine's real /dev, so it is left out, and
    // expect_like_redirection() looks into the private one instead.
    std::vector<std::string> names = temporaries_in(outside_);
    if (kind_ != SaveTargetKind::Stdout) {
        for (auto& name : temporaries_in(path_.parent_path())) names.push_back(std::move(name));
    }
    return names;
}

namespace save_targets {
namespace {

SaveUser user_for(const SaveTargetCase& row) {
    // Only root can change user, and only root needs to: any other caller is already an ordinary
    // user and runs the row as itself.
    if (row.ordinary_user && root()) return kNobody;
    return {::geteuid(), ::getegid()};
}

std::string name_for(const SaveTargetCase& row, const std::string& name) {
    if (row.kind != SaveTargetKind::LongName && row.kind != SaveTargetKind::LongNewName) return name;
    const std::string ending = fs::path(name).extension().string();
    // Fills the name up to the limit of 255 bytes and keeps the extension: for "a.json" that is
    // 250 times "n" and then ".json". No room is left to make a temporary name by adding to the
    // target's own.
    return std::string(NAME_MAX - ending.size(), 'n') + ending;
}

// The two trees differ in the `tree` part alone, so every path relative to its tree is the same in
// both snapshots.
fs::path layout_path(const fs::path& scratch, const char* tree, const SaveTargetCase& row, const std::string& name) {
    return scratch / tree / "saves" / name_for(row, name);
}

}  // namespace
}  // namespace save_targets

// Both layouts get the same row and user. user_ is used to initialise shell_ and saved_, so the
// class must keep declaring it before them.
SaveTarget::SaveTarget(const SaveTargetCase& row, const std::filesystem::path& scratch, const std::string& name)
    : scratch_(scratch),
      user_(save_targets::user_for(row)),
      shell_(row.kind, save_targets::layout_path(scratch, "shell", row, name), scratch / "shell" / "elsewhere", user_),
      saved_(row.kind, save_targets::layout_path(scratch, "harbrix", row, name), scratch / "harbrix" / "elsewhere",
             user_) {
    // The user the row is run as must reach its folders and keep its own configuration.
    ::chmod(scratch_.c_str(), 0755);
    // The chmod follows because the umask can narrow what create_directories makes. These top
    // folders stay with the user running the tests; the row's user is given just the folders that
    // plant() makes inside them.
    for (const char* tree : {"shell", "harbrix"}) {
        std::filesystem::create_directories(scratch_ / tree);
        ::chmod((scratch_ / tree).c_str(), 0755);
    }
    std::filesystem::create_directories(scratch_ / "config");
    save_targets::own(scratch_ / "config", user_);
}

std::optional<std::string> SaveTarget::plant() {
    if (auto problem = shell_.plant()) return problem;
    return saved_.plant();
}

RunResult SaveTarget::run(const std::vector<std::string>& args) const {
    // A save to a name in /dev meets a /dev of its own, in the scratch folder.
    RunOptions options;
    options.env = save_seam_environment(seam_, put_from_.string(), put_from_.empty() ? "" : path().string());
    if (saved_.kind() == SaveTargetKind::Stdout) options.launcher = private_dev(scratch_ / "dev");
    // Run directly when there is no user to change to.
    if (user_.uid == ::geteuid() && user_.gid == ::getegid()) return run_harbrix(args, options);
    // The probe takes the user id, the group id, the program and then the program's own arguments.
    // The configuration folder is the one the constructor gave to this user.
    std::vector<std::string> dropped{std::to_string(user_.uid), std::to_string(user_.gid), harbrix_binary()};
    dropped.insert(dropped.end(), args.begin(), args.end());
    options.config_home = (scratch_ / "config").string();
    return run_program(probe_binary("as_user_probe"), dropped, options);
}

// Has the probe open the shell tree's path as `>` does, as the row's user, with `bytes` as its
// input. Status 0 means written and 1 means refused; any other status is a failure of the test.
// "666" is the mode asked for before the umask. For Stdout nothing is run, and true stands for the
// write that `>` would have made.
bool SaveTarget::redirect(const std::string& bytes) {
    if (shell_.kind() == SaveTargetKind::Stdout) return true;
    const RunResult opened =
        run_program(probe_binary("as_user_probe"),
                    {std::to_string(user_.uid), std::to_string(user_.gid), "--redirect", shell_.path().string(), "666"},
                    {.input = bytes});
    EXPECT_TRUE(opened.status == 0 || opened.status == 1) << opened.err;
    return opened.status == 0;
}

void SaveTarget::expect_like_redirection(const RunResult& run, bool redirected, const std::string& bytes,
                                         const std::string& out, const std::string& refused) {
    if (saved_.kind() == SaveTargetKind::Stdout) {
        // What `>` would have written to the pipe, and nothing after it: the save's own line
        // would land in the document.
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, bytes);
        EXPECT_EQ(temporaries_in(scratch_ / "dev"), std::vector<std::string>{});
        return;
    }
    // The save has to go the way `>` went: success with its usual output, or status 2 with the
    // message expected for a refusal.
    if (redirected) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, out);
    } else {
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_EQ(run.err, refused);
    }
    // A snapshot shows a FIFO only as an entry, without the bytes that passed through it, so those
    // are compared here. By now both writers have ended, as fifo_received() needs.
    if (saved_.kind() == SaveTargetKind::Fifo) {
        EXPECT_EQ(shell_.fifo_received(), redirected ? bytes : "");
        EXPECT_EQ(saved_.fifo_received(), redirected ? bytes : "");
    }
    // Compares everything in the two trees: contents, modes, owners, links, attributes and flags,
    // in the elsewhere folder as well as beside the target.
    EXPECT_EQ(SaveLayout::snapshot(scratch_ / "harbrix"), SaveLayout::snapshot(scratch_ / "shell"));
    // A leftover would already make the snapshots differ; this check names it.
    EXPECT_EQ(saved_.temporaries(), std::vector<std::string>{});
}

void expect_saves_as_redirection(SaveTargetNeeds needs, const RedirectedSave& save, SaveSeam seam) {
    {
        TempDir scratch;
        // GTEST_SKIP returns from the function, so an unmet need skips all of its rows at once.
        // The probe has a scratch folder of its own, which is gone before the first row starts.
        if (auto reason = save_targets::unmet(needs, scratch.path())) GTEST_SKIP() << *reason;
    }
    for (const auto& row : save_target_cases()) {
        if (row.needs != needs) continue;
        if (row.kind == SaveTargetKind::Stdout) {
            if (auto reason = private_dev_refused()) {
                // Printed instead of using GTEST_SKIP, which would return here and drop the rows
                // that follow.
                std::cout << "[  SKIPPED ] the row of " << row.name << ": " << *reason << "\n";
                continue;
            }
        }
        SCOPED_TRACE(row.name);
        // Declared before the target, so it is destroyed after it: the layouts must stop their
        // readers and make their folders writable again before the scratch folder is removed.
        TempDir scratch;
        SaveTarget target(row, scratch.path(), save.name);
        target.set_seam(seam);
        if (auto problem = target.plant()) {
            ADD_FAILURE() << *problem;
            continue;
        }
        // Both opens run under the row's umask, which their children inherit.
        const mode_t tests_umask = ::umask(row.umask.value_or(0));
        // The umask can be read only by setting it, so a row without one has just had it set to 0,
        // and the tests' own is put back before anything runs. With 022 in force, a row of 077
        // runs under 077 and returns to 022 afterwards.
        if (!row.umask) ::umask(tests_umask);
        const bool redirected = target.redirect(save.bytes);
        // Checks the table itself. The comparison below uses what `>` really did, so it still
        // makes sense when the table is wrong about this machine.
        EXPECT_EQ(redirected, row.redirection_writes) << "what `>` did is not what the table says";
        const RunResult run = save.save(target);
        ::umask(tests_umask);
        const std::string out = target.path().string();
        target.expect_like_redirection(run, redirected, save.bytes, save.out(out), save.refused(out));
    }
}

namespace save_targets {
namespace {

// These words end the trace of a failed check, so they read as the place where a save was made.
// The switch has no default, which lets the compiler warn when a new seam has no text here.
const char* seam_name(SaveSeam seam) {
    switch (seam) {
        case SaveSeam::Machine:
            break;
        case SaveSeam::NoNamelessFiles:
            return "in folders without nameless files";
        case SaveSeam::NoDescriptorLinks:
            return "where a nameless file cannot be named";
        case SaveSeam::NoFallocate:
            return "where no room is reserved ahead";
        case SaveSeam::LateQuota:
            return "with a quota told only at the flush";
        case SaveSeam::LateQuotaLosesBytes:
            return "losing what a refused flush held";
        case SaveSeam::SmallBlocks:
            return "in blocks of 1 KiB with 2 KiB free";
        case SaveSeam::NoPrivateModes:
            return "on a file system that keeps no private access";
        case SaveSeam::EndWritesOnly:
            return "where writes are taken only at a file's end";
        case SaveSeam::CutsOnlyToZero:
            return "where a file is cut only to nothing";
        case SaveSeam::QuotaAtClose:
            return "with a quota told only at the close";
        case SaveSeam::QuotaAtCloseLosesBytes:
            return "losing what a refused close held";
        case SaveSeam::NoRenameOver:
            return "where a rename onto a taken name is refused";
        case SaveSeam::NoRename:
            return "where every rename is refused";
        case SaveSeam::NoHide:
            return "where an open file cannot be hidden";
        case SaveSeam::NoSpareDescriptor:
            return "with no descriptor to spare";
        case SaveSeam::SmallQuotaAtClose:
            return "with 16 KiB of quota, told only at the close";
        case SaveSeam::RemakesRemovedNames:
            return "where a name removed while open is made again at the close";
        case SaveSeam::AtDescriptorLimit:
            return "at the limit of descriptors while a save holds its files";
        case SaveSeam::NoDescriptorsAfterRequest:
            return "with no descriptor left once the request has gone out";
        case SaveSeam::NoLocks:
            return "on a share that keeps no locks";
        case SaveSeam::IndirectBlocks:
            return "on ext2 of 1 KiB blocks with 12 free";
        case SaveSeam::QuotaOfAFileAtClose:
            return "with 8 KiB of quota a file, told only at the close";
        case SaveSeam::NoRemoveOf:
            return "where a file it took is never removed";
        case SaveSeam::KeepsFirstBytes:
            return "that keeps only the first 20 bytes of a file";
        case SaveSeam::SwappedBeforeTheSweepsOpen:
            return "with another file put at a leftover's name before the sweep opens it";
        case SaveSeam::LinkedBeforeTheSweepsOpen:
            return "with a leftover given a second name before the sweep opens it";
        case SaveSeam::GivenAwayBeforeTheSweepsOpen:
            return "with a leftover given to another user before the sweep opens it";
        case SaveSeam::SweptInTheMakersLock:
            return "with a new file's name removed before its maker's lock";
        case SaveSeam::ReplacedInTheMakersLock:
            return "with another file at a new file's name before its maker's lock";
        case SaveSeam::SwappedInTheCleanUp:
            return "with another file put at a listed name during its clean-up";
    }
    return "on this machine's file system";
}

// The variable that asks the preloaded seam for `seam`; none for the machine as it is.
const char* seam_variable(SaveSeam seam) {
    // The caller must expect a null pointer for Machine. A seam added to the enum needs a case
    // both here and in seam_name().
    switch (seam) {
        case SaveSeam::Machine:
            return nullptr;
        case SaveSeam::NoNamelessFiles:
            return "SAVE_SEAM_NO_NAMELESS";
        case SaveSeam::NoDescriptorLinks:
            return "SAVE_SEAM_NO_FD_LINKS";
        case SaveSeam::NoFallocate:
            return "SAVE_SEAM_NO_FALLOCATE";
        case SaveSeam::LateQuota:
            return "SAVE_SEAM_LATE_QUOTA";
        case SaveSeam::LateQuotaLosesBytes:
            return "SAVE_SEAM_LATE_QUOTA_LOST";
        case SaveSeam::SmallBlocks:
            return "SAVE_SEAM_SMALL_BLOCKS";
        case SaveSeam::NoPrivateModes:
            return "SAVE_SEAM_NO_MODES";
        case SaveSeam::EndWritesOnly:
            return "SAVE_SEAM_END_WRITES";
        case SaveSeam::CutsOnlyToZero:
            return "SAVE_SEAM_ZERO_CUTS";
        case SaveSeam::QuotaAtClose:
            return "SAVE_SEAM_CLOSE_QUOTA";
        case SaveSeam::QuotaAtCloseLosesBytes:
            return "SAVE_SEAM_CLOSE_QUOTA_LOST";
        case SaveSeam::NoRenameOver:
            return "SAVE_SEAM_NO_RENAME_OVER";
        case SaveSeam::NoRename:
            return "SAVE_SEAM_NO_RENAME";
        case SaveSeam::NoHide:
            return "SAVE_SEAM_NO_HIDE";
        case SaveSeam::NoSpareDescriptor:
            return "SAVE_SEAM_NO_SPARE_FD";
        case SaveSeam::SmallQuotaAtClose:
            return "SAVE_SEAM_SMALL_QUOTA";
        case SaveSeam::RemakesRemovedNames:
            return "SAVE_SEAM_REMAKE_AT_CLOSE";
        case SaveSeam::AtDescriptorLimit:
            return "SAVE_SEAM_AT_DESCRIPTOR_LIMIT";
        case SaveSeam::NoDescriptorsAfterRequest:
            return "SAVE_SEAM_NO_DESCRIPTORS_AFTER_REQUEST";
        case SaveSeam::NoLocks:
            return "SAVE_SEAM_NO_LOCKS";
        case SaveSeam::IndirectBlocks:
            return "SAVE_SEAM_INDIRECT_BLOCKS";
        case SaveSeam::QuotaOfAFileAtClose:
            return "SAVE_SEAM_CLOSE_QUOTA_OF";
        case SaveSeam::NoRemoveOf:
            return "SAVE_SEAM_NO_REMOVE_OF";
        case SaveSeam::KeepsFirstBytes:
            return "SAVE_SEAM_KEEPS_BYTES";
        case SaveSeam::SwappedBeforeTheSweepsOpen:
            return "SAVE_SEAM_SWEEP_OPEN_SWAP";
        case SaveSeam::LinkedBeforeTheSweepsOpen:
            return "SAVE_SEAM_SWEEP_OPEN_LINK";
        case SaveSeam::GivenAwayBeforeTheSweepsOpen:
            return "SAVE_SEAM_SWEEP_OPEN_GIVE";
        // The two share a variable, so the environment can tell them apart only by the file that
        // sweep_window_environment() adds when it is given one.
        case SaveSeam::SweptInTheMakersLock:
        case SaveSeam::ReplacedInTheMakersLock:
            return "SAVE_SEAM_MAKERS_LOCK_TAKE";
        case SaveSeam::SwappedInTheCleanUp:
            return "SAVE_SEAM_CLEANUP_SWAP";
    }
    return nullptr;
}

// The folder's names, in the order listed.
std::vector<std::string> names_in(const fs::path& folder) {
    // Throws when the folder does not exist, unlike temporaries_in(). The order does not matter to
    // the callers here, who expect exactly one name.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// The environment of a run on every seam of `seams` (none for the machine as it is), with
// `put_from` put at `put_at` as save_seam_environment() puts it.
std::vector<std::pair<std::string, std::string>> environment_of(const std::vector<SaveSeam>& seams,
                                                                const std::string& put_from = {},
                                                                const std::string& put_at = {},
                                                                const std::string& flush_log = {}) {
    // With nothing asked for the environment stays empty, so the program runs without the
    // preloaded library at all. A file to put in place or a flush log needs the library even when
    // no seam is chosen.
    if (seams.empty() && put_from.empty() && flush_log.empty()) return {};
    auto env = save_seams_environment(seams);
    if (!put_from.empty()) {
        env.emplace_back("SAVE_SEAM_PUT_FROM", put_from);
        env.emplace_back("SAVE_SEAM_PUT_AT", put_at);
    }
    if (!flush_log.empty()) env.emplace_back("SAVE_SEAM_FLUSH_LOG", flush_log);
    return env;
}

// The rows of a new file that nothing may refuse.
void expect_new_files_saved(const NewFileSave& save, const std::vector<SaveSeam>& seams) {
    for (const auto kind : {SaveTargetKind::LongNewName, SaveTargetKind::AppendOnlyNew}) {
        TempDir scratch;
        const bool append_only = kind == SaveTargetKind::AppendOnlyNew;
        SCOPED_TRACE(append_only ? "a new path in an append-only folder" : "a new name of 255 bytes");
        if (append_only) {
            if (auto reason = unmet(SaveTargetNeeds::AppendOnly, scratch.path())) {
                std::cout << "[  SKIPPED ] the append-only row: " << *reason << "\n";
                continue;
            }
        }
        const fs::path folder = scratch.path() / "saves";
        // Only the kind matters here: name_for() stretches the name to 255 bytes for LongNewName
        // and leaves it alone for AppendOnlyNew.
        const SaveTargetCase row{.name = "", .kind = kind};
        // Comes after `scratch`, so its destructor takes the append-only flag off the folder
        // before the scratch folder is removed.
        SaveLayout layout(kind, folder / name_for(row, save.name), scratch.path() / "elsewhere");
        if (auto problem = layout.plant()) {
            ADD_FAILURE() << *problem;
            continue;
        }
        const std::string out = layout.path().string();
        const RunResult run = save.save(out, {.env = environment_of(seams)}, NewFileRow::NewPath);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, save.out(out));
        EXPECT_EQ(read_file(layout.path()), save.bytes);
        struct stat info {};
        EXPECT_EQ(::lstat(out.c_str(), &info), 0);
        // No umask is set for this run, so save.mode has to hold under whatever umask the tests
        // were started with.
        EXPECT_EQ(info.st_mode & 07777, save.mode);
        // The new file must be alone in its folder. In the append-only row a temporary name could
        // not even be removed, so this fails if the save ever made one there.
        EXPECT_EQ(names_in(folder), std::vector<std::string>{layout.path().filename().string()});
    }
}

// The rows of a path that another file takes, before the save or while it writes.
void expect_taken_paths_refused(const NewFileSave& save, const std::vector<SaveSeam>& seams) {
    const std::string theirs = "someone else's file, kept";
    for (const auto row : {NewFileRow::TargetThere, NewFileRow::TargetPutInPlace}) {
        // In one row the file is at the path before the program starts. In the other it waits
        // outside the folder, and the preloaded library is told to put it at the path during the
        // save.
        const bool meanwhile = row == NewFileRow::TargetPutInPlace;
        SCOPED_TRACE(meanwhile ? "a file put at the path while the save writes" : "a file at the path before");
        TempDir scratch;
        const fs::path folder = scratch.path() / "saves";
        fs::create_directories(folder);
        const fs::path out = folder / save.name;
        const fs::path put = scratch.path() / "theirs";
        write_file(meanwhile ? put : out, theirs);
        const RunResult run = save.save(
            out.string(), {.env = meanwhile ? environment_of(seams, put.string(), out.string()) : environment_of(seams)},
            row);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.out, "");
        // The two cases carry different messages, so a file that turns up midway must be reported
        // as such and not as one that was there from the start.
        EXPECT_EQ(run.err, meanwhile ? save.replaced(out.string()) : save.existing(out.string()));
        // A refusal must leave the other file's bytes as they were and, by the next check, leave
        // nothing of its own beside it.
        EXPECT_EQ(read_file(out), theirs);
        EXPECT_EQ(names_in(folder), std::vector<std::string>{save.name});
    }
}

// The seam's library where every user may load it: a save run as another user loads it too,
// and the build tree may lie in a folder private to the caller. One copy for the process, in a
// folder of its own that goes when the process ends.
const std::string& reachable_seam_library() {
    struct Copy {
        TempDir folder;
        std::string library;
        Copy() {
            // Another user needs the right to pass through the folder and the right to read the
            // copy. The modes are set outright so that they depend neither on the umask nor on how
            // the build left the library.
            std::filesystem::permissions(folder.path(), std::filesystem::perms(0755));
            const auto copy = folder.path() / "save_seam_preload.so";
            std::filesystem::copy_file(probe_binary("save_seam_preload.so"), copy);
            std::filesystem::permissions(copy, std::filesystem::perms(0644));
            library = copy.string();
        }
    };
    // Made at the first call and kept until the process exits, so the path stays good for each
    // later run.
    static const Copy copy;
    return copy.library;
}

}  // namespace
}  // namespace save_targets

std::vector<std::pair<std::string, std::string>> save_seams_environment(const std::vector<SaveSeam>& seams,
                                                                        const std::string& take_from,
                                                                        const std::string& take_at) {
    // The library is always named here, even for an empty list of seams; environment_of() is the
    // one that leaves it out when nothing is asked for.
    std::vector<std::pair<std::string, std::string>> env{
        {"LD_PRELOAD", preload_into_harbrix(save_targets::reachable_seam_library())}};
    for (const SaveSeam seam : seams) {
        if (const char* variable = save_targets::seam_variable(seam)) {
            // Some seams take a value in place of a plain "1". The 8192 is the "8 KiB of quota a
            // file" and the 20 the "first 20 bytes" of seam_name(), so the number and its text
            // have to change together.
            env.emplace_back(variable, seam == SaveSeam::QuotaOfAFileAtClose ? "8192"
                                       : seam == SaveSeam::NoRemoveOf        ? ""
                                       : seam == SaveSeam::KeepsFirstBytes   ? "20"
                                                                             : "1");
        }
    }
    if (!take_from.empty()) {
        env.emplace_back("SAVE_SEAM_TAKE_FROM", take_from);
        env.emplace_back("SAVE_SEAM_TAKE_AT", take_at);
    }
    return env;
}

std::vector<std::pair<std::string, std::string>> save_seam_environment(SaveSeam seam, const std::string& put_from,
                                                                       const std::string& put_at,
                                                                       const std::string& flush_log) {
    // Machine becomes an empty list, so that with no file to put and no flush log the result is an
    // empty environment.
    return save_targets::environment_of(seam == SaveSeam::Machine ? std::vector<SaveSeam>{} : std::vector{seam},
                                        put_from, put_at, flush_log);
}

std::vector<std::pair<std::string, std::string>> sweep_window_environment(
    SaveSeam window, const std::string& at, const std::string& file,
    const std::vector<SaveSeam>& seams) {
    // `window` must be a seam that has a variable, so not Machine. Its variable is given the path
    // `at` as its value, while the seams in the list get their values from
    // save_seams_environment(); the window seam therefore does not belong in that list.
    auto env = save_seams_environment(seams);
    env.emplace_back(save_targets::seam_variable(window), at);
    if (!file.empty()) env.emplace_back("SAVE_SEAM_WINDOW_FILE", file);
    return env;
}

const std::vector<SeamedFileSystem>& file_systems_without_room_ahead() {
    using S = SaveSeam;
    // Every system here lacks room reserved ahead. The first has no other limit, the next two add
    // one each, and the last has both of those and no nameless files either, which shuts off
    // several ways of saving at once.
    static const std::vector<SeamedFileSystem> systems = {
        {"where no room is reserved ahead", {S::NoFallocate}},
        {"where no room is reserved ahead and writes are taken only at a file's end", {S::NoFallocate, S::EndWritesOnly}},
        {"where no room is reserved ahead and a file is cut only to nothing", {S::NoFallocate, S::CutsOnlyToZero}},
        {"on a share of object storage without nameless files",
         {S::NoNamelessFiles, S::NoFallocate, S::EndWritesOnly, S::CutsOnlyToZero}},
    };
    return systems;
}

// Here a file that appears at the path during the save is written over, as `>` would do, while
// expect_taken_paths_refused() expects a refusal in the same situation. Which one applies depends
// on the kind of save passed in.
void expect_saves_into_a_file_put_in_place(const RedirectedSave& save) {
    using namespace save_targets;
    for (const auto seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles, SaveSeam::NoDescriptorLinks}) {
        SCOPED_TRACE(seam_name(seam));
        TempDir scratch;
        SaveTarget target({.name = "", .kind = SaveTargetKind::NewPath}, scratch.path(), save.name);
        if (auto problem = target.plant()) {
            ADD_FAILURE() << *problem;
            continue;
        }
        target.set_seam(seam);
        const fs::path theirs = scratch.path() / "theirs";
        write_file(theirs, kOlder);
        // Only noted here: run() hands the library this file and the target's path when the save
        // starts.
        target.put_while_saving(theirs);
        const RunResult run = save.save(target);
        const std::string out = target.path().string();
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, save.out(out));
        EXPECT_EQ(read_file(target.path()), save.bytes);
        EXPECT_EQ(names_in(target.path().parent_path()), std::vector<std::string>{save.name});
        // Without this the test could pass for the wrong reason: had the file never been moved to
        // the path, the save would simply have made a new one with the same result.
        EXPECT_FALSE(fs::exists(theirs)) << "the file was never put in place";
    }
}

// Runs the new-file rows and the taken-path rows on 3 + 4 = 7 systems. With two rows of each sort
// that makes 28 saves, or 21 where the append-only row has to be skipped.
void expect_saves_new_files(const NewFileSave& save) {
    using namespace save_targets;
    std::vector<SeamedFileSystem> systems;
    for (const auto seam : {SaveSeam::Machine, SaveSeam::NoNamelessFiles, SaveSeam::NoDescriptorLinks}) {
        // Machine gets an empty list of seams, so its runs go without the preloaded library unless
        // a file has to be put in place.
        systems.push_back({seam_name(seam), seam == SaveSeam::Machine ? std::vector<SaveSeam>{} : std::vector{seam}});
    }
    for (const auto& system : file_systems_without_room_ahead()) systems.push_back(system);
    for (const auto& system : systems) {
        SCOPED_TRACE(system.name);
        expect_new_files_saved(save, system.seams);
        expect_taken_paths_refused(save, system.seams);
    }
}

// Looks for ".tmp." anywhere in a name, in this folder and not in those below it. A folder that
// does not exist has no temporaries, which the rows with a missing parent or with /dev/stdout rely
// on.
std::vector<std::string> temporaries_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp.") != std::string::npos) names.push_back(name);
    }
    return names;
}

}  // namespace harbrix::testing
