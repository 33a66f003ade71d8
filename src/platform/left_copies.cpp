#include "platform/left_copies.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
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

// Whether the last name of `path` (from the folder open on `folder`) is longer than its folder
// allows a name to be.
bool longer_than_allowed(int folder, const std::string& path) {
    const auto slash = path.find_last_of('/');
    const std::size_t length = slash == std::string::npos ? path.size() : path.size() - slash - 1;
    const std::string holder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const Fd opened(::openat(folder, holder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    const long allowed = opened.valid() ? ::fpathconf(opened.get(), _PC_NAME_MAX) : -1;
    return allowed > 0 && length > static_cast<std::size_t>(allowed);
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
    NameTaken taken = NameTaken::LeftByARun;
};

using Listing = std::unique_ptr<DIR, int (*)(DIR*)>;
// How a name of the listing of the folder open on the given descriptor is taken.
using Named = std::function<NameTaken(int folder, std::string_view name)>;

// Whether `info` is a file taken so under its name.
bool taken_as(const struct stat& info, NameTaken taken) {
    if (taken == NameTaken::WhateverItsLinks) {
        return S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
    }
    return taken == NameTaken::LeftByARun && left_by_a_run(info);
}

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
        const NameTaken taken = named(folder, entry->d_name);
        if (taken == NameTaken::No ||
            ::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !taken_as(info, taken)) {
            continue;
        }
        left.push_back(Candidate{entry->d_name, FileIdentity{info.st_dev, info.st_ino}, taken});
    }
    std::sort(left.begin(), left.end(),
              [](const Candidate& a, const Candidate& b) { return a.name < b.name; });
    return left;
}

// Looks at names alone, whatever else the folder holds.
Named by_name(const std::function<NameTaken(std::string_view)>& named) {
    return [&named](int, std::string_view name) { return named(name); };
}

// What the name of a candidate holds once opened: another file or none (Other), the very file
// listed but no longer taken as it was (a second name or another owner since: Kept), that file
// with its live maker's lock on it (Held), or that file, a dead run's (Left).
enum class Found { Other, Kept, Held, Left };
struct Opened {
    Fd file;
    Found found = Found::Other;
};

// The candidate in the open folder `folder` opened for reading, judged as it is now (another
// file may have been put at its name since, or this one given a second name or another owner),
// with its maker's lock taken here (platform/writer_lock.hpp) where it is a dead run's; the
// file is held open for a Held one too, for Left ones alone else. A name that cannot be opened
// for a reason other than its absence is Kept: the file listed may still be there.
Opened open_if_left(int folder, const Candidate& candidate) {
    Opened opened{Fd(::openat(folder, candidate.name.c_str(),
                              O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)),
                  Found::Other};
    struct stat info {};
    if (!opened.file.valid()) {
        if (errno != ENOENT) opened.found = Found::Kept;
        return opened;
    }
    if (::fstat(opened.file.get(), &info) != 0) {
        opened.found = Found::Kept;
    } else if (info.st_dev == candidate.identity.device &&
               info.st_ino == candidate.identity.inode) {
        opened.found = !taken_as(info, candidate.taken) ? Found::Kept
                       : lock_if_left(opened.file.get()) ? Found::Left
                       : errno == EAGAIN || errno == EACCES ? Found::Held
                                                            : Found::Kept;
    }
    if (opened.found != Found::Left && opened.found != Found::Held) opened.file.reset();
    return opened;
}

// Removes the candidate where it is a dead run's, once `examine` let it go: the errno value
// of a removal refused, else 0. The lock is held through the removal by a second descriptor of
// this open, so that a maker that made the file a moment ago and locks it only now finds its
// name gone, and makes another, rather than lose its file after its lock. A share that will not
// remove a file still open (a FUSE share that cannot hide it) refuses that, with EBUSY or, where
// it will not say why, EPERM, or with the refusal of the rename that would hide it (EACCES, a
// share that renames nothing): there the file is judged again (its name held to the file listed,
// asked while it is open) and removed with nothing of this run holding it, since a maker that
// locks it in between holds it open, which such a share refuses to remove just the same.
// Where the name, once the removal was tried again, holds another file or none, the file let go
// is gone from it; where it still holds that very file, kept (judged a live run's now, given a
// second name, or not to be opened), the file stays, refused. What the removal said, then, of
// one let go; nothing of one not let go.
std::optional<int> remove_if_left(int folder, const Candidate& candidate,
                                  const LeftFileView& examine, const LeftFileReports& reports) {
    Opened opened = open_if_left(folder, candidate);
    if (opened.found == Found::Held && reports.held) reports.held(opened.file.get(), candidate.name);
    if (opened.found != Found::Left) return std::nullopt;
    Fd& file = opened.file;
    if (examine && !examine(file.get(), candidate.name)) return std::nullopt;
    int refused = 0;
    {
        const Fd holding(::fcntl(file.get(), F_DUPFD_CLOEXEC, 0));
        // Not removed: it stays as it is, and so it is said.
        if (!holding.valid()) return errno == 0 ? EMFILE : errno;
        refused = remove_and_close(folder, candidate.name, file, candidate.identity);
    }
    if (refused != EBUSY && refused != EPERM && refused != EACCES) return refused;
    opened = open_if_left(folder, candidate);
    if (opened.found == Found::Other) return 0;
    if (opened.found != Found::Left) return refused;
    return remove_and_close(folder, candidate.name, opened.file, candidate.identity);
}

// Removes from the folder `holder` (reached from the folder open on `parent`) what dead runs
// left there under a name `named` accepts, each once `examine` let it go: the errno value of the
// first removal refused, else 0. Every file is judged and removed once the listing is read.
int remove_from(int parent, const std::string& holder, const Named& named,
                const LeftFileView& examine, const LeftFileReports& reports = {}) {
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
        const std::optional<int> error = remove_if_left(opened, one, examine, reports);
        if (!error) continue;
        if (reports.gone) reports.gone(one.name, *error);
        if (refused == 0) refused = *error;
    }
    return refused;
}

// What a save making `name` sweeps (left_for()): the temporaries beside no set-aside file of
// their name, or, `spared_too`, those beside one as well, which such a sweep spares. Only the
// few names of that kind are looked at beside their set-aside name.
int remove_left_for(int folder, const std::string& name, bool spared_too,
                    const LeftFileView& examine, const LeftFileReports& reports = {}) {
    const auto slash = name.find_last_of('/');
    const std::string_view made = slash == std::string::npos
                                      ? std::string_view(name)
                                      : std::string_view(name).substr(slash + 1);
    return remove_from(
        folder, folder_of(name),
        [made, spared_too](int at, std::string_view one) {
            return left_for(one, made) && (spared_too || !set_aside_beside(at, one))
                       ? NameTaken::LeftByARun
                       : NameTaken::No;
        },
        examine, reports);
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

int remove_left_and_spared(const std::string& name, const LeftFileView& examine,
                           const LeftFileReports& reports) {
    return platform_left_copies::remove_left_for(AT_FDCWD, name, true, examine, reports);
}

int remove_left_named(const std::string& folder,
                      const std::function<NameTaken(std::string_view)>& named,
                      const LeftFileView& examine, const LeftFileReports& reports) {
    using namespace platform_left_copies;
    return remove_from(AT_FDCWD, folder, by_name(named), examine, reports);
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
    // loses nothing and taking one up may send a session signed out. But a name longer than
    // the folder allows stands nowhere: nothing was ever set aside under it (a user's long name
    // whose temporary is at that length already).
    struct stat info {};
    if (::fstatat(folder, at.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return true;
    const int error = errno;
    return error != ENOENT &&
           !(error == ENAMETOOLONG && platform_left_copies::longer_than_allowed(folder, at));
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
    return listing && !scan(listing.get(), [&](int, std::string_view name) {
                                return names_a_copy(name) ? NameTaken::LeftByARun : NameTaken::No;
                            }).empty();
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
