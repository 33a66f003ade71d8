#include "commands/dev/tree_copy.hpp"

#include <filesystem>
#include <variant>

#include <fmt/format.h>

#include "platform/fd.hpp"
#include "platform/folder_copy.hpp"
#include "platform/private_files.hpp"

namespace harbrix {

Status copy_folder_tree(const std::string& source, const std::string& target) {
    const auto failed = [&] { return make_unusable_failure(failure_format("{} could not be copied.", source)); };
    const std::filesystem::path target_path{target};
    if (target_path.has_parent_path() && platform::make_folders(target_path.parent_path().string())) return failed();
    const platform::Fd from = platform::open_folder(source);
    if (!from.valid()) return failed();
    auto to = platform::open_real_directory(target, 0777);
    if (!std::holds_alternative<platform::Fd>(to)) return failed();
    if (!platform::copy_folder_contents(from.get(), std::get<platform::Fd>(to).get())) return failed();
    return ok_status();
}

std::string path_with_suffix(std::string_view path, std::string_view suffix) {
    return fmt::format("{}{}", path, suffix);
}

Status move_path(const std::string& from, const std::string& to) {
    const auto problem = platform::move_without_replacing(from, to);
    if (!problem) return ok_status();
    return make_unusable_failure(failure_format("{} could not be moved to {}: {}.", from, to, *problem));
}

Status swap_in_copy(const std::string& folder, const std::string& fresh, const std::string& previous) {
    HARBRIX_CHECK(move_path(folder, previous));
    const auto problem = platform::move_without_replacing(fresh, folder);
    if (!problem) return ok_status();
    // The folder the user named must not be left without a copy: the one that was there goes back.
    const auto failure = failure_format("{} could not be moved to {}: {}.", fresh, folder, *problem);
    if (const auto back = platform::move_without_replacing(previous, folder)) {
        return make_unusable_failure(failure_format(
            "{} Moving the copy that was there back failed too ({}), so it is now at {}.", failure, *back, previous));
    }
    return make_unusable_failure(failure_format("{} The copy that was there is back at {}.", failure, folder));
}

}  // namespace harbrix
