#pragma once
// The places the local files commands name ("env:" paths on the environment, paths on this
// computer), the environment's SSH host key as the platform serves it, and the argument lists
// handed to the copy engine. An environment path can never climb out of the environment, and a
// host key is taken only from the platform, never learnt from the server on first contact.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/failure.hpp"
#include "core/result.hpp"

namespace harbrix {

struct LocalFilesLocation {
    bool remote = false;
    // Remote: the normalised environment path (the root is empty). Local: the absolute path.
    std::string path;
    // Remote: "env:<path>" for the engine, "env:/<path>" as shown. Local: the path, both.
    std::string engine_form;
    std::string display_form;
};

bool is_env_path(std::string_view argument);
Result<std::string> normalize_env_path(std::string_view argument);
std::string env_remote_path(std::string_view path);
std::string env_remote_root_path(std::string_view path);
// The current folder joined with the argument and rebuilt part by part ("." dropped, ".."
// removing the part before it, never above the root). Never fails.
std::string absolute_local_path(std::string_view argument);
Result<LocalFilesLocation> resolve_files_location(std::string_view argument);

// The known-hosts key ("<type> <base64>", comment dropped), or the text that refuses it.
struct HostKeyRefusal {
    std::string message;
};
std::variant<std::string, HostKeyRefusal> check_environment_host_key(std::string_view served);
// The host as known_hosts names it: bare on port 22, "[host]:port" on any other.
std::string known_hosts_pattern(std::string_view host, std::uint16_t port);
// False when the text holds a blank or a control character, which would split or end a line of
// the settings it goes into: the ssh and rclone settings the user pastes into their files, and
// the known_hosts line the copy engine checks the host key against.
bool fits_one_setting(std::string_view text);

std::vector<std::string> filter_arguments(const std::vector<std::string>& rules);
std::vector<std::string> copy_arguments(std::string_view source, std::string_view destination,
                                        const std::vector<std::string>& rules);
std::string describe_exclusions(const std::vector<std::string>& rules);

std::string sha256_hex(std::string_view bytes);

}  // namespace harbrix
