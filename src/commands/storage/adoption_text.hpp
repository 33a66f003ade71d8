#pragma once
// The texts of a bucket's adoption: the adoption itself, a page of captured or retained objects,
// what a stuck adoption's recovery needs, the retained namespaces, and the outcomes of the
// adoption writes. Each is a pure function of its input, without a final line feed. Values are
// printed as the API sent them, neither quoted nor trimmed.

#include <cstdint>
#include <optional>
#include <string>

#include "model/storage/adoption.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// The page query of a capture or retained-objects read: the marker trimmed of surrounding
// white space and left out when nothing remains; the limit as given, unbounded here.
struct AdoptionPageQuery {
    std::optional<std::string> marker;
    std::optional<std::int64_t> limit;
};
AdoptionPageQuery build_adoption_page_query(const std::optional<std::string>& marker,
                                            std::optional<std::int64_t> limit);

// Nine labelled lines: bucket, phase, state, hold, capture, digest, confirmed, operation, reason.
Text render_storage_adoption(const api::HostingStorageAdoptionData& adoption);

// The count, digest and generation, one line per object, then whether more follow.
Text render_storage_adoption_page(const api::HostingStorageAdoptionPageData& page);

// Six labelled lines; the epoch is in the JSON answer only.
Text render_storage_adoption_recovery(const api::HostingStorageAdoptionRecoveryData& recovery);

// A heading and one line per retained namespace, or the one line that there is none.
Text render_retained_namespaces(const api::HostingStorageAdoptionRetainedData& retained);

// "Would: ..." for a dry run, else the description and the nine adoption lines.
Text render_storage_adoption_dry_run(const WriteOutcome<api::HostingStorageAdoptionData>& outcome);

// A restore's outcome: the dry run; the copy the answer's `restore` reports; or, when the answer
// carries none, the adoption as an adoption write prints it.
Text render_retained_object_restore_outcome(const WriteOutcome<api::HostingStorageAdoptionData>& outcome);
Json write_retained_object_restore_outcome_json(const WriteOutcome<api::HostingStorageAdoptionData>& outcome);

// The disposal as its last line reports it.
Text render_retained_namespace_disposal(const api::HostingStorageAdoptionDisposalData& disposal);

}  // namespace harbrix
