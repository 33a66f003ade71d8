#pragma once
// The configuration document's road to the platform: the configuration page read, the document
// file, the preview and save request bodies, the preview call with its check of an
// application-scoped review, and the reviewed save that `configuration save` and `apply` share.
// The document is opaque text: the platform reviews it, this client never parses it.

#include <cstdint>
#include <string>
#include <string_view>

#include "api/client/api_client.hpp"
#include "core/global_options.hpp"
#include "core/result.hpp"
#include "model/hosting/configuration.hpp"
#include "model/hosting/configuration_writes.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix::cli::environment {
struct ConfigurationDocumentArgs;
}  // namespace harbrix::cli::environment

namespace harbrix {

inline constexpr std::uint64_t kConfigurationDocumentMaximum = 262144;

// A failure reads "the API refused environment {environment} configuration with {status}".
Result<api::HostingConfigurationPageData> fetch_environment_configuration(const ApiClient& client,
                                                                          std::string_view company,
                                                                          std::string_view environment);

// The two writes that answer with the page, kept beside the read so that the page's reader is
// built once. Failures read "the API refused the configuration of environment {environment}
// with {status}".
Result<api::HostingConfigurationPageData> restore_environment_configuration(
    const ApiClient& client, std::string_view company, std::string_view environment,
    const api::RestoreHostingConfigurationRequest& request);
Result<api::HostingConfigurationPageData> write_environment_configuration_secret(
    const ApiClient& client, std::string_view company, std::string_view environment, std::string_view key,
    const api::WriteHostingConfigurationSecretRequest& request);

// The whole file as UTF-8 text, at most 262144 bytes, checked and read on one open descriptor
// (a folder or a FIFO is refused without waiting on it). Failures name the path as typed:
// "Could not read the configuration file [{}]." or "... is larger than 262144 bytes.".
Result<std::string> read_configuration_document_file(std::string_view path);

Result<api::PreviewHostingConfigurationRequest> build_preview_configuration_request(
    std::string_view document, std::int64_t desired_generation, bool apply,
    const cli::environment::ConfigurationDocumentArgs& args);

// Carries the preview's generation, hash and expiry back unchanged.
Result<api::SaveHostingConfigurationRequest> build_save_configuration_request(
    std::string_view document, const api::HostingConfigurationPreviewData& preview, bool apply,
    const cli::environment::ConfigurationDocumentArgs& args);

// Reads the page, then asks for the review of `document` at the page's generation. An
// application-scoped review must come back confirmed for exactly that application, or nothing
// may be saved on it.
Result<api::HostingConfigurationPreviewData> preview_environment_configuration(
    const ApiClient& client, std::string_view company, std::string_view document,
    const cli::environment::ConfigurationDocumentArgs& args, bool apply);

// A configuration write's outcome and its description as laid out, the names the API gave in it
// as values; the outcome carries what a pipe gets of the description.
struct ConfigurationWrite {
    WriteOutcome<api::HostingConfigurationPageData> outcome;
    Text description;
};

// Reads the document, previews it, describes the save (the review summary and the scope),
// passes the gate and saves. The preview is made even when the gate stops the write, so the
// description carries the platform's current verdict.
Result<ConfigurationWrite> run_environment_configuration_command(
    platform::Context& context, const GlobalOptions& globals, const ApiClient& client,
    std::string_view company, const cli::environment::ConfigurationDocumentArgs& args, bool apply);

}  // namespace harbrix
