#pragma once
// The one text and JSON view of a company domain and of one ownership check, shared by the
// reads and by the outcomes of the writes.

#include <string>

#include "model/domains/domains.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// Name, status, proof, the last check, the record to publish and what this account may do;
// texts as the API gave them, no line feed at the end.
Text render_domain_ownership(const api::DomainData& domain);
// Every member in declared order, absent texts as null; the four permissions are left out when
// the API did not state them.
Json write_domain_data_json(const api::DomainData& domain);

// "  {hostname}: verified|not verified ({resultName}) {detail}"
Text render_domain_ownership_check(const api::DomainOwnershipCheckData& check);

Status print_domain_write_outcome(platform::Context& context, OutputMode mode,
                                  const WriteOutcome<api::DomainData>& outcome);

}  // namespace harbrix
