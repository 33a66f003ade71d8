/*
 * Picks the company slug by trying sources in order, from what the user typed to what the API
 * reports. Local values are trimmed, and a blank one counts as absent, so the next source is
 * tried. The account's companies are requested only when no local source names one, so a slug
 * given locally is returned without being compared with that list.
 */
#include "scope/company_scope.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "core/strings.hpp"
#include "core/utf8.hpp"
#include "output/failure_text.hpp"

namespace harbrix {

operations::CompanyIndex::Result list_my_companies(const ApiClient& client) {
    return client::call<operations::CompanyIndex>(client, {});
}

Result<std::string> resolve_company_scope(platform::Context& context, const GlobalOptions& globals,
                                          const ApiClient& client) {
    if (globals.company) {
        if (auto flag = std::string(trim_ascii_whitespace(*globals.company)); !flag.empty()) return flag;
    }
    std::string from_env;
    // A value that is not valid UTF-8 is passed over like an unset one.
    if (auto env = context.env.get("HARBRIX_COMPANY"); env && utf8::is_valid(*env)) {
        from_env = std::string(trim_ascii_whitespace(*env));
    }
    // No credential is read here: the stored company comes from access resolved earlier. Access
    // made from a command-line token carries none, and the account's list is then asked.
    if (from_env.empty() && globals.resolved_access && globals.resolved_access->company) {
        from_env = std::string(trim_ascii_whitespace(*globals.resolved_access->company));
    }
    if (!from_env.empty()) return from_env;

    // A failed request ends in the same message as an empty list; its own error is not passed on.
    auto companies = list_my_companies(client);
    // An account with no company at all has nothing to choose from either.
    if (!companies || companies->empty()) return make_unusable_failure("No --company. Pass --company <slug>.");
    if (companies->size() == 1) return companies->front().slug;
    Text message =
        "No --company. This account belongs to several companies; name one with --company <slug> or "
        "HARBRIX_COMPANY:";
    for (const auto& company : *companies) {
        message += text::format("\n  {}  {}{}", company.slug, company.name,
                                company.role ? text::format("  ({})", *company.role) : Text());
    }
    return make_unusable_failure(message);
}

}  // namespace harbrix
