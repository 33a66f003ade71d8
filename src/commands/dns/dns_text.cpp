#include "commands/dns/dns_text.hpp"

#include <fmt/format.h>

#include <string_view>

#include "core/strings.hpp"
#include "json/write_record.hpp"
#include "output/terminal_text.hpp"
#include "output/unicode_case.hpp"

namespace harbrix {
namespace dns_text {
namespace {

std::string applied_note(const api::DnsZoneData& zone) {
    if (!zone.lastAppliedGeneration)
        return "never applied";
    if (zone.lastAppliedAt) {
        return fmt::format("applied generation {} at {}", *zone.lastAppliedGeneration,
                           inline_value(*zone.lastAppliedAt));
    }
    return fmt::format("applied generation {}", *zone.lastAppliedGeneration);
}

}  // namespace
}  // namespace dns_text

std::string render_dns_zone(const api::DnsZoneData& zone) {
    using namespace dns_text;
    std::string text = fmt::format("{} ({})\nStatus: {}  DNSSEC: {}  Generation: {} ({})", inline_value(zone.hostname),
                                   inline_value(zone.uuid), inline_value(zone.status), inline_value(zone.dnssecMode),
                                   zone.desiredGeneration, applied_note(zone));
    if (!zone.delegation) {
        text += "\nDelegation: none recorded";
    } else {
        const auto& delegation = *zone.delegation;
        text += fmt::format("\nDelegation: {}", inline_value(delegation.delegation));
        if (delegation.note) text += fmt::format("\n  note    {}", inline_value(*delegation.note));
        if (delegation.observedNameservers.empty()) {
            text += "\n  observed as no nameservers";
        } else {
            text += fmt::format("\n  observed as {}", join_texts(delegation.observedNameservers, ", "));
        }
    }
    if (zone.recordSets.empty()) {
        text += "\nNo record sets.";
    } else {
        text += fmt::format("\nRecord sets ({}):", zone.recordSets.size());
        for (const auto& set : zone.recordSets) {
            text += fmt::format("\n{}  {}  {}  {}", inline_value(set.relativeName), set.ttlSeconds,
                                inline_value(set.recordType), join_texts(set.values, " "));
        }
    }
    return text;
}

std::string render_dns_zone_template(const api::DnsZoneTemplateData& zone_template) {
    std::string text = fmt::format("{} ({})\nCreated: {}\nRecord sets ({}):", inline_value(zone_template.name),
                                   inline_value(zone_template.description.value_or("no description")),
                                   inline_value(zone_template.createdAt), zone_template.recordSetCount);
    for (const auto& set : zone_template.recordSets) {
        text +=
            fmt::format("\n  {}  {}  {}", inline_value(set.relativeName), set.ttlSeconds, inline_value(set.recordType));
    }
    return text;
}

std::vector<std::string> render_dns_change_list(
    const std::vector<api::DnsImportChangeData>& changes) {
    std::vector<std::string> lines;
    lines.reserve(changes.size() + 1);
    lines.push_back(fmt::format("  {} change(s):", changes.size()));
    for (const auto& change : changes) {
        std::string line =
            fmt::format("    {}/{}  {}  {}", inline_value(change.relativeName), uppercase_unicode(change.recordType),
                        inline_value(change.classification), join_texts(change.values, ", "));
        if (change.reason) line += fmt::format("  ({})", inline_value(*change.reason));
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace harbrix
