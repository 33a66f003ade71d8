/*
 * Lists a bucket's objects a page at a time, deletes one object, and obtains signed URLs for a
 * download or an upload. User text is trimmed before use, and a key that is blank after trimming
 * is refused before any object request is made. Listing and signing print as reads, while deletion
 * goes through the gated write with a description first. The two URL commands differ only in the
 * direction they pass to one shared helper.
 */
#include "commands/storage/objects.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/storage.hpp"
#include "api/render_error.hpp"
#include "cli/tree/storage.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "core/optional_text.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "output/byte_sizes.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace storage_objects {
namespace {

using api::HostingStorageObjectPageData;

// One wording for deletion and for both URL commands, so a blank key is refused alike in all
// three.
constexpr std::string_view kKeyRequired = "--key is required: the object's key inside the bucket.";

// `prefix` is the trimmed text that was searched for, or empty when the listing was not narrowed.
Text render_object_page(const std::string& prefix, const HostingStorageObjectPageData& page) {
    const Text heading = prefix.empty() ? Text("Objects:") : text::format("Objects under {}:", prefix);
    // The heading doubles as the whole answer here: with prefix logs/ it reads "Objects under
    // logs/: none."
    if (page.objects.empty()) return heading + " none.";
    std::vector<Text> lines{heading};
    for (const api::HostingStorageObjectData& object : page.objects) {
        // The modification time brings its own separator, so an object without one leaves no
        // trailing spaces.
        lines.push_back(text::format("  {}  {}{}", object.key, format_bytes_as_mib_or_gib(object.size),
                                     object.lastModified ? text::format("  {}", *object.lastModified) : Text()));
    }
    // The token is printed inside the flag that takes it, ready to be passed to the next call. If
    // the page is marked truncated but has no token, the placeholder says so instead of reading an
    // empty optional.
    if (page.truncated) {
        lines.push_back(text::format("This page is truncated. Continue with --continuation-token {}.",
                                     page.nextToken.value_or("(none returned)")));
    } else {
        lines.push_back(Text("That is every object."));
    }
    return text::join(lines, "\n");
}

// Both directions of a signed URL; only the direction differs.
Status grant_storage_object_download(platform::Context& context, const GlobalOptions& globals, const std::string& bucket,
                                     std::string_view key_text, api::StorageObjectGrantDirection direction) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // The view is copied into a string because the request body owns its key. The trimmed form is
    // what gets signed, so spaces typed around a key do not become part of it.
    const std::string key(utf8::trim_white_space(key_text));
    if (key.empty()) return make_unusable_failure(own_failure_words(kKeyRequired));
    // Filled by position: direction first, then key, in the order the request type declares them.
    const api::GrantHostingStorageObjectRequest body{direction, key};
    auto grant = client::call<operations::HostingStorageObjectsGrant>(open.client, {open.company, bucket}, {}, &body);
    if (!grant) return render_api_error(grant.error(), failure_format("an object in bucket {}", bucket));
    // The variable has the same name as the namespace. This compiles because a name before :: is
    // looked up only among namespaces and types, so text::format still finds the function.
    Text text = text::format(
        "{}\n\n{} on {}, valid until {}.\nThe URL is the whole authorization for that one request "
        "and it is "
        "short-lived: ask again for a fresh one.",
        grant->url, grant->method, grant->key, grant->expiresAt);
    // Goes out through the read printer although a body was posted, so no confirmation is asked
    // for. The JSON carries the URL as well as the text does, and either output is enough to use
    // the grant.
    return print_read_answer(context, output_mode(globals.json),
                             make_kind_answer("grant", "grant", json::to_json_value(*grant)),
                             std::move(text));
}

}  // namespace
}  // namespace storage_objects

Status run_storage_objects(platform::Context& context, const GlobalOptions& globals,
                           const cli::object_storage::Objects& args) {
    using namespace storage_objects;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // A missing prefix becomes an empty string, so the heading and the JSON can use it without a
    // test.
    const std::string prefix = trim_optional_owned_text(args.prefix).value_or("");
    const std::optional<std::string> token = trim_optional_owned_text(args.continuation_token);
    // An empty prefix is left out of the query altogether, while the JSON answer still shows it as
    // "". The request and the answer therefore need separate variables.
    const std::optional<std::string> prefix_query = prefix.empty() ? std::nullopt : std::optional<std::string>(prefix);
    auto page = client::call<operations::HostingStorageObjectsIndex>(open.client, {open.company, args.bucket},
                                                                     {prefix_query, token, args.limit});
    // On failure the listing ends here, so the page is dereferenced below only when it exists.
    if (!page) return render_api_error(page.error(), failure_format("the objects in bucket {}", args.bucket));
    Json answer{{"kind", "objects"},
                {"bucketUuid", args.bucket},
                {"prefix", prefix},
                {"page", json::to_json_value(*page)}};
    return print_read_answer(context, output_mode(globals.json), std::move(answer), render_object_page(prefix, *page));
}

Status run_storage_delete_object(platform::Context& context, const GlobalOptions& globals,
                                 const cli::object_storage::DeleteObject& args) {
    using namespace storage_objects;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Trimmed once, ahead of the description, so the key the user confirms is the key that is
    // deleted and later reported.
    const std::string key(utf8::trim_white_space(args.key));
    if (key.empty()) return make_unusable_failure(own_failure_words(kKeyRequired));
    Text description = text::format(
        "Delete object {} from bucket {} ({}): it is removed everywhere it is stored and there is no undo. A client "
        "may write that key again afterwards.",
        key, args.bucket, open.company);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<client::NoContent> {
            // The key travels in the third argument, the query, and not with the company and
            // bucket that form the path.
            auto deleted =
                client::call<operations::HostingStorageObjectsDestroy>(open.client, {open.company, args.bucket}, {key});
            if (!deleted) {
                return render_api_error(deleted.error(), failure_format("object {} in bucket {}", key, args.bucket));
            }
            return *deleted;
        },
        [&](const WriteOutcome<client::NoContent>& outcome) {
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [&](client::NoContent) {
                    // The reply is empty, so the answer repeats the bucket and key that were sent.
                    return Json{{"kind", "object-deleted"}, {"bucketUuid", args.bucket}, {"key", key}};
                },
                [&](client::NoContent) {
                    return text::format("Deleted object {} from bucket {}. There is no undo.", key, args.bucket);
                });
        });
}

Status run_storage_download_url(platform::Context& context, const GlobalOptions& globals,
                                const cli::object_storage::DownloadUrl& args) {
    using namespace storage_objects;
    // The direction is the one thing that sets this apart from the upload command; trimming,
    // refusal and printing come from the helper.
    return grant_storage_object_download(context, globals, args.bucket, args.key,
                                         api::StorageObjectGrantDirection::download);
}

Status run_storage_upload_url(platform::Context& context, const GlobalOptions& globals,
                              const cli::object_storage::UploadUrl& args) {
    using namespace storage_objects;
    // The helper's name mentions only downloads, but the direction passed here is what makes the
    // grant an upload.
    return grant_storage_object_download(context, globals, args.bucket, args.key,
                                         api::StorageObjectGrantDirection::upload);
}

}  // namespace harbrix
