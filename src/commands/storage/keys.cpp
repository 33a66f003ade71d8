/*
 * Lists, issues and revokes a bucket's access keys, and shows or starts the rotation of its
 * encryption key. Each command first opens a company client, and that company plus the bucket
 * argument address the API call that follows. Reads make the call directly and print its reply as
 * JSON or text. Writes pass a description, a call and a printer to a gated runner, so the words
 * shown to the user are ready before the request is made. Issuing a key uses a separate runner
 * because its reply carries a secret.
 */
#include "commands/storage/keys.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/storage.hpp"
#include "api/render_error.hpp"
#include "cli/tree/storage.hpp"
#include "commands/common/company_client.hpp"
#include "commands/common/kind_answer.hpp"
#include "commands/common/secret_write.hpp"
#include "commands/storage/answer_text.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace storage_keys {
namespace {

using api::HostingStorageIssuedCredentialData;
using api::HostingStorageRotationData;

// Shared by the status read and the start, so an API failure in either names the same subject.
constexpr char kRotationWhat[] = "encryption-key rotation";

// An empty list gets a sentence of its own instead of a heading with nothing under it. Otherwise
// the lines are joined without a trailing newline.
Text render_bucket_keys(const std::string& bucket, const api::HostingStorageCredentialsData& keys) {
    if (keys.items.empty()) return text::format("Bucket {} has issued no access key.", bucket);
    std::vector<Text> lines{text::format("Access keys of bucket {}:", bucket)};
    for (const api::HostingStorageCredentialData& key : keys.items) {
        // The uuid stands beside the hint because `storage revoke` takes the uuid. The revocation
        // part brings its own leading spaces, so a key without revokedAt ends cleanly after its
        // issue time.
        lines.push_back(text::format("  {}  {}  {}  issued {}{}", key.accessKeyHint, key.uuid, key.state, key.createdAt,
                                     key.revokedAt ? text::format("  revoked {}", *key.revokedAt) : Text()));
    }
    return text::join(lines, "\n");
}

// The returned text contains the secret itself, so it belongs in the printed answer and must not
// be reused in a log line or an error message.
Text render_issued_key(const HostingStorageIssuedCredentialData& issued) {
    return text::format(
        "  access key id      {}\n"
        "  secret access key  {}\n"
        "  key hint           {}\n"
        "  state              {}\n"
        "\n"
        "This is the only time the secret access key is printed. It is not stored on this machine "
        "and the\n"
        "platform cannot show it again: put it in the environment's own secret store now. The "
        "previous key\n"
        "stays valid until this one is authorized.",
        issued.accessKeyId, issued.secretAccessKey, issued.accessKeyHint, issued.state);
}

// `rotation` is present even when there is none to report, holding a default Json value then, so a
// reader of the answer can look the key up without testing for it first. A plain rotation converts
// to a filled optional, which is how start_rotation can call this too.
Json rotation_answer_json(const std::string& bucket, const std::optional<HostingStorageRotationData>& rotation) {
    return Json{{"kind", "encryption-rotation"},
                {"bucketUuid", bucket},
                {"rotation", rotation ? json::to_json_value(*rotation) : Json()}};
}

// Borrows the client that run_storage_encryption opened. A reply without a rotation is still a
// success: the optional is handed on as it is, and both the JSON and the text builder accept it
// empty.
Status show_rotation(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                     const std::string& bucket) {
    auto status = client::call<operations::HostingStorageEncryptionRotationShow>(open.client, {open.company, bucket});
    if (!status) return render_api_error(status.error(), kRotationWhat);
    return print_read_answer(context, output_mode(globals.json), rotation_answer_json(bucket, status->rotation),
                             render_bucket_key_rotation(bucket, status->rotation));
}

Status start_rotation(platform::Context& context, const GlobalOptions& globals, const CompanyClient& open,
                      const std::string& bucket) {
    // Built before the gate runs, since the gate takes it as the account of what is about to
    // happen. It is moved in below and must not be read afterwards.
    Text description = text::format(
        "Rotate the encryption key of bucket {} in company {}. New writes use the replacement key while existing "
        "objects are re-encrypted in the background. Storage stays available; the previous key is kept until "
        "retained versions no longer need it.",
        bucket, open.company);
    // The two lambdas hold references to `open`, `bucket`, `context` and `globals`, so they are
    // valid only until this function returns.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<HostingStorageRotationData> {
            auto rotation =
                client::call<operations::HostingStorageEncryptionRotationStart>(open.client, {open.company, bucket});
            // The error is put into words inside the call, so the printer below deals with
            // outcomes and not with API errors.
            if (!rotation) return render_api_error(rotation.error(), kRotationWhat);
            return std::move(*rotation);
        },
        [&](const WriteOutcome<HostingStorageRotationData>& outcome) {
            // These are the builders show_rotation uses, so `rotate` and `status` answer in the
            // same shape.
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [&](const HostingStorageRotationData& rotation) { return rotation_answer_json(bucket, rotation); },
                [&](const HostingStorageRotationData& rotation) { return render_bucket_key_rotation(bucket, rotation); });
        });
}

}  // namespace
}  // namespace storage_keys

// A plain read: no description and no gate, so the request goes out as soon as the client is open.
Status run_storage_keys(platform::Context& context, const GlobalOptions& globals, const cli::object_storage::Keys& args) {
    using namespace storage_keys;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    auto keys = client::call<operations::HostingStorageCredentialsIndex>(open.client, {open.company, args.bucket});
    if (!keys) return render_api_error(keys.error(), failure_format("the keys of bucket {}", args.bucket));
    // The bucket is echoed as given in the arguments, next to the converted reply, so the answer
    // says which bucket it is about even when the key list is empty.
    Json answer{{"kind", "keys"}, {"bucketUuid", args.bucket}, {"keys", json::to_json_value(*keys)}};
    return print_read_answer(context, output_mode(globals.json), std::move(answer),
                             render_bucket_keys(args.bucket, *keys));
}

Status run_storage_rotate(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Rotate& args) {
    using namespace storage_keys;
    // The client is a local that the call lambda below borrows, so it has to be opened here and
    // stay alive until run_secret_write returns.
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    Text description = text::format(
        "Issue a new access key for bucket {} ({}). The secret is printed once in the answer and cannot be read "
        "again; the previous key stays valid until the new one is authorized.",
        args.bucket, open.company);
    // The answer, and the secret in it, lives only until it is printed.
    return run_secret_write(
        context, globals, std::move(description), failure_format("bucket {}", args.bucket),
        [&] {
            // The client's result is returned as it came, unlike in the other writes here. The
            // failure words were already given to run_secret_write above, so turning an error into
            // a message is not done in this lambda.
            return client::call<operations::HostingStorageCredentialsStore>(
                open.client, {open.company, args.bucket});
        },
        [&](const WriteOutcome<HostingStorageIssuedCredentialData>& outcome) {
            // Both forms carry the secret: the JSON holds the converted reply under `issued`, the
            // text comes from render_issued_key. Dropping it from either would leave that mode's
            // user without a usable key, as it is not shown again.
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [](const HostingStorageIssuedCredentialData& issued) {
                    return make_kind_answer("issued", "issued", json::to_json_value(issued));
                },
                render_issued_key);
        });
}

Status run_storage_revoke(platform::Context& context, const GlobalOptions& globals,
                          const cli::object_storage::Revoke& args) {
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // An owned, trimmed copy that serves the description, the request, the error and the answer,
    // so they all name the same key. Typed as " abc ", it is "abc" in each of them.
    const std::string credential(utf8::trim_white_space(args.credential));
    // Refused ahead of the gate, so a blank credential does not become a delete request with an
    // empty uuid.
    if (credential.empty()) return make_unusable_failure("revoke needs the credential uuid of the key to stop.");
    Text description = text::format(
        "Revoke access key {} of bucket {} ({}): it stops working at the gateway and cannot be restored. The bucket's "
        "other issued keys are unchanged, and a replacement is issued by `storage rotate`.",
        credential, args.bucket, open.company);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<client::NoContent> {
            auto revoked = client::call<operations::HostingStorageCredentialsDestroy>(
                open.client, {open.company, args.bucket, credential});
            // The message names both key and bucket, because a failure may concern either of them.
            if (!revoked) {
                return render_api_error(revoked.error(), failure_format("key {} of bucket {}", credential, args.bucket));
            }
            return *revoked;
        },
        [&](const WriteOutcome<client::NoContent>& outcome) {
            // NoContent has nothing to print, so both printers ignore their argument and answer
            // from the bucket and the trimmed credential that were sent.
            return print_write_outcome(
                context, output_mode(globals.json), outcome,
                [&](client::NoContent) {
                    return Json{{"kind", "revoked"}, {"bucketUuid", args.bucket}, {"credentialUuid", credential}};
                },
                [&](client::NoContent) {
                    return text::format(
                        "Revoked access key {} of bucket {}. It stops working at the gateway and "
                        "cannot be restored.",
                        credential, args.bucket);
                });
        });
}

Status run_storage_encryption(platform::Context& context, const GlobalOptions& globals,
                              const cli::object_storage::StorageEncryptionArgs& args) {
    using namespace storage_keys;
    HARBRIX_TRY(CompanyClient open, open_company_client(context, globals));
    // Only Rotate leads to a write. Any other action falls through to the read, so an action added
    // to the enum later would just show the status until it is handled here.
    if (args.action == cli::StorageEncryptionAction::Rotate) return start_rotation(context, globals, open, args.bucket);
    return show_rotation(context, globals, open, args.bucket);
}

}  // namespace harbrix
