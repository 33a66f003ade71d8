#include "commands/environment/domain_text.hpp"

#include <vector>

#include <fmt/format.h>

#include "json/write_record.hpp"
#include "output/padding.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace environment_domain_text {
namespace {

std::string_view role_word(const api::HostingDomainData& domain) {
    if (domain.isPrimary) return "primary";
    if (domain.isIntended) return "intended";
    return "attached";
}

std::string public_address(const std::optional<api::HostingHostPublicationData>& publication) {
    if (!publication) {
        return "    public address: unknown \u2014 no certificate or publication observation recorded yet";
    }
    std::string activity = !publication->active ? std::string("not publicly active yet")
                           : publication->activeAt
                               ? fmt::format("publicly active since {}", inline_value(*publication->activeAt))
                               : std::string("publicly active");
    return fmt::format(
        "    public address: {}, {}{}{}", publication->certificateReady ? "certificate ready" : "certificate not ready",
        activity,
        publication->pendingReason ? fmt::format(" \u2014 {}", inline_value(*publication->pendingReason))
                                   : std::string(),
        publication->checkedAt ? fmt::format(" (observed {})", inline_value(*publication->checkedAt)) : std::string());
}

}  // namespace
}  // namespace environment_domain_text

std::string render_domain_status(const api::HostingDomainData& domain) {
    using namespace environment_domain_text;
    std::vector<std::string> lines;
    lines.push_back(fmt::format("  {} {} {} {}", inline_value(pad_right(domain.hostname, 40)),
                                pad_right(role_word(domain), 9), inline_value(pad_right(domain.statusName, 12)),
                                domain.routingVerifiedAt ? "routing ok" : "routing unchecked"));
    if ((domain.status == "failed" || domain.status == "verifying") && domain.ownershipCheckDetail) {
        lines.push_back(fmt::format("    ownership check: {}", inline_value(*domain.ownershipCheckDetail)));
        for (const auto& record : domain.records) {
            if (record.purpose == "ownership") {
                lines.push_back(fmt::format("    publish {} {} {}", inline_value(record.type),
                                            inline_value(record.name), inline_value(record.value)));
            }
        }
    }
    lines.push_back(public_address(domain.publication));
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string render_redirect_lines(const api::HostingDomainRedirectPageData& page) {
    if (page.redirects.empty()) return "This environment answers no redirects.";
    std::vector<std::string> lines;
    lines.push_back(fmt::format("Redirects ({}):  can manage: {}", page.redirects.size(), page.canManage));
    for (const auto& redirect : page.redirects) {
        std::string state = redirect.pendingReason ? fmt::format("  pending: {}", inline_value(*redirect.pendingReason))
                            : redirect.active      ? std::string("  active")
                                                   : std::string("  not active");
        lines.push_back(fmt::format("  {}  {} ({}), to {}{}{}", inline_value(redirect.sourceHostname),
                                    inline_value(redirect.modeName), inline_value(redirect.mode),
                                    inline_value(redirect.target), state, redirect.dnsReady ? "" : "  DNS not ready"));
    }
    return fmt::format("{}", fmt::join(lines, "\n"));
}

Status print_domain_write_outcome(platform::Context& context, OutputMode mode,
                                  const WriteOutcome<api::HostingDomainPageData>& outcome,
                                  std::string_view domain_uuid) {
    return print_kind_tagged_write_outcome(
        context, mode, "domain-write", outcome,
        [](const api::HostingDomainPageData& page) { return json::to_json_value(page); },
        [&](const api::HostingDomainPageData& page) {
            for (const auto& domain : page.domains) {
                if (domain.uuid == domain_uuid) return render_domain_status(domain);
            }
            return std::string("Done.");
        });
}

}  // namespace harbrix
