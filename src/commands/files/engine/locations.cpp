/*
 * Turns places, host keys and filter rules from text into values the files commands can show or
 * hand to the engine. The "env:" prefix decides how a place is resolved: an environment path is
 * normalised and may be refused, a local one is rebuilt as an absolute path. The host key check
 * compares the type a key line states with the type inside its decoded bytes, and its result joins
 * the host pattern to make one known_hosts line. No state is kept between calls; only relative
 * local paths depend on something outside the arguments, the working folder.
 */
#include "commands/files/engine/locations.hpp"

#include <openssl/sha.h>

#include <array>
#include <cerrno>

#include <fmt/format.h>

#include "core/base64.hpp"
#include "core/hex.hpp"
#include "platform/files.hpp"

namespace harbrix {
namespace engine_locations {
namespace {

constexpr std::array<std::string_view, 5> accepted_key_types{
    "ssh-ed25519", "ecdsa-sha2-nistp256", "ecdsa-sha2-nistp384", "ecdsa-sha2-nistp521", "ssh-rsa"};

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The returned views point into the caller's text, so that text must outlive them. Leading,
// trailing and repeated blanks yield no empty words.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && is_space(text[at])) ++at;
        const auto start = at;
        while (at < text.size() && !is_space(text[at])) ++at;
        if (at > start) found.push_back(text.substr(start, at - start));
    }
    return found;
}

}  // namespace
}  // namespace engine_locations

bool is_env_path(std::string_view argument) { return argument.starts_with("env:"); }

// The prefix is optional here: "env:/a//./b/" and "a/b" both become "a/b". The root in any
// spelling ("", "/", "env:") becomes the empty string, which callers test for.
Result<std::string> normalize_env_path(std::string_view argument) {
    std::string_view rest = argument;
    if (is_env_path(rest)) rest.remove_prefix(4);
    std::string path;
    std::size_t at = 0;
    while (at <= rest.size()) {
        auto end = rest.find('/', at);
        if (end == std::string_view::npos) end = rest.size();
        const auto segment = rest.substr(at, end - at);
        at = end + 1;
        if (segment.empty() || segment == ".") continue;
        // Refused rather than resolved, even where it would stay inside: "a/../b" fails too.
        if (segment == "..") {
            return make_unusable_failure(failure_format("An environment path cannot use \"..\": {}", argument));
        }
        if (!path.empty()) path += '/';
        path += segment;
    }
    return path;
}

std::string env_remote_path(std::string_view path) { return fmt::format("env:{}", path); }
std::string env_remote_root_path(std::string_view path) { return fmt::format("env:/{}", path); }

std::string absolute_local_path(std::string_view argument) {
    const std::string joined =
        argument.starts_with('/') ? std::string{argument} : platform::working_folder() + "/" + std::string{argument};
    std::vector<std::string_view> parts;
    std::string_view rest{joined};
    std::size_t at = 0;
    while (at <= rest.size()) {
        auto end = rest.find('/', at);
        if (end == std::string_view::npos) end = rest.size();
        const auto part = rest.substr(at, end - at);
        at = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // At the root there is nothing to pop, so "/../x" becomes "/x".
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string path;
    for (const auto part : parts) fmt::format_to(std::back_inserter(path), "/{}", part);
    return path.empty() ? std::string{"/"} : path;
}

Result<LocalFilesLocation> resolve_files_location(std::string_view argument) {
    if (!is_env_path(argument)) {
        auto path = absolute_local_path(argument);
        return LocalFilesLocation{false, path, path, path};
    }
    auto path = normalize_env_path(argument);
    if (!path) return path.failure();
    return LocalFilesLocation{true, *path, env_remote_path(*path), env_remote_root_path(*path)};
}

std::variant<std::string, HostKeyRefusal> check_environment_host_key(std::string_view served) {
    using namespace engine_locations;
    const auto found = words(served);
    if (found.empty()) {
        return HostKeyRefusal{
            "The platform does not serve this environment's SSH host key yet, so the connection cannot be verified "
            "and nothing was sent. The files commands never trust a key on first use; try again once the "
            "environment's access page shows its host key."};
    }
    const HostKeyRefusal unreadable{"The platform served a host key this CLI cannot read, so nothing was sent."};
    const auto type = found[0];
    // A line with a type but no key goes on with an empty key, which cannot pass the size check
    // below.
    const auto key = found.size() > 1 ? found[1] : std::string_view{};
    bool known = false;
    for (const auto accepted : accepted_key_types) known = known || accepted == type;
    if (!known) return unreadable;
    const auto decoded = decode_base64_padded(key);
    // The four bytes must exist before the loop reads them, and the later size() - 4 is unsigned
    // and would wrap on shorter input.
    if (!decoded || decoded->size() < 4) return unreadable;
    std::uint32_t length = 0;
    // The key blob opens with the length of its type name, highest byte first: 0, 0, 0, 11 gives
    // 11, the length of "ssh-ed25519". The cast stops bytes above 0x7f from being sign-extended
    // into the sum.
    for (int i = 0; i < 4; ++i) length = (length << 8U) | static_cast<unsigned char>((*decoded)[i]);
    // The length is checked against the stated type and the bytes left before it is used to cut
    // the name out, so a huge value cannot reach substr.
    if (length != type.size() || decoded->size() - 4 < length || decoded->substr(4, length) != type) {
        return unreadable;
    }
    return fmt::format("{} {}", type, key);
}

std::string known_hosts_pattern(std::string_view host, std::uint16_t port) {
    return port == 22 ? std::string{host} : fmt::format("[{}]:{}", host, port);
}

bool fits_one_setting(std::string_view text) {
    for (const char c : text) {
        // Compared as unsigned, so UTF-8 bytes from 0x80 up pass instead of looking negative where
        // char is signed. Empty text passes as well.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

std::vector<std::string> filter_arguments(const std::vector<std::string>& rules) {
    std::vector<std::string> arguments;
    for (const auto& rule : rules) {
        arguments.emplace_back("--filter");
        arguments.push_back(rule);
    }
    return arguments;
}

std::vector<std::string> copy_arguments(std::string_view source, std::string_view destination,
                                        const std::vector<std::string>& rules) {
    std::vector<std::string> arguments{"copy", std::string{source}, std::string{destination}, "--check-first"};
    for (auto& argument : filter_arguments(rules)) arguments.push_back(std::move(argument));
    return arguments;
}

std::string describe_exclusions(const std::vector<std::string>& rules) {
    std::string text;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        std::string shown = rules[i].size() < 2 ? std::string{} : rules[i].substr(2);
        for (auto at = shown.find("/**"); at != std::string::npos; at = shown.find("/**")) shown.erase(at, 3);
        if (i > 0) text += ", ";
        text += shown;
    }
    return text;
}

std::string sha256_hex(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    ::SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    // The digest is raw bytes and may hold zeros, so its size is passed explicitly instead of
    // being found by a terminator.
    return hex_encode(std::string_view(reinterpret_cast<const char*>(digest), sizeof digest));
}

}  // namespace harbrix
