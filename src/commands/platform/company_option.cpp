/*
 * Hands back the global --company value untrimmed; only an absent option is refused.
 */
#include "commands/platform/company_option.hpp"

#include "core/failure.hpp"

namespace harbrix {

Result<std::string_view> require_company_option(const GlobalOptions& globals) {
    if (!globals.company) return make_unusable_failure("--company <slug> is required.");
    return std::string_view(*globals.company);
}

}  // namespace harbrix
