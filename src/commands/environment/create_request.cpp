/*
 * Turns what a user typed for a new environment into values and a request body that can be sent,
 * or into a failure that says what to change. The package key, the slug and the optional slice are
 * each settled on their own, and the results then go to one of two builders, which share a
 * template and differ only in the record they produce. No state is kept between calls, so the
 * caller sets the order: slug, profile and slice have to be ready before a request is built.
 */
#include "commands/environment/create_request.hpp"

#include <array>
#include <vector>

#include <fmt/format.h>

#include "cli/tree/environment_lifecycle.hpp"
#include "core/optional_text.hpp"
#include "output/failure_text.hpp"
#include "output/unicode_case.hpp"

namespace harbrix {
namespace environment_create_request {
namespace {

// check_or_derive_environment_slug spells out the range 3-63 in its failure text, so a changed
// bound has to be changed there too.
constexpr std::size_t kSlugMaxLength = 63;
constexpr std::size_t kSlugMinLength = 3;

// Compares with ASCII ranges only, so the bytes of a multi-byte UTF-8 character fail the test,
// whether char is signed or not.
bool is_slug_letter_or_digit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// Lower-cased in the root locale, so the process's locale never changes the slug (a Turkish
// one would lower "I" to a dotless i). Everything else becomes a hyphen, and hyphens collapse.
std::string derive_slug(std::string_view name) {
    const std::string lowered = lowercase_unicode(name);
    std::string slug;
    bool hyphen_pending = false;
    // A hyphen is only noted here and written once another letter or digit follows. Runs therefore
    // collapse and neither end gets one: "--My  Shop!" gives "my-shop".
    for (char c : lowered) {
        if (!is_slug_letter_or_digit(c)) {
            hyphen_pending = !slug.empty();
            continue;
        }
        if (hyphen_pending) slug += '-';
        hyphen_pending = false;
        slug += c;
    }
    // The cut can land just after a hyphen, which is_valid_slug would refuse, so trailing hyphens
    // are dropped after it: 62 letters, a hyphen and more text are cut to 63 characters and end up
    // as 62.
    if (slug.size() > kSlugMaxLength) slug.resize(kSlugMaxLength);
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}

// Typed and derived slugs pass the same test. Length is checked first because front() and back()
// need a non-empty string.
bool is_valid_slug(std::string_view slug) {
    if (slug.size() < kSlugMinLength || slug.size() > kSlugMaxLength) return false;
    if (!is_slug_letter_or_digit(slug.front()) || !is_slug_letter_or_digit(slug.back())) return false;
    for (std::size_t i = 0; i < slug.size(); ++i) {
        if (slug[i] == '-') {
            if (slug[i + 1] == '-') return false;  // the last character is no hyphen
        } else if (!is_slug_letter_or_digit(slug[i])) {
            return false;
        }
    }
    return true;
}

// The unit is part of the key: CPU figures go out as millicores, memory and storage as MiB, with
// no conversion on the way.
json::Json make_resource_slice_budget_value(const ResourceSlice& slice) {
    json::Json budget = json::Json::object();
    budget["cpuRequestMillicores"] = slice.cpu_request;
    budget["cpuLimitMillicores"] = slice.cpu_limit;
    budget["memoryRequestMib"] = slice.memory_request;
    budget["memoryLimitMib"] = slice.memory_limit;
    budget["storageLimitMib"] = slice.storage_limit;
    return budget;
}

// Both routes' records read the same object; the reading decides what can be sent.
template <typename Request>
Result<Request> build_request(Result<Request> (*convert)(json::Json), std::string_view name,
                              std::string_view slug, std::string_view profile, std::string_view mode,
                              const std::optional<ResourceSlice>& slice, const FailureMessage& subject) {
    json::Json value = json::Json::object();
    value["name"] = name;
    value["slug"] = slug;
    value["resourceProfile"] = profile;
    value["mode"] = mode;
    // Without a slice the key is absent from the object, rather than null or filled with zeros.
    if (slice) value["budget"] = make_resource_slice_budget_value(*slice);
    // The converter's own error is not passed on: a failed conversion ends in the text below,
    // which names the profile.
    auto request = convert(std::move(value));
    if (!request) {
        return make_unusable_failure(
            failure_format("{} could not be prepared: the catalog's {} package is not a profile this client "
                         "can send;\nchoose one of the others.",
                         subject, profile));
    }
    return std::move(*request);
}

}  // namespace
}  // namespace environment_create_request

Result<std::optional<ResourceSlice>> read_resource_slice_flags(const cli::environment::EnvironmentSliceArgs& flags) {
    // Holds pointers into flags, so the table is good only while flags lives. Its order is the
    // order in which missing flags are listed.
    const std::array<std::pair<const char*, const std::optional<std::int64_t>*>, 5> named{{
        {"--cpu-request", &flags.cpu_request},
        {"--cpu-limit", &flags.cpu_limit},
        {"--memory-request", &flags.memory_request},
        {"--memory-limit", &flags.memory_limit},
        {"--storage-limit", &flags.storage_limit},
    }};
    std::vector<std::string_view> missing;
    for (const auto& [flag, value] : named) {
        // Tests for presence, not value, so an explicit 0 counts as given.
        if (!value->has_value()) missing.emplace_back(flag);
    }
    // Has to come before the next test, which would otherwise refuse a command with no slice flags
    // at all. With only the two CPU flags given, three are missing and the failure lists
    // --memory-request, --memory-limit and --storage-limit.
    if (missing.size() == named.size()) return std::optional<ResourceSlice>();
    if (!missing.empty()) {
        return make_unusable_failure(
            failure_format("A slice is all five dimensions or none: also pass {}.", fmt::join(missing, ", ")));
    }
    // Filled by position, and the fields share one type, so a swapped pair would still compile.
    // Dereferencing is sound because nothing is missing by now.
    return std::optional<ResourceSlice>(ResourceSlice{*flags.cpu_request, *flags.cpu_limit, *flags.memory_request,
                                                      *flags.memory_limit, *flags.storage_limit});
}

std::string format_resource_slice_line(const ResourceSlice& slice) {
    return fmt::format("  Sized at {}m/{}m CPU (request/limit), {}MiB/{}MiB memory and {}MiB disk.",
                       slice.cpu_request, slice.cpu_limit, slice.memory_request, slice.memory_limit,
                       slice.storage_limit);
}

Result<std::string> check_or_derive_environment_slug(const std::optional<std::string>& given,
                                                     std::string_view name) {
    using namespace environment_create_request;
    std::string candidate;
    // When trimming leaves no text, the name is used just as if no slug had been given.
    if (auto trimmed = given ? trim_to_optional_text(*given) : std::nullopt) {
        candidate = std::move(*trimmed);
    } else {
        candidate = derive_slug(name);
    }
    // A derived slug can fail as well: the name "AB" gives "ab", one character too short, and the
    // failure quotes that candidate rather than the name.
    if (!is_valid_slug(candidate)) {
        return make_unusable_failure(
            failure_format("A slug is 3-63 characters of lowercase letters, digits and single hyphens, starting "
                        "and ending with a letter or digit (got \"{}\").",
                        candidate));
    }
    return candidate;
}

Result<api::CreateHostingEnvironmentRequest> build_environment_create_request(
    std::string_view name, std::string_view slug, std::string_view profile, std::string_view mode,
    const std::optional<ResourceSlice>& slice, const FailureMessage& subject) {
    using namespace environment_create_request;
    // The converter chosen here fixes the request type; the platform builder differs from this one
    // in nothing else.
    return build_request(&api::convert_value_to_create_hosting_environment_request, name, slug, profile, mode,
                         slice, subject);
}

Result<api::StorePlatformHostingEnvironmentRequest> build_platform_environment_create_request(
    std::string_view name, std::string_view slug, std::string_view profile, std::string_view mode,
    const std::optional<ResourceSlice>& slice, const FailureMessage& subject) {
    using namespace environment_create_request;
    return build_request(&api::convert_value_to_store_platform_hosting_environment_request, name, slug, profile,
                         mode, slice, subject);
}

Result<std::string> choose_package(const std::vector<api::HostingEnvironmentPackageData>& catalog,
                                   const std::optional<std::string>& package_flag) {
    // A missing flag becomes the empty string, which the loop reads as "take the first", so the
    // catalog's order decides the default.
    const std::string wanted = trim_optional_owned_text(package_flag).value_or("");
    for (const auto& package : catalog) {
        if (wanted.empty() || package.key == wanted) return package.key;
    }
    // Reached only when no key matched or the catalog is empty. The views point into the catalog's
    // own keys, which outlive the message being formatted.
    std::vector<std::string_view> keys;
    keys.reserve(catalog.size());
    for (const auto& package : catalog) keys.emplace_back(package.key);
    return make_unusable_failure(failure_format("--package must be one of {} (got {}).", fmt::join(keys, ", "), wanted));
}

}  // namespace harbrix
