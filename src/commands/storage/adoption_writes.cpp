/*
 * Carries out the adoption writes by pairing a description of the consequences with a function
 * that makes one API call. Each command opens the company client first, because the description
 * names the company and the call needs the client. Description, call and printer then go to
 * `run_gated_write`, directly or through `run_adoption_write`. Start, confirm, repair, cancel and
 * resume share one printer, as their answers are an adoption and are shown as such. Restore and
 * dispose bring their own. An API error becomes a failure that names either the bucket or the
 * retained operation.
 */
#include "commands/storage/adoption_writes.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/storage.hpp"
#include "api/render_error.hpp"
#include "cli/tree/storage.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/storage/adoption_outcome.hpp"
#include "commands/storage/adoption_text.hpp"
#include "json/write_record.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace storage_adoption_writes {
namespace {

using api::HostingStorageAdoptionData;
using cli::object_storage::AdoptionArgs;
namespace adoption = cli::object_storage::adoption;

// Cancel and resume spell this sentence out inside their own texts, so a change of wording has to
// be made there as well.
constexpr std::string_view kNoPriceChange = "No price and no reserved allocation change.";

FailureMessage adoption_phrase(const std::string& bucket) { return failure_format("the adoption of bucket {}", bucket); }
// Used by restore and dispose, whose target is a retained namespace: their failures name the
// operation that left it and not the bucket.
FailureMessage retained_phrase(const std::string& operation) {
    return failure_format("what operation {} retained", operation);
}

// Three cases, not two: no choice stays empty in the request, while an explicit choice of none is
// sent as the value `none`. Merging the two would lose the difference between leaving encryption
// alone and asking for none.
std::optional<api::StorageTargetEncryption> wire_target_encryption(const std::optional<cli::TargetEncryption>& choice) {
    if (!choice) return std::nullopt;
    // Whatever is not `SseC` becomes `none`. A further enumerator would take that branch here and
    // in `target_encryption_word`, so both need extending together.
    return *choice == cli::TargetEncryption::SseC ? api::StorageTargetEncryption::sse_c
                                                  : api::StorageTargetEncryption::none;
}

// The description's counterpart of `wire_target_encryption`. The two must agree, or the user would
// approve one encryption and send another. An empty choice reads "unchanged" here and is left
// empty there.
std::string_view target_encryption_word(const std::optional<cli::TargetEncryption>& choice) {
    if (!choice) return "unchanged";
    return *choice == cli::TargetEncryption::SseC ? "sse_c" : "none";
}

// Gates the write and prints it as an adoption write; `send` makes the one call.
template <typename Send>
Status run_adoption_write(platform::Context& context, const GlobalOptions& globals, Text description,
                          Send&& send) {
    // The printer captures `context` and `globals` by reference, and the callers' send functions
    // capture their locals the same way. They are valid only while those frames live, so they must
    // not be kept for later.
    return run_gated_write(context, globals, std::move(description), std::forward<Send>(send),
                           [&](const WriteOutcome<HostingStorageAdoptionData>& outcome) {
                               return print_storage_adoption_write_outcome(context, output_mode(globals.json), outcome);
                           });
}

// Cancel and resume differ only in their operation and description.
template <typename Op>
Status run_bodiless_adoption_write(platform::Context& context, const GlobalOptions& globals, const AdoptionArgs& args,
                                   Text (*describe)(std::string_view bucket, std::string_view company)) {
    // Opened before the description is built, since the description takes the company from it. A
    // failure here returns at once, with nothing described or sent.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = describe(args.bucket, open.company);
    return run_adoption_write(context, globals, std::move(description),
                              [&]() -> Result<HostingStorageAdoptionData> {
                                  // `Op` selects the endpoint, and the company and bucket are its
                                  // only arguments. An operation that needs a body cannot go
                                  // through this helper.
                                  auto answer = client::call<Op>(open.client, {open.company, args.bucket});
                                  if (!answer) return render_api_error(answer.error(), adoption_phrase(args.bucket));
                                  // Moved out of a local that is about to end, so the adoption is
                                  // not copied. The error test above has to come first, because a
                                  // failed result holds no value to move.
                                  return std::move(*answer);
                              });
}

}  // namespace
}  // namespace storage_adoption_writes

// Prints an adoption write in either output mode. It takes the mode and not the global options, so
// a caller resolves `--json` first. The JSON form wraps the adoption under its kind, and the text
// form is the nine lines of `render_storage_adoption`.
Status print_storage_adoption_write_outcome(platform::Context& context, OutputMode mode,
                                            const WriteOutcome<api::HostingStorageAdoptionData>& outcome) {
    using namespace storage_adoption_writes;
    return print_write_outcome(
        context, mode, outcome,
        [](const HostingStorageAdoptionData& adoption) {
            return make_kind_answer("adoption", "adoption", json::to_json_value(adoption));
        },
        render_storage_adoption);
}

Status run_storage_adoption_start(platform::Context& context, const GlobalOptions& globals,
                                  const cli::object_storage::adoption::Start& args) {
    using namespace storage_adoption_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Both flags are needed: `--maintenance` alone is refused just as neither is. Returning here
    // keeps the gate from being reached, so no description is printed for a start that lacks an
    // acknowledgement.
    if (!args.maintenance || !args.retained_data) {
        return make_unusable_failure(
            "start needs --maintenance and --retained-data: adopting the bucket pauses every client request to it "
            "until the new namespace is live, and whatever the old namespace still receives afterwards is retained "
            "rather than merged.");
    }
    // The encryption word is worked out from the same argument as the request body. With `SseC`
    // chosen the text ends "Target encryption: sse_c.", and with no choice it ends "Target
    // encryption: unchanged."
    Text description = text::format(
        "Adopt {} ({}) into a new physical namespace: every client request to the bucket pauses for the duration "
        "(--maintenance). The contents are captured in bounded steps and frozen into a digest; confirming that "
        "digest is what commits them. Whatever the old namespace still receives afterwards is retained rather than "
        "merged (--retained-data), and nothing here changes a price or a reserved allocation. {} Target "
        "encryption: {}.",
        args.bucket, open.company, kNoPriceChange, target_encryption_word(args.target_encryption));
    return run_adoption_write(context, globals, std::move(description), [&]() -> Result<HostingStorageAdoptionData> {
        // Built inside the send function, so the body comes into being only when the call is to be
        // made. The other writes with a body do the same.
        api::StartHostingStorageAdoptionRequest body;
        body.targetEncryption = wire_target_encryption(args.target_encryption);
        // The body is passed by address and is a local of this function, so it has to stay alive
        // until the call has returned its answer.
        auto answer =
            client::call<operations::HostingStorageAdoptionStart>(open.client, {open.company, args.bucket}, {}, &body);
        if (!answer) return render_api_error(answer.error(), adoption_phrase(args.bucket));
        return std::move(*answer);
    });
}

Status run_storage_adoption_confirm(platform::Context& context, const GlobalOptions& globals,
                                    const cli::object_storage::adoption::Confirm& args) {
    using namespace storage_adoption_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = text::format(
        "Confirm capture {} on {} ({}) as the contents you reviewed: the platform commits it and releases the hold, "
        "with no per-page capture by hand. Results written to the old namespace after the freeze are retained "
        "rather than merged (--retained-data), and `storage adoption retained` lists them. {}",
        args.capture_digest, args.bucket, open.company, kNoPriceChange);
    return run_adoption_write(context, globals, std::move(description), [&]() -> Result<HostingStorageAdoptionData> {
        // Filled by position: generation, digest, operation, encryption. The order must follow the
        // request type's declaration, since two swapped members of the same type would still
        // compile and send the wrong values.
        const api::ConfirmHostingStorageAdoptionRequest body{args.binding_generation, args.capture_digest,
                                                             args.operation_id,
                                                             wire_target_encryption(args.target_encryption)};
        auto answer = client::call<operations::HostingStorageAdoptionConfirm>(open.client, {open.company, args.bucket},
                                                                              {}, &body);
        if (!answer) return render_api_error(answer.error(), adoption_phrase(args.bucket));
        return std::move(*answer);
    });
}

Status run_storage_adoption_cancel(platform::Context& context, const GlobalOptions& globals,
                                   const cli::object_storage::AdoptionArgs& args) {
    using namespace storage_adoption_writes;
    // The function passed here must capture nothing, because the helper takes a plain function
    // pointer. Whatever the text needs has to arrive as the bucket or company argument.
    return run_bodiless_adoption_write<operations::HostingStorageAdoptionCancel>(
        context, globals, args, [](std::string_view bucket, std::string_view company) {
            return text::format(
                "Cancel the adoption of {} ({}): the unchanged old binding reopens and the candidate namespace is "
                "kept rather than deleted, so it stays listed by `storage adoption retained`. No price and no "
                "reserved allocation change.",
                bucket, company);
        });
}

Status run_storage_adoption_resume(platform::Context& context, const GlobalOptions& globals,
                                   const cli::object_storage::AdoptionArgs& args) {
    using namespace storage_adoption_writes;
    // Shares the whole path with cancel, including the failure phrase that names the bucket. Only
    // the operation type and this text set the two apart, so a change to the helper affects both.
    return run_bodiless_adoption_write<operations::HostingStorageAdoptionResume>(
        context, globals, args, [](std::string_view bucket, std::string_view company) {
            return text::format(
                "Release the hold on {} ({}) once the committed namespace is observed live. The previous namespace "
                "stays retained and is listed by `storage adoption retained`. No price and no reserved allocation "
                "change.",
                bucket, company);
        });
}

Status run_storage_adoption_restore(platform::Context& context, const GlobalOptions& globals,
                                    const cli::object_storage::adoption::Restore& args) {
    using namespace storage_adoption_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The source key, ETag and generation shown here are the same arguments that the body sends,
    // so what the user reads before approving is what the request asks for.
    Text description = text::format(
        "Copy retained object {} (ETag {}) of generation {} into {} ({}) at {}: the copy is conditional on that ETag "
        "and never overwrites an existing key. {}",
        args.source_key, args.source_etag, args.retained_generation, args.bucket, open.company, args.destination_key,
        kNoPriceChange);
    // Calls the gate directly and not through `run_adoption_write`, whose printer would show the
    // adoption and leave out the copy that was made.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<HostingStorageAdoptionData> {
            // Filled by position, with the destination key first and the source key last. Swapping
            // members of the same type would compile and could reverse the direction of the copy.
            const api::RestoreHostingStorageAdoptionRequest body{args.destination_key, args.retained_generation,
                                                                 args.retained_operation_id, args.source_etag,
                                                                 args.source_key};
            auto answer = client::call<operations::HostingStorageAdoptionRestore>(
                open.client, {open.company, args.bucket}, {}, &body);
            if (!answer) return render_api_error(answer.error(), retained_phrase(args.retained_operation_id));
            return std::move(*answer);
        },
        [&](const WriteOutcome<HostingStorageAdoptionData>& outcome) {
            // The text and JSON are both rendered ahead of the print, because the JSON kind
            // depends on whether the answer carries a restore. `carried_out()` is handed on
            // separately, so the printer can tell a write that was made from one that was only
            // described.
            return print_answer(context, output_mode(globals.json),
                                write_retained_object_restore_outcome_json(outcome),
                                render_retained_object_restore_outcome(outcome),
                                outcome.carried_out());
        });
}

Status run_storage_adoption_dispose(platform::Context& context, const GlobalOptions& globals,
                                    const cli::object_storage::adoption::Dispose& args) {
    using namespace storage_adoption_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = text::format(
        "Delete the retained namespace of operation {} generation {} on {} ({}), and every object in it. This is not "
        "reversible and those objects cannot be listed or restored afterwards. {}",
        args.retained_operation_id, args.retained_generation, args.bucket, open.company, kNoPriceChange);
    // The answer is a disposal record and not an adoption, so this write needs its own result
    // type, JSON kind and text throughout.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingStorageAdoptionDisposalData> {
            api::DisposeHostingStorageAdoptionRetainedRequest body;
            // Fixed to true and not read from the arguments. This function must therefore stay
            // behind `run_gated_write`: called from elsewhere, it would ask for the deletion
            // without the user's consent.
            body.deletionConfirmed = true;
            // Generation and operation together name the namespace to delete, and both also appear
            // in the description. They are assigned by name, so the order of these lines does not
            // matter.
            body.retainedGeneration = args.retained_generation;
            body.retainedOperationId = args.retained_operation_id;
            auto answer = client::call<operations::HostingStorageAdoptionRetainedDispose>(
                open.client, {open.company, args.bucket}, {}, &body);
            if (!answer) return render_api_error(answer.error(), retained_phrase(args.retained_operation_id));
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::HostingStorageAdoptionDisposalData>& outcome) {
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const api::HostingStorageAdoptionDisposalData& disposal) {
                    return make_kind_answer("adoption-disposal", "disposal",
                                            json::to_json_value(disposal));
                },
                render_retained_namespace_disposal);
        });
}

Status run_storage_adoption_repair(platform::Context& context, const GlobalOptions& globals,
                                   const cli::object_storage::adoption::Repair& args) {
    using namespace storage_adoption_writes;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = text::format(
        "Record repair evidence {} on {} ({}) so the reconciler may advance a step it could not settle. It names no "
        "namespace, no object and no object body. {}",
        args.evidence_digest, args.bucket, open.company, kNoPriceChange);
    return run_adoption_write(context, globals, std::move(description), [&]() -> Result<HostingStorageAdoptionData> {
        // Filled by position, evidence digest before operation id. The body holds nothing else,
        // which is what the description promises about namespaces and objects.
        const api::RepairHostingStorageAdoptionRequest body{args.evidence_digest, args.operation_id};
        auto answer =
            client::call<operations::HostingStorageAdoptionRepair>(open.client, {open.company, args.bucket}, {}, &body);
        if (!answer) return render_api_error(answer.error(), adoption_phrase(args.bucket));
        return std::move(*answer);
    });
}

}  // namespace harbrix
