#include "commands/dns/dns_text.hpp"

#include <fmt/format.h>
#include <unicode/ucasemap.h>

#include <string_view>

#include "json/write_record.hpp"

namespace harbrix {
namespace {

std::string join(const std::vector<std::string>& texts, std::string_view separator) {
    std::string joined;
    for (const auto& text : texts) {
        if (&text != &texts.front())
            joined += separator;
        joined += text;
    }
    return joined;
}

// The API may name types this program does not know, in any script; they are shown upper-cased
// as Unicode does it, and left as they are should ICU refuse them.
std::string uppercase_unicode(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    UCaseMap* map = ucasemap_open("", U_FOLD_CASE_DEFAULT, &status);
    if (U_FAILURE(status))
        return std::string(text);
    std::string upper(text.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = U_ZERO_ERROR;
        const int32_t length =
            ucasemap_utf8ToUpper(map, upper.data(), static_cast<int32_t>(upper.size()), text.data(),
                                 static_cast<int32_t>(text.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            upper.resize(static_cast<std::size_t>(length));
            continue;
        }
        upper.resize(U_SUCCESS(status) ? static_cast<std::size_t>(length) : 0);
        break;
    }
    ucasemap_close(map);
    if (U_FAILURE(status))
        return std::string(text);
    return upper;
}

std::string applied_note(const api::DnsZoneData& zone) {
    if (!zone.lastAppliedGeneration)
        return "never applied";
    if (zone.lastAppliedAt) {
        return fmt::format("applied generation {} at {}", *zone.lastAppliedGeneration,
                           *zone.lastAppliedAt);
    }
    return fmt::format("applied generation {}", *zone.lastAppliedGeneration);
}

}  // namespace

std::string render_dns_zone(const api::DnsZoneData& zone) {
    std::string text = fmt::format("{} ({})\nStatus: {}  DNSSEC: {}  Generation: {} ({})",
                                   zone.hostname, zone.uuid, zone.status, zone.dnssecMode,
                                   zone.desiredGeneration, applied_note(zone));
    if (!zone.delegation) {
        text += "\nDelegation: none recorded";
    } else {
        const auto& delegation = *zone.delegation;
        text += fmt::format("\nDelegation: {}", delegation.delegation);
        if (delegation.note)
            text += fmt::format("\n  note    {}", *delegation.note);
        if (delegation.observedNameservers.empty()) {
            text += "\n  observed as no nameservers";
        } else {
            text += fmt::format("\n  observed as {}", join(delegation.observedNameservers, ", "));
        }
    }
    if (zone.recordSets.empty()) {
        text += "\nNo record sets.";
    } else {
        text += fmt::format("\nRecord sets ({}):", zone.recordSets.size());
        for (const auto& set : zone.recordSets) {
            text += fmt::format("\n{}  {}  {}  {}", set.relativeName, set.ttlSeconds,
                                set.recordType, join(set.values, " "));
        }
    }
    return text;
}

std::string render_dns_zone_template(const api::DnsZoneTemplateData& zone_template) {
    std::string text = fmt::format("{} ({})\nCreated: {}\nRecord sets ({}):", zone_template.name,
                                   zone_template.description.value_or("no description"),
                                   zone_template.createdAt, zone_template.recordSetCount);
    for (const auto& set : zone_template.recordSets) {
        text += fmt::format("\n  {}  {}  {}", set.relativeName, set.ttlSeconds, set.recordType);
    }
    return text;
}

Json write_dns_zone_template_data_json(const api::DnsZoneTemplateData& zone_template) {
    return json::to_json_value(zone_template);
}

std::vector<std::string> render_dns_change_list(
    const std::vector<api::DnsImportChangeData>& changes) {
    std::vector<std::string> lines;
    lines.reserve(changes.size() + 1);
    lines.push_back(fmt::format("  {} change(s):", changes.size()));
    for (const auto& change : changes) {
        std::string line = fmt::format("    {}/{}  {}  {}", change.relativeName,
                                       uppercase_unicode(change.recordType), change.classification,
                                       join(change.values, ", "));
        if (change.reason)
            line += fmt::format("  ({})", *change.reason);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace harbrix
