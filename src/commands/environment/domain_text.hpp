#pragma once
// An environment's domains and redirects as text, and how a domain write prints its outcome.

#include <string>
#include <string_view>

#include "core/result.hpp"
#include "model/hosting/domains.hpp"
#include "model/hosting/redirects.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// The hostname, role, status and routing columns (40, 9, 12 characters, never cut), the
// ownership check while one is pending, and the public address.
Text render_domain_status(const api::HostingDomainData& domain);

// "Redirects (n):  can manage: …" and one line per redirect, or the line saying there are none.
Text render_redirect_lines(const api::HostingDomainRedirectPageData& page);

// Kind "domain-write"; the text of a send shows the domain the write touched (the first with
// that uuid, byte for byte), or "Done." when the page no longer lists it.
Status print_domain_write_outcome(platform::Context& context, OutputMode mode,
                                  const WriteOutcome<api::HostingDomainPageData>& outcome,
                                  std::string_view domain_uuid);

}  // namespace harbrix
