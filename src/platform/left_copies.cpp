#include "platform/left_copies.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <vector>

#include "platform/fd.hpp"
#include "platform/file_identity.hpp"
#include "platform/file_steps.hpp"
#include "platform/removal.hpp"
#include "platform/writer_lock.hpp"

namespace harbrix::platform {
namespace platform_left_copies {
namespace {

// Whether `text` is all digits (a process id of this system), or all lowercase hex digits (the
// random or time part of a name), and of a length such a part has.
bool digits_only(std::string_view text, bool hex) {
    if (text.empty() || text.size() > (hex ? 32u : 10u)) return false;
    return std::all_of(text.begin(), text.end(), [hex](char c) {
        return (c >= '0' && c <= '9') || (hex && c >= 'a' && c <= 'f');
    });
}

// The kind of a name this program gives its temporaries (`<kind><pid>.<hex>`): `<name>.tmp.` for
// a save's temporary beside `<name>`, `.harbrix-room.tmp.` for a reserve of room,
// `.harbrix-probe.` for a probe; empty for any other name. The process id only keeps apart the
// names of runs alive at once: which of them still lives is no question it answers.
std::string_view temporary_kind(std::string_view name) {
    const auto last = name.rfind('.');
    if (last == std::string_view::npos || !digits_only(name.substr(last + 1), true)) return {};
    const std::string_view before = name.substr(0, last);
    const auto middle = before.rfind('.');
    if (middle == std::string_view::npos) return {};
    const std::string_view pid = before.substr(middle + 1);
    const std::string_view kind = before.substr(0, middle + 1);
    const bool ours = (kind.size() > 5 && kind.ends_with(".tmp.")) || kind == ".harbrix-probe.";
    if (!ours || !digits_only(pid, false)) return {};
    long long number = 0;
    for (const char c : pid) number = number * 10 + (c - '0');
    if (number <= 0 || number > INT_MAX) return {};
    return kind;
}

// Whether `name` is one a dead run may have left that a save making `made` (its base name)
// removes: the reserve's and the probe's names, which are this program's alone, and the
// temporaries of that very file, which share its kind. The temporaries of other names are left
// alone, since a folder the user saves into may hold another program's files named so.
bool left_for(std::string_view name, std::string_view made) {
    const std::string_view kind = temporary_kind(name);
    if (kind.empty()) return false;
    if (kind == ".harbrix-room.tmp." || kind == ".harbrix-probe.") return true;
    const std::string_view made_kind = temporary_kind(made);
    return !made_kind.empty() && kind == made_kind;
}

// What stands in a temporary's name where the copy a store keeps for one command has its own.
constexpr std::string_view kTemporaryKind = ".tmp.";
constexpr std::string_view kSetAsideKind = ".unrevoked.";

// `name` with its last `from` (the kind before the process id and the time) made `to`; empty
// where it holds none.
std::string with_kind(std::string_view name, std::string_view from, std::string_view to) {
    const auto at = name.rfind(from);
    if (at == std::string_view::npos) return {};
    return std::string(name.substr(0, at)) + std::string(to) +
           std::string(name.substr(at + from.size()));
}

// A file of this user found in the listing under such a name, as it was then.
struct Candidate {
    std::string name;
    FileIdentity identity;
};

using Listing = std::unique_ptr<DIR, int (*)(DIR*)>;
// Whether a name of the listing of the folder open on the given descriptor is one to look at.
using Named = std::function<bool(int folder, std::string_view name)>;

// The one scan of a folder for what runs left there: the files of the open listing under a name
// `named` accepts that are what a run leaves (left_by_a_run()), as the listing finds them, in
// the order of their names. Only those are kept, so that a folder of many names costs its
// listing and nothing per name, and they are kept whole before anything is done to one, so
// that nothing done to a file makes the reading skip a name.
std::vector<Candidate> scan(DIR* listing, const Named& named) {
    std::vector<Candidate> left;
    const int folder = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        struct stat info {};
        if (!named(folder, entry->d_name) ||
            ::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !left_by_a_run(info)) {
            continue;
        }
        left.push_back(Candidate{entry->d_name, FileIdentity{info.st_dev, info.st_ino}});
    }
    std::sort(left.begin(), left.end(),
              [](const Candidate& a, const Candidate& b) { return a.name < b.name; });
    return left;
}

// Looks at names alone, whatever else the folder holds.
Named by_name(const std::function<bool(std::string_view)>& named) {
    return [&named](int, std::string_view name) { return named(name); };
}

// The candidate in the open folder `folder` opened for reading, where it is still the file
// listed and still what a dead run leaves (another file may have been put at its name since, or
// this one given a second name or another owner), with its maker's lock taken here
// (platform/writer_lock.hpp): a dead run's. Invalid for any other.
Fd open_if_left(int folder, const Candidate& candidate) {
    Fd file(::openat(folder, candidate.name.c_str(),
                     O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !left_by_a_run(info) ||
        info.st_dev != candidate.identity.device || info.st_ino != candidate.identity.inode ||
        !lock_if_left(file.get())) {
        return Fd();
    }
    return file;
}

// Removes the candidate where it is a dead run's, once `examine` let it go: the errno value
// of a removal refused, else 0. The lock is held through the removal by a second descriptor of
// this open, so that a maker that made the file a moment ago and locks it only now finds its
// name gone, and makes another, rather than lose its file after its lock. A share that will not
// remove a file still open (a FUSE share that cannot hide it) refuses that, with EBUSY or, where
// it will not say why, EPERM: there the file is judged again (its name held to the file listed,
// asked while it is open) and removed with nothing of this run holding it, since a maker that
// locks it in between holds it open, which such a share refuses to remove just the same.
int remove_if_left(int folder, const Candidate& candidate, const LeftFileView& examine) {
    Fd file = open_if_left(folder, candidate);
    if (!file.valid()) return 0;
    if (examine && !examine(file.get(), candidate.name)) return 0;
    int refused = 0;
    {
        const Fd holding(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
        if (!holding.valid()) return 0;
        refused = remove_and_close(folder, candidate.name, file, candidate.identity);
    }
    if (refused != EBUSY && refused != EPERM) return refused;
    file = open_if_left(folder, candidate);
    return file.valid() ? remove_and_close(folder, candidate.name, file, candidate.identity) : 0;
}

// Removes from the folder `holder` (reached from the folder open on `parent`) what dead runs
// left there under a name `named` accepts, each once `examine` let it go: the errno value of the
// first removal refused, else 0. Every file is judged and removed once the listing is read.
int remove_from(int parent, const std::string& holder, const Named& named,
                const LeftFileView& examine) {
    const int opened = ::openat(parent, holder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (opened < 0) return 0;
    const Listing listing{::fdopendir(opened), ::closedir};
    if (!listing) {
        ::close(opened);
        return 0;
    }
    const auto left = scan(listing.get(), named);
    int refused = 0;
    for (const auto& one : left) {
        const int error = remove_if_left(opened, one, examine);
        if (refused == 0) refused = error;
    }
    return refused;
}

// What a save making `name` sweeps (left_for()): the temporaries beside no set-aside file of
// their name, or, `spared_too`, those beside one as well, which such a sweep spares. Only the
// few names of that kind are looked at beside their set-aside name.
int remove_left_for(int folder, const std::string& name, bool spared_too,
                    const LeftFileView& examine) {
    const auto slash = name.find_last_of('/');
    const std::string_view made = slash == std::string::npos
                                      ? std::string_view(name)
                                      : std::string_view(name).substr(slash + 1);
    return remove_from(
        folder, folder_of(name),
        [made, spared_too](int at, std::string_view one) {
            return left_for(one, made) && (spared_too || !set_aside_beside(at, one));
        },
        examine);
}

}  // namespace
}  // namespace platform_left_copies

bool left_by_a_run(const struct stat& info) {
    return S_ISREG(info.st_mode) && info.st_uid == ::geteuid() && info.st_nlink == 1;
}

int remove_left_by_dead_runs(int folder, const std::string& name, const LeftFileView& examine) {
    return platform_left_copies::remove_left_for(folder, name, false, examine);
}

int remove_left_by_dead_runs(const std::string& name, const LeftFileView& examine) {
    return remove_left_by_dead_runs(AT_FDCWD, name, examine);
}

int remove_left_and_spared(const std::string& name, const LeftFileView& examine) {
    return platform_left_copies::remove_left_for(AT_FDCWD, name, true, examine);
}

int remove_left_named(const std::string& folder,
                      const std::function<bool(std::string_view)>& named,
                      const LeftFileView& examine) {
    using namespace platform_left_copies;
    return remove_from(AT_FDCWD, folder, by_name(named), examine);
}

std::string set_aside_name_of(std::string_view temporary) {
    using namespace platform_left_copies;
    return with_kind(temporary, kTemporaryKind, kSetAsideKind);
}

bool set_aside_beside(int folder, std::string_view temporary) {
    const auto slash = temporary.find_last_of('/');
    const std::string_view name =
        slash == std::string_view::npos ? temporary : temporary.substr(slash + 1);
    const std::string aside = set_aside_name_of(name);
    if (aside.empty()) return false;
    const std::string at =
        slash == std::string_view::npos ? aside
                                        : std::string(temporary.substr(0, slash + 1)) + aside;
    // Whatever stands there (a file of another name too, one cut short, one locked, another
    // kind of file): a name that cannot be looked at is taken as standing, since sparing a copy
    // loses nothing and taking one up may send a session signed out.
    struct stat info {};
    return ::fstatat(folder, at.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

bool set_aside_beside(std::string_view temporary) { return set_aside_beside(AT_FDCWD, temporary); }

std::string temporary_set_aside_as(std::string_view set_aside) {
    using namespace platform_left_copies;
    return with_kind(set_aside, kSetAsideKind, kTemporaryKind);
}

bool holds_a_copy(const std::string& folder,
                  const std::function<bool(std::string_view)>& names_a_copy) {
    using namespace platform_left_copies;
    const Listing listing{::opendir(folder.c_str()), ::closedir};
    return listing && !scan(listing.get(), by_name(names_a_copy)).empty();
}

bool move_open_file_over(int fd, const std::string& from, const std::string& to) {
    // The identity is the open file's own, asked while its descriptor is open (after a close
    // its inode number may go to the next file made), and `from` is held to it just before the
    // rename. No rename takes a condition on what it moves, so a file put at `from` by another
    // process in the moment between the two would be moved in this one's place: renameat2's
    // RENAME_EXCHANGE could swap the two names and swap them back, but many shares have no
    // exchange, and the file it took the place of would then need a removal of its own. That
    // moment gives nothing to whoever could use it (a process that can put a file at `from`
    // can rename one over `to` itself), and what it leaves is told: `to` is asked after the
    // rename, and only this very file there is a move in place.
    struct stat open {};
    if (::fstat(fd, &open) != 0 || (open.st_mode & 077) != 0 || open.st_uid != ::geteuid()) {
        return false;
    }
    const FileIdentity identity{open.st_dev, open.st_ino};
    if (!names_the_file(AT_FDCWD, from, identity)) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) return false;
    (void)sync_folder(folder_of(to));
    return names_the_file(AT_FDCWD, to, identity);
}

}  // namespace harbrix::platform
