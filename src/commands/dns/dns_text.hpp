#pragma once
// The one text view of each `dns` answer, shared by its read and by the outcome of
// every write that answers with it: a zone, a template, and a review's list of changes.

#include <string>
#include <vector>

#include "model/domains/dns.hpp"
#include "model/domains/dns_templates.hpp"
#include "output/text.hpp"

namespace harbrix {

// The zone's name, status, generation, delegation and record sets, one line each; no line feed
// at the end.
Text render_dns_zone(const api::DnsZoneData& zone);

// The template's name, creation, and its record sets without their values.
Text render_dns_zone_template(const api::DnsZoneTemplateData& zone_template);

// "  {n} change(s):" and one line per change, each "    {name}/{TYPE}  {classification}  {values}"
// with "  ({reason})" when the API gave one.
std::vector<Text> render_dns_change_list(
    const std::vector<api::DnsImportChangeData>& changes);

}  // namespace harbrix
