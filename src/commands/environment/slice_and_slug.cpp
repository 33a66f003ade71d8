/*
 * Checks the two inputs an environment is created with, using no network. Resource flags are
 * accepted only as a complete set or not at all, and a slug is either taken from the user or built
 * from the name. Both kinds of slug pass the same validation, so a derived slug can be refused
 * too.
 */
#include "commands/environment/slice_and_slug.hpp"

#include <vector>

#include <fmt/format.h>

#include "cli/tree/environment_lifecycle.hpp"
#include "core/utf8.hpp"

namespace harbrix {
namespace {

// Compares ranges directly instead of using the locale-dependent isalnum, so only ASCII passes.
bool is_slug_character(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Accepts "my-app" and refuses "a--b", "-ab" and "ab".
bool is_valid_slug(std::string_view slug) {
    if (slug.size() < 3 || slug.size() > 63) return false;
    if (!is_slug_character(slug.front()) || !is_slug_character(slug.back())) return false;
    for (std::size_t i = 0; i < slug.size(); ++i) {
        if (slug[i] == '-') {
            // Looking one back is in bounds because the check on the first character has already
            // ruled out a hyphen at index 0.
            if (slug[i - 1] == '-') return false;
        } else if (!is_slug_character(slug[i])) {
            return false;
        }
    }
    return true;
}

// A separator is only remembered, and written when the next letter or digit arrives. So " My
// App!" becomes "my-app": the leading space, the doubled space and the final mark leave no extra
// hyphens.
std::string derive_slug(std::string_view name) {
    std::string slug;
    bool hyphen_pending = false;
    for (char c : name) {
        // Bytes of characters outside ASCII are never letters a-z or digits, so each becomes a
        // separator like any other.
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (is_slug_character(lower)) {
            if (hyphen_pending && !slug.empty()) slug += '-';
            hyphen_pending = false;
            slug += lower;
        } else {
            hyphen_pending = true;
        }
    }
    // The cut can land just after a hyphen, so trimming has to follow it. With 62 letters, a space
    // and more text, character 63 is a hyphen and the result is 62 long.
    if (slug.size() > 63) slug.resize(63);
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}

}  // namespace

Result<std::optional<ResourceSlice>> read_resource_slice_flags(
    const cli::environment::EnvironmentSliceArgs& flags) {
    const std::pair<const std::optional<std::int64_t>*, const char*> all[] = {
        {&flags.cpu_request, "--cpu-request"},
        {&flags.cpu_limit, "--cpu-limit"},
        {&flags.memory_request, "--memory-request"},
        {&flags.memory_limit, "--memory-limit"},
        {&flags.storage_limit, "--storage-limit"},
    };
    std::vector<const char*> missing;
    for (const auto& [value, name] : all) {
        // Tests whether the flag was given, not its number, so an explicit 0 counts as present.
        if (!*value) missing.push_back(name);
    }
    // The 5 must match the number of rows in the table above.
    if (missing.size() == 5) return std::optional<ResourceSlice>();
    if (!missing.empty()) {
        return make_unusable_failure(fmt::format("A slice is all five dimensions or none: also pass {}.",
                                                 fmt::join(missing, ", ")));
    }
    return std::optional<ResourceSlice>(ResourceSlice{*flags.cpu_request, *flags.cpu_limit,
                                                      *flags.memory_request, *flags.memory_limit,
                                                      *flags.storage_limit});
}

std::string format_resource_slice_line(const ResourceSlice& slice) {
    return fmt::format("  Sized at {}m/{}m CPU (request/limit), {}MiB/{}MiB memory and {}MiB disk.",
                       slice.cpu_request, slice.cpu_limit, slice.memory_request, slice.memory_limit,
                       slice.storage_limit);
}

Result<std::string> check_or_derive_environment_slug(const std::optional<std::string>& given,
                                                     std::string_view name) {
    const std::string_view trimmed = given ? utf8::trim_white_space(*given) : std::string_view();
    // A blank slug counts as not given. A typed slug is not lower-cased, so "My-App" is refused
    // while the same name derives "my-app".
    std::string candidate = trimmed.empty() ? derive_slug(name) : std::string(trimmed);
    if (!is_valid_slug(candidate)) {
        return make_unusable_failure(fmt::format(
            "A slug is 3-63 characters of lowercase letters, digits and single hyphens, starting and "
            "ending with a letter or digit (got \"{}\").",
            candidate));
    }
    return candidate;
}

}  // namespace harbrix
