/*
 * Prepares the company values a user types: slugs, roles and the invitation token. Deriving and
 * checking a slug share one character test and one upper limit, so a derived slug can fail the
 * check only by being too short. Slug and role failures are returned, not printed, and quote the
 * text they refuse.
 */
#include "commands/company/company_inputs.hpp"

#include <fmt/format.h>

#include "cli/inputs.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "json/record.hpp"

namespace harbrix {
namespace company_inputs {
namespace {

constexpr std::size_t kSlugMaximum = 63;
constexpr std::size_t kSlugMinimum = 3;

bool is_slug_character(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace
}  // namespace company_inputs

std::string derive_company_slug(std::string_view name) {
    using namespace company_inputs;
    // "Ab & Co" becomes "ab-co": the first space adds "-", then "&" and the second space find it
    // already there.
    std::string slug;
    // Byte by byte: every byte of a non-ASCII character is "anything else", and a run of them
    // collapses into the one "-" a whole character would give.
    for (char c : name) {
        c = lower_ascii_letter(c);
        if (is_slug_character(c)) {
            slug += c;
        } else if (slug.empty() || slug.back() != '-') {
            slug += '-';
        }
    }
    // Cut before trimming: a "-" that the cut leaves as the 63rd character is then removed below.
    // Trimming first could leave it at the end.
    if (slug.size() > kSlugMaximum) slug.resize(kSlugMaximum);
    const auto first = slug.find_first_not_of('-');
    // Nothing but hyphens, or nothing at all, as from "&&" or an empty name.
    if (first == std::string::npos) return {};
    const auto last = slug.find_last_not_of('-');
    return slug.substr(first, last - first + 1);
}

std::optional<CommandFailure> check_company_slug(std::string_view slug) {
    using namespace company_inputs;
    // The length test comes first and short-circuits, so front() and back() are not reached on an
    // empty slug.
    bool fine = slug.size() >= kSlugMinimum && slug.size() <= kSlugMaximum && slug.front() != '-' &&
                slug.back() != '-' && slug.find("--") == std::string_view::npos;
    for (char c : slug) fine = fine && (is_slug_character(c) || c == '-');
    if (fine) return std::nullopt;
    return make_unusable_failure(failure_format(
        "A slug is 3\u201363 characters of lowercase letters, digits and single hyphens, starting and ending with a "
        "letter or digit (got \"{}\").",
        slug));
}

CommandFailure make_role_failure(std::string_view typed) {
    return make_unusable_failure(failure_format("--role must be admin or member (got \"{}\").", typed));
}

// The comparison is case-sensitive, so "Admin" is refused. The refusal quotes the untrimmed text.
Result<api::CompanyRole> parse_company_role_option(std::string_view text) {
    const std::string_view word = utf8::trim_white_space(text);
    if (word == "admin") return api::CompanyRole::Admin;
    if (word == "member") return api::CompanyRole::Member;
    return make_role_failure(text);
}

std::string_view company_role_word(api::CompanyRole role) { return json::wire_word(role); }

Result<std::string> read_invitation_token(platform::Context& context, const GlobalOptions& globals) {
    return cli::read_secret_input(context, "token", globals.token_file, globals.token_stdin, kInvitationTokenMaximum);
}

}  // namespace harbrix
