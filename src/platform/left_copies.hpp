#pragma once
// What a store does with the copies of one of its files that runs killed before their move left
// beside it (its temporaries): whether one still stays there, and a move of one into place, as
// the move of the run that made it would have moved it.

#include <functional>
#include <string>
#include <string_view>

namespace harbrix::platform {

// Whether the folder at `folder` holds, under a name `names_a_copy` accepts, a regular file of
// this user that no other name links (a file linked elsewhere too is no copy a run made).
bool holds_a_copy(const std::string& folder,
                  const std::function<bool(std::string_view)>& names_a_copy);

// Moves the file open on `fd`, reached at `from`, over `to` in the same folder: only while `from`
// still names that very file, and only where the file is private to this user (it gives others
// no access). The folder is flushed after; one that cannot be flushed only risks the move at a
// power loss. Whether the file is in place.
bool move_open_file_over(int fd, const std::string& from, const std::string& to);

}  // namespace harbrix::platform
