#include "commands/dns/dns_text.hpp"

#include <fmt/format.h>

#include <string_view>

#include "core/strings.hpp"
#include "json/write_record.hpp"
#include "output/unicode_case.hpp"

namespace harbrix {
namespace dns_text {
namespace {

Text applied_note(const api::DnsZoneData& zone) {
    if (!zone.lastAppliedGeneration) return "never applied";
    if (zone.lastAppliedAt) {
        return text::format("applied generation {} at {}", *zone.lastAppliedGeneration, *zone.lastAppliedAt);
    }
    return text::format("applied generation {}", *zone.lastAppliedGeneration);
}

}  // namespace
}  // namespace dns_text

Text render_dns_zone(const api::DnsZoneData& zone) {
    using namespace dns_text;
    Text text = text::format("{} ({})\nStatus: {}  DNSSEC: {}  Generation: {} ({})", zone.hostname,
                                   zone.uuid, zone.status, zone.dnssecMode,
                                   zone.desiredGeneration, applied_note(zone));
    if (!zone.delegation) {
        text += "\nDelegation: none recorded";
    } else {
        const auto& delegation = *zone.delegation;
        text += text::format("\nDelegation: {}", delegation.delegation);
        if (delegation.note) text += text::format("\n  note    {}", *delegation.note);
        if (delegation.observedNameservers.empty()) {
            text += "\n  observed as no nameservers";
        } else {
            text += text::format("\n  observed as {}", join_texts(delegation.observedNameservers, ", "));
        }
    }
    if (zone.recordSets.empty()) {
        text += "\nNo record sets.";
    } else {
        text += text::format("\nRecord sets ({}):", zone.recordSets.size());
        for (const auto& set : zone.recordSets) {
            text += text::format("\n{}  {}  {}  {}", set.relativeName, set.ttlSeconds,
                                set.recordType, join_texts(set.values, " "));
        }
    }
    return text;
}

Text render_dns_zone_template(const api::DnsZoneTemplateData& zone_template) {
    Text text = text::format("{} ({})\nCreated: {}\nRecord sets ({}):", zone_template.name,
                                   zone_template.description.value_or("no description"),
                                   zone_template.createdAt, zone_template.recordSetCount);
    for (const auto& set : zone_template.recordSets) {
        text +=
            text::format("\n  {}  {}  {}", set.relativeName, set.ttlSeconds, set.recordType);
    }
    return text;
}

std::vector<Text> render_dns_change_list(const std::vector<api::DnsImportChangeData>& changes) {
    std::vector<Text> lines;
    lines.reserve(changes.size() + 1);
    lines.push_back(text::format("  {} change(s):", changes.size()));
    for (const auto& change : changes) {
        Text line = text::format("    {}/{}  {}  {}", change.relativeName, uppercase_unicode(change.recordType),
                                 change.classification, text::join(change.values, ", "));
        if (change.reason) line += text::format("  ({})", *change.reason);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace harbrix
