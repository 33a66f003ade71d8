/*
 * Turns one domain record into the text and the JSON that commands print, and one ownership check
 * into a single line of text. print_domain_write_outcome hands both domain renderers to the
 * general write printer, so a domain looks the same whether a command read it or changed it.
 */
#include "commands/domain/domain_text.hpp"

#include <fmt/format.h>

#include "commands/email/texts.hpp"
#include "json/write_record.hpp"

namespace harbrix {

Text render_domain_ownership(const api::DomainData& domain) {
    Text text = text::format("{} ({})\nStatus: {}\nProof: {}", domain.hostname, domain.uuid,
                             domain.statusName, domain.proofCurrent ? "current" : "stale");
    // Each optional line brings its own leading line feed, so an absent value leaves neither a
    // blank line nor a feed at the end.
    if (domain.lastCheckDetail)
        text += text::format("\nLast check: {}", *domain.lastCheckDetail);
    if (domain.verifiedAt)
        text += text::format("\nVerified: {}", *domain.verifiedAt);
    if (domain.expiresAt)
        text += text::format("\nExpires: {}", *domain.expiresAt);
    if (domain.ownershipRecord) {
        const auto& record = *domain.ownershipRecord;
        text +=
            text::format("\nOwnership record: {} {} = {}", record.type, record.name, record.value);
    } else {
        // A missing record is stated rather than dropped, unlike the optional values above.
        text += "\nOwnership record: none held yet";
    }
    text += text::format(
        "\nThis account may: view={} manage={} viewDns={} manageDns={}",
        email::yes_no_unknown(domain.canViewDomain), email::yes_no_unknown(domain.canManageDomain),
        email::yes_no_unknown(domain.canViewDns), email::yes_no_unknown(domain.canManageDns));
    return text;
}

Json write_domain_data_json(const api::DomainData& domain) {
    Json value = json::to_json_value(domain);
    for (const char* permission :
         {"canManageDns", "canManageDomain", "canViewDns", "canViewDomain"}) {
        // Only null is removed. A permission the API stated as false stays, so a refusal can be
        // told from silence.
        if (value[permission].is_null())
            value.erase(permission);
    }
    return value;
}

// matched alone picks the wording; the result name and detail are printed as they came.
Text render_domain_ownership_check(const api::DomainOwnershipCheckData& check) {
    return text::format("  {}: {} ({}) {}", check.hostname,
                        check.matched ? "verified" : "not verified", check.resultName,
                        check.detail);
}

Status print_domain_write_outcome(platform::Context& context, OutputMode mode,
                                  const WriteOutcome<api::DomainData>& outcome) {
    return print_write_outcome(context, mode, outcome, write_domain_data_json,
                               render_domain_ownership);
}

}  // namespace harbrix
