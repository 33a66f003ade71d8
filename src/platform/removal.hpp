#pragma once
// The one removal of a file this program made: a save's temporary, a reserve of room, a probe,
// a placeholder, what a dead run left. Beneath every save, and needing nothing but a
// descriptor and an identity.

#include <optional>
#include <string>

#include "platform/fd.hpp"
#include "platform/file_identity.hpp"

// The system's record of a file, known here by name alone.
struct stat;

namespace harbrix::platform {

// Whether `name` in the folder open on `folder` (AT_FDCWD for a path) is the regular file of
// `identity`, a link at the name not followed: the very file made, nothing put in its place.
bool names_the_file(int folder, const std::string& name, const FileIdentity& identity);
// As above, for a path.
bool names_the_file(const std::string& path, const FileIdentity& identity);

// Removes `name` in the folder open on `folder` (AT_FDCWD for a path) while it names the file
// of `identity`, which `file` holds open, and closes `file`. Whether the name is that file is
// asked while the file is open, so that no file made since can have its identity; before the
// close, a descriptor of the name alone (O_PATH, which opens nothing on a share) is found to be
// that very file, and it holds the identity across the close, after which the name is removed.
// So a file system that will not remove a file still open (a FUSE share hides one by renaming
// it, which the share may refuse) takes the removal, and one that makes a name again at the
// close of a file removed while open (rclone without its cache) finds nothing to make. Where no
// descriptor can be had for that, the name is removed while the file is open; a share that will
// not take that has it removed once the file is closed, where the file at the name is unchanged
// (remove_if_unchanged()), else it stays. A name that names another file, or none, is left
// alone. The errno value when the file stays at the name, else 0.
int remove_and_close(int folder, const std::string& name, Fd& file, const FileIdentity& identity);
// As above, for a path.
int remove_and_close(const std::string& path, Fd& file, const FileIdentity& identity);

// Removes the file a failed save made at `path` (remove_and_close()) and gives what the failure
// then adds: nothing where it went, else that it stays there (stays_there()). Without the
// file's identity nothing is removed, and it stays.
std::string remove_made_file(const std::string& path, Fd& file,
                             const std::optional<FileIdentity>& identity);

// The removal of a file once it is closed, where nothing held its identity across the close
// (no descriptor to spare): `name` in the folder open on `folder` (AT_FDCWD for a path) goes
// only while it is the regular file `before` describes (examined while it was open), unchanged
// to its change time, to the nanosecond: a file made at the name since, given the freed inode
// number, has a change time of its own. Async-signal-safe (fstatat and unlinkat alone), so that
// the signal's clean-up removes by the same rule. Nothing where the name is not that file (it
// stays), else the errno value of the removal, 0 where the name went or was gone already.
std::optional<int> remove_if_unchanged(int folder, const char* name, const struct ::stat& before);

}  // namespace harbrix::platform
