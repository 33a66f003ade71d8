/*
 * Picks a key action from the command's words, checks what can be checked locally, and only then
 * opens the account client. Listing walks the pages and prints one answer. Adding and removing
 * each hand run_gated_write a description and two callbacks: one sends the request, the other
 * prints the outcome through print_key_outcome. Failures travel back as return values, so each
 * step runs only if the one before it succeeded.
 */
#include "commands/keys/keys.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "api/client/frame.hpp"
#include "api/operations/personal_keys.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/keys.hpp"
#include "core/optional_text.hpp"
#include "json/write_record.hpp"
#include "output/answer.hpp"
#include "paging/page_walk.hpp"
#include "store/access.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace keys {
namespace {

using api::HostingPersonalKeyData;
using api::HostingPersonalKeyMutationData;

inline constexpr std::uint64_t kPublicKeyMaximum = 8192;
inline constexpr std::uint64_t kPasswordMaximum = 1024;
inline constexpr std::string_view kKeysNoun = "personal SSH keys";

// An absent option stays absent, so the reader of the secret can tell it from a given path. An
// empty string is not absent: it becomes an empty path.
std::optional<std::filesystem::path> path_of(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::filesystem::path(*text);
}

// The account step the dispatcher takes for other commands (renewing an expired access token),
// taken here only once the words have picked a well-formed action.
Result<ApiClient> open_account_client(platform::Context& context, const GlobalOptions& globals) {
    HARBRIX_TRY(ApiAccess access, resolve_dispatch_access(context, globals));
    return build_api_client(access);
}

Text render_personal_ssh_keys_text(const std::vector<HostingPersonalKeyData>& keys) {
    // An account without keys gets a sentence, so the answer is not blank.
    if (keys.empty()) return "No personal SSH keys on this account.";
    Text text;
    for (const auto& key : keys) {
        // The line feed goes before each row except the first, which keeps the text from ending
        // with one.
        if (!text.empty())
            text += "\n";
        // One key a row, whatever its words hold.
        text += text::format("  {}  {}", key.name, key.algorithm);
        if (key.bits)
            text += text::format(" {}", *key.bits);
        // The count is the number of usages. A key named work with algorithm rsa, 4096 bits and
        // two usages reads "work  rsa 4096", then its fingerprint and "2 grants"; only a count of
        // exactly one takes the singular.
        const std::size_t grants = key.usages.size();
        text += text::format("  {}  {}", key.fingerprint,
                             grants == 1 ? Text("1 grant") : text::format("{} grants", grants));
    }
    return text;
}

// Every key of every page; the JSON answer carries the last page's metadata.
Status run_keys_list(platform::Context& context, const GlobalOptions& globals, const ApiClient& client) {
    // The callback fetches one page and walk_pages supplies the page number and size, so this
    // function holds no paging logic of its own.
    auto keys = walk_pages(kKeysNoun, "the personal SSH keys", [&](std::int64_t page, std::int64_t per_page) {
        return client::call<operations::HostingPersonalKeyIndex>(client, {}, {page, per_page, std::nullopt});
    });
    // A failed walk is returned before anything is printed, so a partial list is not shown as if
    // it were whole.
    if (!keys) return std::move(keys).failure();
    return print_read_answer(context, output_mode(globals.json), json::to_json_value(*keys),
                             render_personal_ssh_keys_text(keys->items));
}

// Shared by add and remove, which differ only in the verb. With two affected entries an add reads
// like "Added laptop (SHA256:abc); 2 grant(s) affected".
Status print_key_outcome(platform::Context& context, const GlobalOptions& globals, std::string_view verb,
                         const WriteOutcome<HostingPersonalKeyMutationData>& outcome) {
    return print_write_outcome(context, output_mode(globals.json), outcome,
                               json::to_json_value<api::HostingPersonalKeyMutationData>,
                               [&](const HostingPersonalKeyMutationData& mutation) {
                                   return text::format("{} {} ({}); {} grant(s) affected", verb,
                                                       mutation.key.name, mutation.key.fingerprint,
                                                       mutation.affected.size());
                               });
}

Status run_keys_add(platform::Context& context, const GlobalOptions& globals, const cli::Keys& args) {
    // A name for which trim_to_optional_text gives nothing is treated like a missing --name. The
    // trimmed form is the one used in the description, the request and the failure text.
    const std::optional<std::string> name = args.name ? trim_to_optional_text(*args.name) : std::nullopt;
    if (!args.public_key_file || !name) return make_unusable_failure("keys add needs --name and --public-key-file.");
    const std::filesystem::path key_path(*args.public_key_file);
    HARBRIX_TRY(std::string public_key,
                cli::read_secret_input(context, "public key", key_path, false, kPublicKeyMaximum));
    // Pointing the option at the wrong half of a pair is an easy slip; the private half never leaves.
    if (cli::holds_private_key(public_key)) return cli::make_private_key_failure(key_path);
    Text description = text::format("Add the key \"{}\" to this account.", *name);
    // Opened after the checks on the name and the key file, so a mistake in either is reported
    // without resolving account access.
    HARBRIX_TRY(ApiClient client, open_account_client(context, globals));
    // The callbacks hold the client, the name and the key by reference, so they must not be kept
    // or run after this function returns.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<HostingPersonalKeyMutationData> {
            HARBRIX_TRY(std::string password,
                        cli::read_secret_input(context, "current-password", path_of(args.current_password_file),
                                               args.current_password_stdin, kPasswordMaximum));
            // The fields are filled by position and all three values are strings, so swapping two
            // of them would still compile. The password is moved into the body, which has to
            // outlive the call because it is passed by pointer.
            const api::StoreHostingPersonalKeyRequest body{std::move(password), *name, public_key};
            auto added = client::call<operations::HostingPersonalKeyStore>(client, {}, {}, &body);
            if (!added) return render_api_error(added.error(), failure_format("adding key {}", *name));
            return std::move(*added);
        },
        [&](const WriteOutcome<HostingPersonalKeyMutationData>& outcome) {
            return print_key_outcome(context, globals, "Added", outcome);
        });
}

// The identifier is used as typed, with no check of its form here. Removal asks for no password,
// so the description shown by the gated write is the only notice given before the request.
Status run_keys_remove(platform::Context& context, const GlobalOptions& globals, const std::string& uuid) {
    HARBRIX_TRY(ApiClient client, open_account_client(context, globals));
    return run_gated_write(
        context, globals,
        text::format("Remove key {}. Every grant that named it stops resolving.", uuid),
        [&]() -> Result<HostingPersonalKeyMutationData> {
            auto removed = client::call<operations::HostingPersonalKeyDestroy>(client, {uuid}, {});
            if (!removed) return render_api_error(removed.error(), failure_format("removing key {}", uuid));
            return std::move(*removed);
        },
        [&](const WriteOutcome<HostingPersonalKeyMutationData>& outcome) {
            return print_key_outcome(context, globals, "Removed", outcome);
        });
}

}  // namespace
}  // namespace keys

// The number of words must match as well as the first word: "remove" with one identifier is
// accepted, but "remove" alone or "add" with an extra word falls through to the usage failure.
Status run_keys(platform::Context& context, const GlobalOptions& globals, const cli::Keys& args) {
    using namespace keys;
    const auto& words = args.args;
    if (words.empty()) {
        HARBRIX_TRY(ApiClient client, open_account_client(context, globals));
        return run_keys_list(context, globals, client);
    }
    if (words.size() == 1 && words[0] == "add") return run_keys_add(context, globals, args);
    // The size test comes first, which makes reading the second word valid.
    if (words.size() == 2 && words[0] == "remove") return run_keys_remove(context, globals, words[1]);
    return make_unusable_failure(
        "keys takes no argument to list, `add` to attach one, or `remove <key-uuid>` to remove one.");
}

}  // namespace harbrix
