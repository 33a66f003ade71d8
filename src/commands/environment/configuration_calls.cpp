/*
 * Takes a configuration document from disk to the platform in two linked steps, a review and then
 * a save that rests on it. The page read supplies the generation for the preview request, and the
 * preview's generation, hash and expiry go into the save request, so the calls have to run in that
 * order. Request bodies are put together as JSON and then converted to typed requests, which lets
 * one helper check the scope and workload flags for both. The gate sits between the review and the
 * save. Restoring and secret writing stand apart: they send a request the caller has built.
 */
#include "commands/environment/configuration_calls.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/hosting.hpp"
#include "api/render_error.hpp"
#include "cli/tree/environment_configuration.hpp"
#include "commands/environment/configuration_text.hpp"
#include "core/utf8.hpp"
#include "output/json.hpp"
#include "output/text.hpp"
#include "platform/files.hpp"
#include "write/gate.hpp"

namespace harbrix {
namespace environment_configuration_calls {
namespace {

// Shared by the restore, the secret write, the preview and the save, so their failures name the
// same thing. The page read words its subject differently.
FailureMessage configuration_subject(std::string_view environment) {
    return failure_format("the configuration of environment {}", environment);
}

// A key is 1 to 63 bytes, starts with a lowercase ASCII letter and goes on with lowercase letters,
// digits, '-' or '_'. So "web-2" passes, while "2web" fails on its first byte and "Web" on its
// capital. The empty test comes first because front() on an empty view is undefined.
bool is_application_key(std::string_view key) {
    if (key.empty() || key.size() > 63 || key.front() < 'a' || key.front() > 'z') return false;
    for (char c : key) {
        const bool fits = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!fits) return false;
    }
    return true;
}

// The members both request bodies share after the generation: the scope and its key, the mode
// switch and the adopted workload, each refused here before anything is sent.
Status add_scope_and_workload_members(Json& members,
                                      const cli::environment::ConfigurationDocumentArgs& args) {
    members["scope"] = args.scope;
    if (args.scope == "application") {
        // A missing key becomes an empty view, which is_application_key refuses, so an absent flag
        // and a blank one end in the same message.
        const std::string_view key =
            utf8::trim_white_space(args.application_key ? *args.application_key : std::string_view());
        if (!is_application_key(key)) {
            return make_unusable_failure(
                "--scope application requires --application-key (a lowercase key, at most 63 "
                "characters).");
        }
        // The trimmed key is what goes out, so " web " is sent as "web".
        members["applicationKey"] = std::string(key);
    } else if (args.application_key) {
        // A key without the application scope is refused rather than dropped, since the user would
        // otherwise believe the write was limited to one application.
        return make_unusable_failure("--application-key requires --scope application.");
    }
    // The member is left out altogether when the switch is off; false is never sent.
    if (args.switch_mode) members["switchMode"] = true;
    if (args.application_uuid) {
        // Only blankness is checked here, not the form of the UUID.
        const std::string_view uuid = utf8::trim_white_space(*args.application_uuid);
        if (uuid.empty()) return make_unusable_failure("--application-uuid needs a workload UUID.");
        members["applicationUuid"] = std::string(uuid);
    }
    return ok_status();
}

// The preview body before its scope members. Its generation comes from the page, unlike the save
// body, which takes the generation from the preview.
Json document_members(std::string_view document, std::int64_t generation, bool apply) {
    Json members = Json::object();
    members["document"] = std::string(document);
    members["origin"] = "yaml";
    members["desiredGeneration"] = generation;
    members["apply"] = apply;
    return members;
}

// Turns a failed conversion into an unusable-input failure that keeps the converter's own message.
// A request that converted passes through untouched, so both builders can end with this call.
template <class Request>
Result<Request> converted(Result<Request> request) {
    if (!request) {
        return make_unusable_failure(failure_format("The configuration document could not be sent: {}",
                                                 request.failure().typed_message()));
    }
    return request;
}

}  // namespace
}  // namespace environment_configuration_calls

Result<api::HostingConfigurationPageData> fetch_environment_configuration(const ApiClient& client,
                                                                          std::string_view company,
                                                                          std::string_view environment) {
    auto answer = client::call<operations::HostingConfigurationShow>(client, {company, environment});
    if (!answer) {
        return render_api_error(answer.error(), failure_format("environment {} configuration", environment));
    }
    return std::move(*answer);
}

Result<api::HostingConfigurationPageData> restore_environment_configuration(
    const ApiClient& client, std::string_view company, std::string_view environment,
    const api::RestoreHostingConfigurationRequest& request) {
    using namespace environment_configuration_calls;
    // The empty braces fill the argument between the route values and the body; the request is
    // passed by address and has to live until the call returns.
    auto answer =
        client::call<operations::HostingConfigurationRestore>(client, {company, environment}, {}, &request);
    if (!answer) return render_api_error(answer.error(), configuration_subject(environment));
    return std::move(*answer);
}

Result<api::HostingConfigurationPageData> write_environment_configuration_secret(
    const ApiClient& client, std::string_view company, std::string_view environment, std::string_view key,
    const api::WriteHostingConfigurationSecretRequest& request) {
    using namespace environment_configuration_calls;
    // The secret's key travels as the third route value, beside company and environment, not
    // through the request argument.
    auto answer = client::call<operations::HostingConfigurationWriteSecret>(client, {company, environment, key},
                                                                            {}, &request);
    if (!answer) return render_api_error(answer.error(), configuration_subject(environment));
    return std::move(*answer);
}

Result<std::string> read_configuration_document_file(std::string_view path) {
    // Links are followed, so the path may be a symbolic link to the document. The size limit is
    // handed to the reader, which reports an oversized file as a status of its own.
    platform::FileRead read = platform::read_regular_file(std::filesystem::path(std::string(path)),
                                                          kConfigurationDocumentMaximum,
                                                          platform::Links::Follow);
    if (read.status == platform::FileReadStatus::TooLarge) {
        return make_unusable_failure(failure_format("The configuration file [{}] is larger than {} bytes.",
                                                 path, kConfigurationDocumentMaximum));
    }
    // Bytes that are not valid UTF-8 share the message of a failed read. The check has to come
    // before the text is put into a JSON string.
    if (read.status != platform::FileReadStatus::Read || !utf8::is_valid(read.bytes)) {
        return make_unusable_failure(failure_format("Could not read the configuration file [{}].", path));
    }
    return std::move(read.bytes);
}

Result<api::PreviewHostingConfigurationRequest> build_preview_configuration_request(
    std::string_view document, std::int64_t desired_generation, bool apply,
    const cli::environment::ConfigurationDocumentArgs& args) {
    using namespace environment_configuration_calls;
    Json members = document_members(document, desired_generation, apply);
    // A refused scope or workload flag ends the build here, before the conversion.
    HARBRIX_CHECK(add_scope_and_workload_members(members, args));
    return converted(api::convert_value_to_preview_hosting_configuration_request(std::move(members)));
}

Result<api::SaveHostingConfigurationRequest> build_save_configuration_request(
    std::string_view document, const api::HostingConfigurationPreviewData& preview, bool apply,
    const cli::environment::ConfigurationDocumentArgs& args) {
    using namespace environment_configuration_calls;
    Json members = Json::object();
    members["document"] = std::string(document);
    members["origin"] = "yaml";
    // These three members tie the save to one review, so they come from the preview and not from a
    // fresh page read. The caller must also pass the same document, apply value and args that were
    // previewed, because nothing here compares them.
    members["desiredGeneration"] = preview.desiredGeneration;
    members["previewHash"] = preview.previewHash;
    members["expiresAt"] = preview.expiresAt;
    members["apply"] = apply;
    HARBRIX_CHECK(add_scope_and_workload_members(members, args));
    return converted(api::convert_value_to_save_hosting_configuration_request(std::move(members)));
}

Result<api::HostingConfigurationPreviewData> preview_environment_configuration(
    const ApiClient& client, std::string_view company, std::string_view document,
    const cli::environment::ConfigurationDocumentArgs& args, bool apply) {
    using namespace environment_configuration_calls;
    // The page is read just for its desired generation. The flags are checked in the next step, so
    // a wrong flag still costs this one read.
    HARBRIX_TRY(api::HostingConfigurationPageData page,
                fetch_environment_configuration(client, company, args.environment));
    HARBRIX_TRY(api::PreviewHostingConfigurationRequest request,
                build_preview_configuration_request(document, page.desiredGeneration, apply, args));
    auto answer = client::call<operations::HostingConfigurationPreview>(
        client, {company, args.environment}, {}, &request);
    if (!answer) return render_api_error(answer.error(), configuration_subject(args.environment));
    if (args.scope == "application") {
        // Only a review the platform confirms for this one application may be saved on: an older
        // platform would take the single application's document for the whole environment's.
        const bool confirmed = answer->scope == api::ConfigurationScope::application &&
                               answer->applicationKey && request.applicationKey.has_value() &&
                               *answer->applicationKey == request.applicationKey.value();
        // The answer must carry the application scope and a key equal to the one in the request.
        // That key is the trimmed one, so a typed " web " matches an answer of "web". An answer
        // with no key counts as unconfirmed, and the plain preview is held to this as well.
        if (!confirmed) {
            return make_refused_failure(
                "The server did not confirm application-scoped review, so this save could replace "
                "the whole environment document. Nothing was written. Update Hosting before "
                "applying a single application, or review the complete environment instead.");
        }
    }
    return std::move(*answer);
}

Result<ConfigurationWrite> run_environment_configuration_command(
    platform::Context& context, const GlobalOptions& globals, const ApiClient& client,
    std::string_view company, const cli::environment::ConfigurationDocumentArgs& args, bool apply) {
    using namespace environment_configuration_calls;
    using Outcome = WriteOutcome<api::HostingConfigurationPageData>;
    // The file is read once and the same string serves the preview and the save, so an edit made
    // to the file in between cannot change what is sent.
    HARBRIX_TRY(std::string document, read_configuration_document_file(args.file));
    HARBRIX_TRY(api::HostingConfigurationPreviewData preview,
                preview_environment_configuration(client, company, document, args, apply));
    // With application scope a missing key has already failed inside the preview, so the empty
    // fallback is never shown.
    const Text scope_line =
        args.scope == "application"
            ? text::format("Scope: application; target: {}. Sibling applications and omitted "
                           "definitions are unchanged.",
                           args.application_key ? *args.application_key : std::string())
            : Text("Scope: environment; shared definitions are reviewed at environment "
                   "scope; omissions are preserved.");
    Text described = text::format("{}\n  {}", render_configuration_review(preview, apply), scope_line);
    // Two copies are needed: this one is moved into the outcome, while the other is returned
    // beside it as laid out.
    Text description = described;
    HARBRIX_TRY(WriteGate gate, gate_write(globals.dry_run, globals.confirm, description));
    // A dry run leaves here with the page read and the preview made, but before the save request
    // is built.
    if (gate == WriteGate::DryRun) return ConfigurationWrite{Outcome::dry_run(std::move(description)), described};
    HARBRIX_TRY(api::SaveHostingConfigurationRequest request,
                build_save_configuration_request(document, preview, apply, args));
    auto answer = client::call<operations::HostingConfigurationSave>(client, {company, args.environment},
                                                                     {}, &request);
    if (!answer) return render_api_error(answer.error(), configuration_subject(args.environment));
    return ConfigurationWrite{Outcome::sent(context, std::move(description), std::move(*answer)),
                              std::move(described)};
}

}  // namespace harbrix
