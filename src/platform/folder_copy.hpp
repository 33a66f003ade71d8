#pragma once
// Making, copying, moving and removing folder trees without following a link planted on either
// side, and without replacing anything already at the destination.

#include <string>

#include "platform/fd.hpp"
#include "platform/private_files.hpp"

namespace harbrix::platform {

// Opens an existing folder to copy from, links followed; an invalid Fd when it cannot.
Fd open_folder(const std::string& path);

// Copies what the open source folder holds into the open target folder. Folders are made (or
// entered) below the target only when they are real folders, a link in the source is made again
// as the same link, and a link or anything but a regular file already at a name in the target
// is refused, never written through. Each file is written as every save writes one: its room
// decided first, its bytes flushed, its close checked and the copy read back as the bytes
// copied, so that no copy a share refused at the close, or kept cut or changed, counts as
// whole. False on any failure.
bool copy_folder_contents(int source_folder, int target_folder);

// Removes the entry `name` of the open folder: a file or a link as itself, a folder with all it
// holds. Each step is made relative to the open folder above it and never through a link, so a
// link anywhere in the tree goes as a link and what it leads to stays. An entry that is not
// there counts as removed; a name that is no entry of the folder ("", ".", "..", or one holding
// a slash) is refused. A failure is the system's words alone.
PathProblem remove_tree_at(int folder, const std::string& name);

// remove_tree_at for the last name of `path`, in the folder above it (links on the way there
// followed): nothing there, or a folder above that is missing, counts as removed.
PathProblem remove_tree(const std::string& path);

// Makes the folder and any missing folders above it, each with the modes a new folder gets
// from the umask; a folder already there (links followed) is taken as it is. A failure is the
// system's words alone.
PathProblem make_folders(const std::string& path);

// Renames `from` to `to` only when nothing is at `to`: renameat2 with RENAME_NOREPLACE, else (on
// a file system without it) a link and unlink for a file, or an empty folder taken first and
// then renamed over for a folder. On any failure nothing is replaced, and the system's words
// say why.
PathProblem move_without_replacing(const std::string& from, const std::string& to);

}  // namespace harbrix::platform
