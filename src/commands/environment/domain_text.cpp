/*
 * Lays out domains and redirects as lines of text and prints the outcome of a domain write. A
 * domain's block starts with a line of columns, adds the ownership check where one is still open,
 * and ends with the public address; a write reuses that block for the domain it touched. Optional
 * members are tested before they are printed, and a missing one gives a fixed phrase or nothing.
 */
#include "commands/environment/domain_text.hpp"

#include <vector>

#include "json/write_record.hpp"
#include "output/text.hpp"

namespace harbrix {
namespace environment_domain_text {
namespace {

// The first match wins: a domain that is both primary and intended reads "primary".
std::string_view role_word(const api::HostingDomainData& domain) {
    if (domain.isPrimary) return "primary";
    if (domain.isIntended) return "intended";
    return "attached";
}

Text public_address(const std::optional<api::HostingHostPublicationData>& publication) {
    if (!publication) {
        return "    public address: unknown \u2014 no certificate or publication observation recorded yet";
    }
    // activeAt is looked at only when active is set, so a recorded time does not show beside "not
    // publicly active yet".
    const Text activity = !publication->active    ? Text("not publicly active yet")
                          : publication->activeAt ? text::format("publicly active since {}", *publication->activeAt)
                                                  : Text("publicly active");
    return text::format(
        "    public address: {}, {}{}{}",
        publication->certificateReady ? Text("certificate ready") : Text("certificate not ready"), activity,
        publication->pendingReason ? text::format(" \u2014 {}", *publication->pendingReason) : Text(),
        publication->checkedAt ? text::format(" (observed {})", *publication->checkedAt) : Text());
}

}  // namespace
}  // namespace environment_domain_text

Text render_domain_status(const api::HostingDomainData& domain) {
    using namespace environment_domain_text;
    std::vector<Text> lines;
    // Padding keeps short names aligned: a hostname of 12 characters gets 28 spaces, and one
    // longer than 40 pushes the columns after it to the right.
    lines.push_back(text::format("  {:<40} {:<9} {:<12} {}", domain.hostname, role_word(domain), domain.statusName,
                                 domain.routingVerifiedAt ? Text("routing ok") : Text("routing unchecked")));
    // Without a detail the records to publish are left out too. Records with another purpose are
    // skipped, because they have no part in this check.
    if ((domain.status == "failed" || domain.status == "verifying") && domain.ownershipCheckDetail) {
        lines.push_back(text::format("    ownership check: {}", *domain.ownershipCheckDetail));
        for (const auto& record : domain.records) {
            if (record.purpose == "ownership") {
                lines.push_back(text::format("    publish {} {} {}", record.type,
                                             record.name, record.value));
            }
        }
    }
    lines.push_back(public_address(domain.publication));
    return text::join(lines, "\n");
}

Text render_redirect_lines(const api::HostingDomainRedirectPageData& page) {
    if (page.redirects.empty()) return "This environment answers no redirects.";
    std::vector<Text> lines;
    lines.push_back(text::format("Redirects ({}):  can manage: {}", page.redirects.size(), page.canManage));
    for (const auto& redirect : page.redirects) {
        // A pending reason outranks the active flag, so a redirect with both reads "pending".
        const Text state = redirect.pendingReason ? text::format("  pending: {}", *redirect.pendingReason)
                           : redirect.active      ? Text("  active")
                                                  : Text("  not active");
        lines.push_back(text::format("  {}  {} ({}), to {}{}{}", redirect.sourceHostname, redirect.modeName,
                                     redirect.mode, redirect.target, state,
                                     redirect.dnsReady ? Text() : Text("  DNS not ready")));
    }
    return text::join(lines, "\n");
}

Status print_domain_write_outcome(platform::Context& context, OutputMode mode,
                                  const WriteOutcome<api::HostingDomainPageData>& outcome,
                                  std::string_view domain_uuid) {
    return print_kind_tagged_write_outcome(
        context, mode, "domain-write", outcome,
        [](const api::HostingDomainPageData& page) { return json::to_json_value(page); },
        [&](const api::HostingDomainPageData& page) {
            // The page can hold several domains, so the touched one is looked up by uuid; finding
            // none is not treated as a failure.
            for (const auto& domain : page.domains) {
                if (domain.uuid == domain_uuid) return render_domain_status(domain);
            }
            return Text("Done.");
        });
}

}  // namespace harbrix
