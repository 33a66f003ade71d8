#pragma once
// The folder trees of a dev copy: the seed copied in, and a refreshed copy moved into place.

#include <string>
#include <string_view>

#include "core/failure.hpp"
#include "core/result.hpp"

namespace harbrix {

// Copies files and folders; a link is made again as the same link, never followed, and a link
// at the target is never written through.
Status copy_folder_tree(const std::string& source, const std::string& target);
std::string path_with_suffix(std::string_view path, std::string_view suffix);
// Moves without ever replacing what is at `to`.
Status move_path(const std::string& from, const std::string& to);
// Moves the copy at `folder` to `previous` and `fresh` into its place. When `fresh` cannot take
// the name, the copy that had it is moved back; the failure says so, or where that copy is now.
Status swap_in_copy(const std::string& folder, const std::string& fresh, const std::string& previous);

}  // namespace harbrix
