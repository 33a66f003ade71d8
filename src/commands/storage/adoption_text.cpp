#include "commands/storage/adoption_text.hpp"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "commands/common/kind_answer.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/byte_sizes.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {

AdoptionPageQuery build_adoption_page_query(const std::optional<std::string>& marker,
                                            std::optional<std::int64_t> limit) {
    return AdoptionPageQuery{trim_optional_owned_text(marker), limit};
}

std::string render_storage_adoption(const api::HostingStorageAdoptionData& adoption) {
    return fmt::format(
        "  bucket           {}\n"
        "  phase            {}\n"
        "  state            {}\n"
        "  hold             {}\n"
        "  capture          {} object(s), {}\n"
        "  digest           {}\n"
        "  confirmed        {}\n"
        "  operation        {}\n"
        "  reason           {}",
        inline_value(adoption.bucket), inline_value(adoption.phase), inline_value(adoption.state),
        adoption.hold ? "held" : "released", adoption.capture.objectCount,
        format_bytes_as_mib_or_gib(adoption.capture.bytes),
        inline_value(adoption.capture.digest.value_or("not frozen yet")),
        inline_value(adoption.confirmedDigest.value_or("no digest confirmed")),
        inline_value(adoption.operationId.value_or("none")), inline_value(adoption.reason.value_or("none")));
}

std::string render_storage_adoption_page(const api::HostingStorageAdoptionPageData& page) {
    std::vector<std::string> lines{fmt::format("  {} object(s) frozen into {} (generation {})", page.objects.size(),
                                               inline_value(page.captureDigest), page.bindingGeneration)};
    for (const api::HostingStorageGatewayObjectData& object : page.objects) {
        lines.push_back(fmt::format("  {}  {}  {}  {}", inline_value(object.key),
                                    format_bytes_as_mib_or_gib(object.size), inline_value(object.state),
                                    inline_value(object.etag)));
    }
    if (page.truncated) {
        lines.push_back(fmt::format("This page is truncated. Continue with --marker {}.",
                                    inline_value(page.nextMarker.value_or("(none returned)"))));
    } else {
        lines.emplace_back("That is every object in this namespace.");
    }
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string render_storage_adoption_recovery(const api::HostingStorageAdoptionRecoveryData& recovery) {
    return fmt::format(
        "  bucket           {}\n"
        "  state            {}\n"
        "  decision         {}\n"
        "  operation        {}\n"
        "  generation       {}\n"
        "  evidence         {}",
        inline_value(recovery.bucket), inline_value(recovery.state),
        inline_value(recovery.decisionKind.value_or("none recorded")),
        inline_value(recovery.operationId.value_or("none")),
        recovery.bindingGeneration ? std::to_string(*recovery.bindingGeneration) : std::string("none"),
        inline_value(recovery.evidenceDigest.value_or("none recorded")));
}

std::string render_retained_namespaces(const api::HostingStorageAdoptionRetainedData& retained) {
    if (retained.retained.empty()) return fmt::format("Bucket {} retains no namespace.", inline_value(retained.bucket));
    std::vector<std::string> lines{fmt::format("Namespaces bucket {} still retains:", inline_value(retained.bucket))};
    for (const api::HostingStorageGatewayRetainedData& space : retained.retained) {
        lines.push_back(fmt::format("  {} generation {}  {}  {} object(s), {}  digest {}",
                                    inline_value(space.operationId), space.generation, inline_value(space.state),
                                    space.captureObjectCount, format_bytes_as_mib_or_gib(space.captureBytes),
                                    inline_value(space.captureDigest)));
    }
    return fmt::format("{}", fmt::join(lines, "\n"));
}

std::string render_storage_adoption_dry_run(const WriteOutcome<api::HostingStorageAdoptionData>& outcome) {
    return write_outcome_text(outcome, render_storage_adoption);
}

std::string render_retained_object_restore_outcome(const WriteOutcome<api::HostingStorageAdoptionData>& outcome) {
    return write_outcome_text(outcome, [](const api::HostingStorageAdoptionData& adoption) {
        if (!adoption.restore) return render_storage_adoption(adoption);
        return fmt::format(
            "Copied retained object {} to {} (ETag {}), conditional on the source ETag that was reviewed.",
            inline_value(adoption.restore->sourceKey), inline_value(adoption.restore->destinationKey),
            inline_value(adoption.restore->etag));
    });
}

Json write_retained_object_restore_outcome_json(const WriteOutcome<api::HostingStorageAdoptionData>& outcome) {
    return write_outcome_json(outcome, [](const api::HostingStorageAdoptionData& adoption) {
        if (!adoption.restore) {
            return make_kind_answer("adoption", "adoption", json::to_json_value(adoption));
        }
        return make_kind_answer("restored", "restored",
                                json::to_json_value(*adoption.restore));
    });
}

std::string render_retained_namespace_disposal(const api::HostingStorageAdoptionDisposalData& disposal) {
    return fmt::format("Retained namespace {} generation {}: {} object(s) removed, state {}.",
                       inline_value(disposal.operationId), disposal.bindingGeneration, disposal.removed,
                       inline_value(disposal.state));
}

}  // namespace harbrix
