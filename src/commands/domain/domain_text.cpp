#include "commands/domain/domain_text.hpp"

#include <fmt/format.h>

#include "commands/email/texts.hpp"
#include "json/write_record.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {

std::string render_domain_ownership(const api::DomainData& domain) {
    std::string text =
        fmt::format("{} ({})\nStatus: {}\nProof: {}", inline_value(domain.hostname), inline_value(domain.uuid),
                    inline_value(domain.statusName), domain.proofCurrent ? "current" : "stale");
    if (domain.lastCheckDetail) text += fmt::format("\nLast check: {}", inline_value(*domain.lastCheckDetail));
    if (domain.verifiedAt) text += fmt::format("\nVerified: {}", inline_value(*domain.verifiedAt));
    if (domain.expiresAt) text += fmt::format("\nExpires: {}", inline_value(*domain.expiresAt));
    if (domain.ownershipRecord) {
        const auto& record = *domain.ownershipRecord;
        text += fmt::format("\nOwnership record: {} {} = {}", inline_value(record.type), inline_value(record.name),
                            inline_value(record.value));
    } else {
        text += "\nOwnership record: none held yet";
    }
    text += fmt::format(
        "\nThis account may: view={} manage={} viewDns={} manageDns={}",
        email::yes_no_unknown(domain.canViewDomain), email::yes_no_unknown(domain.canManageDomain),
        email::yes_no_unknown(domain.canViewDns), email::yes_no_unknown(domain.canManageDns));
    return text;
}

Json write_domain_data_json(const api::DomainData& domain) {
    Json value = json::to_json_value(domain);
    for (const char* permission :
         {"canManageDns", "canManageDomain", "canViewDns", "canViewDomain"}) {
        if (value[permission].is_null())
            value.erase(permission);
    }
    return value;
}

std::string render_domain_ownership_check(const api::DomainOwnershipCheckData& check) {
    return fmt::format("  {}: {} ({}) {}", inline_value(check.hostname), check.matched ? "verified" : "not verified",
                       inline_value(check.resultName), inline_value(check.detail));
}

Status print_domain_write_outcome(platform::Context& context, OutputMode mode,
                                  const WriteOutcome<api::DomainData>& outcome) {
    return print_write_outcome(context, mode, outcome, write_domain_data_json,
                               render_domain_ownership);
}

}  // namespace harbrix
