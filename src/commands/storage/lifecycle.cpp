/*
 * Reads or changes a bucket's stored-byte maximum, retires its access, and deletes it. Each
 * command opens a company client and builds its API call from that company and the bucket
 * argument. Writes describe themselves first, then pass that description to a gated runner with a
 * lambda that makes the call and turns an API error into a message. The maximum command alone has
 * a read path, chosen when neither of its flags is given, and it shares its JSON and text builders
 * with the write.
 */
#include "commands/storage/lifecycle.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "api/client/frame.hpp"
#include "api/operations/storage.hpp"
#include "api/render_error.hpp"
#include "cli/tree/storage.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/storage/bucket_text.hpp"
#include "json/write_record.hpp"
#include "output/byte_sizes.hpp"

namespace harbrix {
namespace storage_lifecycle {
namespace {

using api::HostingStorageBucketData;

// Serves the read and the write alike, so a script finds the bucket under the same key after
// either.
Json maximum_answer_json(const HostingStorageBucketData& bucket) {
    return make_kind_answer("maximum", "bucket", json::to_json_value(bucket));
}

// Expects that a write was asked for: with no byte count it describes a removal, so the caller
// must first have dealt with the case where neither flag is given.
Text describe_maximum_write(const cli::object_storage::Maximum& args, std::string_view company) {
    if (!args.bytes) {
        return text::format(
            "Remove the stored-byte maximum on bucket {} ({}): it may grow again up to what the platform otherwise "
            "allows. A maximum limits growth and buys no capacity, so removing it changes no price.",
            args.bucket, company);
    }
    // Zero is a real limit and not the absence of one. An optional holding 0 counts as set, so
    // --bytes 0 passes the test above and lands here, where the text warns that writing stops
    // altogether.
    if (*args.bytes == 0) {
        return text::format(
            "Hold bucket {} ({}) to 0 bytes: every write is refused until the maximum is raised or removed. A maximum "
            "limits growth and buys no capacity, so this changes no price, and --bytes or --remove is how it is "
            "undone.",
            args.bucket, company);
    }
    // The exact byte count follows the readable size, so the user confirms the very number that is
    // sent.
    return text::format(
        "Hold bucket {} ({}) to {} ({} bytes): a write that would take it past that is refused. A maximum limits "
        "growth and buys no capacity, so this changes no price; raising it with --bytes or removing it with --remove "
        "restores growth.",
        args.bucket, company, format_bytes_as_mib_or_gib(*args.bytes), *args.bytes);
}

}  // namespace
}  // namespace storage_lifecycle

Status run_storage_maximum(platform::Context& context, const GlobalOptions& globals,
                           const cli::object_storage::Maximum& args) {
    using namespace storage_lifecycle;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Without this refusal --bytes would win silently: the description and the request body both
    // look at the byte count and not at `remove`.
    if (args.bytes && args.remove) return make_unusable_failure("Pass one of --bytes or --remove, not both.");
    const OutputMode mode = output_mode(globals.json);
    // Neither flag means a read, which returns before the gate is reached. From here on exactly
    // one of the two is set, and describe_maximum_write relies on that.
    if (!args.bytes && !args.remove) {
        auto bucket = client::call<operations::HostingStorageShow>(open.client, {open.company, args.bucket});
        if (!bucket) return render_api_error(bucket.error(), failure_format("bucket {}", args.bucket));
        return print_read_answer(context, mode, maximum_answer_json(*bucket), render_bucket_maximum(*bucket));
    }
    // The description is evaluated as an argument, so it is complete before the call lambda can
    // run.
    return run_gated_write(
        context, globals, describe_maximum_write(args, open.company),
        [&]() -> Result<HostingStorageBucketData> {
            api::UpdateHostingStorageNativeMaximumRequest body;
            // For --remove the field stays as constructed, and that is what asks for the removal.
            // With --bytes 0 it is set to 0, so the two requests differ.
            if (args.bytes) body.maximumBytes.emplace(*args.bytes);
            // The body is passed by address and lives in this lambda, so it outlasts the call. The
            // empty braces are the query, which this operation is given none of.
            auto bucket = client::call<operations::HostingStorageNativeMaximumUpdate>(
                open.client, {open.company, args.bucket}, {}, &body);
            if (!bucket) return render_api_error(bucket.error(), failure_format("the maximum on bucket {}", args.bucket));
            return std::move(*bucket);
        },
        [&](const WriteOutcome<HostingStorageBucketData>& outcome) {
            // Both builders take just the bucket, so they are passed by name. The other printers
            // need lambdas to bring in the arguments.
            return print_write_outcome(context, mode, outcome, maximum_answer_json, render_bucket_maximum);
        });
}

Status run_storage_retire(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Retire& args) {
    using namespace storage_lifecycle;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = text::format(
        "Retire the access to bucket {} ({}): its issued keys stop working at the gateway. Every object is kept, and "
        "deleting them is a separately ordered operation.",
        args.bucket, open.company);
    // No printer is passed here: run_bucket_write gets only the description and the call, which
    // has to yield the bucket's data.
    return run_bucket_write(context, globals, std::move(description), [&]() -> Result<HostingStorageBucketData> {
        auto bucket = client::call<operations::HostingStorageDestroy>(open.client, {open.company, args.bucket});
        if (!bucket) return render_api_error(bucket.error(), failure_format("bucket {}", args.bucket));
        return std::move(*bucket);
    });
}

Status run_storage_delete(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Delete& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = text::format(
        "Permanently delete bucket {} ({}). It must already be retired, empty and unbound. The physical bucket is "
        "removed; billing history is retained.",
        args.bucket, open.company);
    // The API's message is read, so an unreadable answer still fails, but the answer names the
    // bucket as the user did.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::MessageData> {
            // Deletion has an operation of its own, apart from the HostingStorageDestroy that
            // retiring uses. Swapping the two would turn a reversible-sounding command into a
            // permanent one, or the reverse.
            auto message = client::call<operations::HostingStorageDelete>(open.client, {open.company, args.bucket});
            if (!message) return render_api_error(message.error(), failure_format("bucket {}", args.bucket));
            return std::move(*message);
        },
        [&](const WriteOutcome<api::MessageData>& outcome) {
            // The lambdas take the API's message only to fit the outcome's type, and build the
            // answer from the bucket argument.
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [&](const api::MessageData&) {
                    return Json{{"kind", "deleted"}, {"bucketUuid", args.bucket}};
                },
                [&](const api::MessageData&) {
                    return text::format("Permanently deleted bucket {}. Its billing history is retained.", args.bucket);
                });
        });
}

}  // namespace harbrix
