#pragma once
// Files with no name (O_TMPFILE), made in a folder and given a name there only once their bytes
// are whole: what the program's own new files (platform/atomic_file.hpp) and a save to a new
// path the user names (platform/named_path_save.hpp) are made as, so that a failed or
// interrupted save leaves nothing to remove.

#include <string>

#include "platform/fd.hpp"
#include "platform/file_identity.hpp"

namespace harbrix::platform {

// A file made with no name, or why not.
struct NamelessFile {
    Fd fd;
    // 0 when `fd` holds the file, else the errno value: EOPNOTSUPP where the folder has no
    // nameless files (a file system or kernel without them says so in one of three ways) or this
    // process could not name one; any other value is the folder's own failure, which a named
    // file would meet as well.
    int error = 0;
};

// A new file with no name in `folder`, created with `mode` (less the umask, or as the folder's
// default access list gives it), that can be given a name once its bytes are in (see
// NamelessFile for a failure). `named_later` is the name it takes before its move, if any: what
// a dead run left of that very file is removed first, as for a file made at such a name.
NamelessFile open_nameless(const std::string& folder, FileMode mode,
                           const std::string& named_later = {});

// Gives the nameless file open on `fd` the name `path`, never over anything there: through its
// /proc link, or by its descriptor alone where /proc is not there (which needs more rights).
// The errno value when it could not (EEXIST for a name that is taken), else 0.
int link_nameless(int fd, const std::string& path);

}  // namespace harbrix::platform
