/*
 * Turns the adoption API's answers into the text that commands print, and builds the query that
 * the paged reads send. Each renderer fills its lines from one answer and puts fixed words where
 * an optional value is absent. The write renderers pass a function for the answer itself to
 * `write_outcome_text` or `write_outcome_json`. The restore pair, text and JSON, makes the same
 * choice between a reported copy and a plain adoption, so the two have to change together.
 */
#include "commands/storage/adoption_text.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "commands/common/kind_answer.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/byte_sizes.hpp"

namespace harbrix {

AdoptionPageQuery build_adoption_page_query(const std::optional<std::string>& marker,
                                            std::optional<std::int64_t> limit) {
    // With a marker of " photos/9 " and a limit of 50 the query holds "photos/9" and 50. A limit
    // of zero or below passes through unchanged.
    return AdoptionPageQuery{trim_optional_owned_text(marker), limit};
}

Text render_storage_adoption(const api::HostingStorageAdoptionData& adoption) {
    // Nine lines take ten arguments, since the capture line uses both a count and a size. Values
    // start after 19 characters of indent and label, so a new label has to be padded to that width
    // to stay aligned.
    return text::format(
        "  bucket           {}\n"
        "  phase            {}\n"
        "  state            {}\n"
        "  hold             {}\n"
        "  capture          {} object(s), {}\n"
        "  digest           {}\n"
        "  confirmed        {}\n"
        "  operation        {}\n"
        "  reason           {}",
        adoption.bucket, adoption.phase, adoption.state, adoption.hold ? "held" : "released",
        adoption.capture.objectCount, format_bytes_as_mib_or_gib(adoption.capture.bytes),
        adoption.capture.digest.value_or("not frozen yet"), adoption.confirmedDigest.value_or("no digest confirmed"),
        adoption.operationId.value_or("none"), adoption.reason.value_or("none"));
}

Text render_storage_adoption_page(const api::HostingStorageAdoptionPageData& page) {
    // The count is the size of this page, not of the whole capture: 100 objects fetched out of 250
    // print as 100.
    std::vector<Text> lines{text::format("  {} object(s) frozen into {} (generation {})", page.objects.size(),
                                         page.captureDigest, page.bindingGeneration)};
    for (const api::HostingStorageGatewayObjectData& object : page.objects) {
        lines.push_back(text::format("  {}  {}  {}  {}", object.key, format_bytes_as_mib_or_gib(object.size),
                                     object.state, object.etag));
    }
    // The flag decides, not the marker. A truncated page without a marker still says that it is
    // truncated, and prints "(none returned)" in the marker's place.
    if (page.truncated) {
        lines.push_back(text::format("This page is truncated. Continue with --marker {}.",
                                     page.nextMarker.value_or("(none returned)")));
    } else {
        lines.push_back(Text("That is every object in this namespace."));
    }
    return text::join(lines, "\n");
}

Text render_storage_adoption_recovery(const api::HostingStorageAdoptionRecoveryData& recovery) {
    return text::format(
        "  bucket           {}\n"
        "  state            {}\n"
        "  decision         {}\n"
        "  operation        {}\n"
        "  generation       {}\n"
        "  evidence         {}",
        recovery.bucket, recovery.state, recovery.decisionKind.value_or("none recorded"),
        recovery.operationId.value_or("none"),
        recovery.bindingGeneration ? text::format("{}", *recovery.bindingGeneration) : Text("none"),
        recovery.evidenceDigest.value_or("none recorded"));
}

Text render_retained_namespaces(const api::HostingStorageAdoptionRetainedData& retained) {
    if (retained.retained.empty()) return text::format("Bucket {} retains no namespace.", retained.bucket);
    std::vector<Text> lines{text::format("Namespaces bucket {} still retains:", retained.bucket)};
    for (const api::HostingStorageGatewayRetainedData& space : retained.retained) {
        // The operation id and generation that lead the line are the pair that the restore and
        // dispose writes take to name a namespace.
        lines.push_back(text::format("  {} generation {}  {}  {} object(s), {}  digest {}", space.operationId,
                                     space.generation, space.state, space.captureObjectCount,
                                     format_bytes_as_mib_or_gib(space.captureBytes), space.captureDigest));
    }
    return text::join(lines, "\n");
}

Text render_storage_adoption_dry_run(const WriteOutcome<api::HostingStorageAdoptionData>& outcome) {
    return write_outcome_text(outcome, render_storage_adoption);
}

Text render_retained_object_restore_outcome(const WriteOutcome<api::HostingStorageAdoptionData>& outcome) {
    return write_outcome_text(outcome, [](const api::HostingStorageAdoptionData& adoption) {
        // `restore` is optional in the answer, and this test has to come before the dereferences
        // below.
        if (!adoption.restore) return render_storage_adoption(adoption);
        return text::format(
            "Copied retained object {} to {} (ETag {}), conditional on the source ETag that was "
            "reviewed.",
            adoption.restore->sourceKey, adoption.restore->destinationKey, adoption.restore->etag);
    });
}

Json write_retained_object_restore_outcome_json(const WriteOutcome<api::HostingStorageAdoptionData>& outcome) {
    return write_outcome_json(outcome, [](const api::HostingStorageAdoptionData& adoption) {
        if (!adoption.restore) {
            // The same kind and key as `print_storage_adoption_write_outcome` gives, so a reader
            // of the JSON sees one shape for an adoption whichever write returned it.
            return make_kind_answer("adoption", "adoption", json::to_json_value(adoption));
        }
        // Only the restore record goes into the JSON here; the adoption around it is left out.
        return make_kind_answer("restored", "restored",
                                json::to_json_value(*adoption.restore));
    });
}

Text render_retained_namespace_disposal(const api::HostingStorageAdoptionDisposalData& disposal) {
    return text::format("Retained namespace {} generation {}: {} object(s) removed, state {}.", disposal.operationId,
                        disposal.bindingGeneration, disposal.removed, disposal.state);
}

}  // namespace harbrix
