/*
 * Ties a bucket to an environment and undoes it, each as one gated write. Binding settles its
 * options first, so that a bad combination fails before anything is described or sent, then builds
 * the request from the cleaned values. The API answers a bind with the binding, which is what gets
 * printed, but answers an unbind with no content, so that outcome is told from the arguments.
 */
#include "commands/storage/bindings.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/storage.hpp"
#include "api/render_error.hpp"
#include "cli/tree/storage.hpp"
#include "cli/value_kinds.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace storage_bindings {
namespace {

using api::HostingStorageBindingData;

// Fed with the path in the API's answer rather than the one typed, so the outcome tells what was
// recorded.
Text binding_where_text(const std::optional<std::string>& path) {
    return path ? text::format("mounted at {}", *path) : Text("natively through the S3 endpoint");
}

}  // namespace
}  // namespace storage_bindings

Status run_storage_bind(platform::Context& context, const GlobalOptions& globals, const cli::object_storage::Bind& args) {
    using namespace storage_bindings;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Trimming comes before the checks below, so a blank path counts as no path at all.
    const std::optional<std::string> path = trim_optional_owned_text(args.path);
    const std::optional<std::string> application_text = trim_optional_owned_text(args.application);
    std::optional<std::string> application;
    // A blank application is dropped like a missing one, and only real text has to parse. Going
    // through the parsed UUID and back gives one spelling whatever form was typed.
    if (application_text) {
        const auto uuid = cli::parse_uuid(*application_text);
        if (!uuid) return make_unusable_failure("--application must be an application UUID.");
        application = uuid->to_string();
    }
    // Both sides are booleans, so equality means both or neither was given. A path with --native
    // compares true with true and is refused, as is neither with false and false; a path alone
    // compares true with false and passes. The code below relies on this and tests only the path.
    if (path.has_value() == args.native) {
        return make_unusable_failure("bind needs exactly one of --path <directory> or --native.");
    }
    Text description = text::format(
        "Bind bucket {} ({}) to environment {} {}.", args.bucket, open.company, args.environment,
        path ? fmt::format("at the directory {}", *path) : std::string("natively through the S3 endpoint"));
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<HostingStorageBindingData> {
            api::StoreHostingStorageBindingRequest body;
            // The mode is derived from the path, so the two cannot disagree: a mount carries its
            // directory, and a native binding leaves the path empty.
            body.application = application;
            body.mode = path ? api::StorageBindingMode::mount : api::StorageBindingMode::native;
            body.path = path;
            auto binding = client::call<operations::HostingStorageBindingsStore>(
                open.client, {open.company, args.bucket, args.environment}, {}, &body);
            if (!binding) return render_api_error(binding.error(), failure_format("bucket {}", args.bucket));
            return std::move(*binding);
        },
        [&](const WriteOutcome<HostingStorageBindingData>& outcome) {
            // The first function makes the JSON answer and the second the text. Both work from the
            // binding the API returned, not from the request.
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const HostingStorageBindingData& binding) {
                    return make_kind_answer("binding", "binding", json::to_json_value(binding));
                },
                [](const HostingStorageBindingData& binding) {
                    return text::format("Bound to environment {}: {}.", binding.environmentUuid,
                                        binding_where_text(binding.path));
                });
        });
}

// The bucket and environment are passed on as typed, and no lookup is made beforehand to see
// whether the binding exists; a refusal comes back as the API's error.
Status run_storage_unbind(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Unbind& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = text::format(
        "Unbind bucket {} ({}) from environment {}: the mount is removed and its objects are left where they are.",
        args.bucket, open.company, args.environment);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<client::NoContent> {
            auto unbound = client::call<operations::HostingStorageBindingsDestroy>(
                open.client, {open.company, args.bucket, args.environment});
            if (!unbound) return render_api_error(unbound.error(), failure_format("bucket {}", args.bucket));
            return *unbound;
        },
        [&](const WriteOutcome<client::NoContent>& outcome) {
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [&](client::NoContent) {
                    // There is no record to serialise, so the JSON repeats the identifiers as they
                    // were typed. A caller comparing them with other answers should expect the
                    // typed spelling, unlike the bind answer, which comes from the API.
                    return Json{{"kind", "unbound"}, {"bucketUuid", args.bucket}, {"environmentUuid", args.environment}};
                },
                [&](client::NoContent) {
                    return text::format("Environment {} no longer reaches bucket {}. Its objects are unchanged.",
                                        args.environment, args.bucket);
                });
        });
}

}  // namespace harbrix
