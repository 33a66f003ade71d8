/*
 * Reads a private request document into the record of one of three operations and lays limit
 * options over a store request. The three public readers differ only in record type and parser;
 * one template does the reading, wiping and refusing for them. The raw text is gone when a reader
 * returns, but the credential lives on in the parsed record, so the caller applies limits, sends
 * the request and only then calls the matching wipe function.
 */
#include "commands/provider_connections/request.hpp"

#include <string>

#include "cli/inputs.hpp"
#include "core/failure.hpp"
#include "core/secret_text.hpp"

namespace harbrix {
namespace provider_connections_request {
namespace {

// One fixed sentence for every parse failure, because a parser's own message could quote part of
// the document.
constexpr std::string_view kContractRefusal = "The private provider request does not match the API JSON contract.";

// Reads the document and parses it; the document's buffer is wiped whatever the outcome, and a
// parsing failure never passes on what the parser found.
template <typename Request, typename Parse>
Result<Request> read_private_request(platform::Context& context, const cli::ProviderRequestArgs& source,
                                     Parse parse) {
    HARBRIX_TRY(std::string document,
                cli::read_secret_input(context, "request", source.file, source.stdin_, kProviderRequestMaximum));
    auto parsed = parse(document);
    // Must run before the result is tested: an early return would leave the secret in the buffer.
    // It also means the parsed record has to own its strings, not point into the document.
    wipe_secret_text(document);
    if (!parsed) return make_unusable_failure(own_failure_words(kContractRefusal));
    // Moved, because a copy would leave a second credential that the caller cannot reach to wipe.
    return std::move(*parsed);
}

}  // namespace
}  // namespace provider_connections_request

Result<api::StoreHostingProviderConnectionRequest> read_private_store_request(
    platform::Context& context, const cli::ProviderRequestArgs& source) {
    using namespace provider_connections_request;
    return read_private_request<api::StoreHostingProviderConnectionRequest>(
        context, source, api::parse_store_hosting_provider_connection_request);
}

Result<api::UpdateHostingProviderConnectionRequest> read_private_update_request(
    platform::Context& context, const cli::ProviderRequestArgs& source) {
    using namespace provider_connections_request;
    return read_private_request<api::UpdateHostingProviderConnectionRequest>(
        context, source, api::parse_update_hosting_provider_connection_request);
}

Result<api::RotateHostingProviderConnectionRequest> read_private_rotate_request(
    platform::Context& context, const cli::ProviderRequestArgs& source) {
    using namespace provider_connections_request;
    return read_private_request<api::RotateHostingProviderConnectionRequest>(
        context, source, api::parse_rotate_hosting_provider_connection_request);
}

// Connections and host imports are either given or not. The other three have a further state, set
// without a value, which is sent as null. For requests a second, a value of 5 replaces the
// document's number with 5, off replaces it with null, and unset leaves it alone.
void apply_old_host_limits(api::StoreHostingProviderConnectionRequest& request, const tui::OldHostLimits& limits) {
    using Count = tui::LimitSetting<std::uint32_t>;
    if (limits.connections) request.connections = *limits.connections;
    if (limits.hostImports) request.hostImports = *limits.hostImports;
    if (limits.requestsPerSecond.is_set()) {
        // The 32-bit count is widened to the request's 64-bit type, so no value is lost.
        request.requestsPerSecond = limits.requestsPerSecond.state == Count::State::Value
                                        ? json::Tristate<std::int64_t>(limits.requestsPerSecond.value)
                                        : json::Tristate<std::int64_t>::null();
    }
    if (limits.retryWaitSeconds.is_set()) {
        // The built-in wait is asked for with null, as "no wait of our own".
        request.retryWaitSeconds = limits.retryWaitSeconds.state == Count::State::Value
                                       ? json::Tristate<std::int64_t>(limits.retryWaitSeconds.value)
                                       : json::Tristate<std::int64_t>::null();
    }
    if (limits.speedLimit.is_set()) {
        // The speed is text, so its setting is another instantiation with its own State type and
        // the Count alias does not fit here.
        request.speedLimit = limits.speedLimit.state == tui::LimitSetting<std::string>::State::Value
                                 ? json::Tristate<std::string>(limits.speedLimit.value)
                                 : json::Tristate<std::string>::null();
    }
}

// Call it after sending, since the credential is unusable afterwards. A request without one is
// left as it is.
void wipe_provider_request(api::StoreHostingProviderConnectionRequest& request) {
    if (request.credential.has_value()) wipe_secret_text(request.credential.value());
}

void wipe_rotate_request(api::RotateHostingProviderConnectionRequest& request) {
    // Here the optional sits inside the credential as `value`, unlike in the store request, so the
    // test differs.
    if (request.credential.value) wipe_secret_text(*request.credential.value);
}

}  // namespace harbrix
