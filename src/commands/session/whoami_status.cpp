/*
 * Answers two questions about the caller: which credential the profile holds locally, and which
 * account and capabilities the API reports for it. The local answer resolves the profile, loads
 * its credentials and counts their absence as a normal result. The remote one makes two requests
 * in turn and reads the raw JSON through helpers that tolerate absent or mistyped members. Both
 * build a text and a JSON value side by side and hand them to the same printer.
 */
#include "commands/session/whoami_status.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "api/raw.hpp"
#include "http/url.hpp"
#include "output/answer.hpp"
#include "output/missing_values.hpp"
#include "store/access.hpp"
#include "store/credentials.hpp"
#include "store/profile.hpp"

namespace harbrix {
namespace session_whoami_status {
namespace {

// The type is checked before the conversion because `get<std::string>` throws on any other JSON
// type. A missing member, a null or a number all come out as "unknown".
std::string text_member_or_unknown(const Json& object, std::string_view name) {
    if (object.is_object()) {
        auto found = object.find(name);
        if (found != object.end() && found->is_string())
            return found->get<std::string>();
    }
    return "unknown";
}

// The text elements of an array member, joined; "none" for nothing.
Text joined_texts(const Json& object, std::string_view name) {
    std::vector<std::string> texts;
    if (object.is_object()) {
        auto found = object.find(name);
        if (found != object.end() && found->is_array()) {
            for (const auto& element : *found) {
                // Elements that aren't strings are skipped, so one odd entry doesn't cost the rest
                // of the list.
                if (element.is_string())
                    texts.push_back(element.get<std::string>());
            }
        }
    }
    return join_with_commas_or_none(texts);
}

// A company needs a string slug to be listed, while its role is optional. Slug "acme" with role
// "owner" gives "acme (owner)", slug "beta" alone gives "beta", and an entry with only a role is
// dropped.
Text company_labels(const Json& capabilities) {
    std::vector<std::string> labels;
    if (capabilities.is_object()) {
        auto companies = capabilities.find("companies");
        if (companies != capabilities.end() && companies->is_array()) {
            for (const auto& company : *companies) {
                if (!company.is_object())
                    continue;
                auto slug = company.find("slug");
                if (slug == company.end() || !slug->is_string())
                    continue;
                auto role = company.find("role");
                labels.push_back(
                    role != company.end() && role->is_string()
                        ? fmt::format("{} ({})", slug->get<std::string>(), role->get<std::string>())
                        : slug->get<std::string>());
            }
        }
    }
    return join_with_commas_or_none(labels);
}

}  // namespace
}  // namespace session_whoami_status

// Being signed out is a successful answer with `signedIn` false, not a failure. The API URL,
// client and expiry appear only in the text, and the expiry is printed as stored, without
// comparing it to the clock.
Status run_status(platform::Context& context, const GlobalOptions& globals,
                  const cli::Status& /*args*/) {
    HARBRIX_TRY(std::string profile, resolve_profile_name(globals.profile));
    HARBRIX_TRY(std::optional<Credentials> credentials,
                load_profile_credentials(profile, context.env));
    HARBRIX_TRY(std::string path, resolve_credentials_path(profile, context.env));
    Json value = Json::object();
    value["profile"] = profile;
    value["credentialPath"] = path;
    value["signedIn"] = credentials.has_value();
    Text text = credentials
                    ? text::format("profile {}\ncredential {}\napi {}\nclient {}\nexpires {}",
                                   profile, path, http::redact_url(credentials->apiUrl),
                                   credentials->clientId, credentials->expiresAt)
                    : text::format("profile {}\ncredential {} (not signed in)", profile, path);
    // A trial rendering whose output is dropped: it turns a value that can't be written as JSON
    // into a failure with its reason before anything is printed.
    if (globals.json) {
        std::string error;
        if (!render_pretty_json(value, &error)) {
            return make_unusable_failure("status could not be rendered as JSON: " + FailureMessage::value(error));
        }
    }
    return print_read_answer(context, output_mode(globals.json), value, std::move(text));
}

Status run_whoami(platform::Context& context, const GlobalOptions& globals,
                  const cli::Whoami& /*args*/) {
    using namespace session_whoami_status;
    HARBRIX_TRY(ApiAccess access, resolve_api_access(context, globals));
    HARBRIX_TRY(ApiClient client, build_api_client(access));
    HARBRIX_TRY(Json account, get_api_json(client, "/me"));
    // Asked only once `/me` has answered; a failure of either request ends the command with no
    // partial output.
    HARBRIX_TRY(Json capabilities, get_api_json(client, "/me/capabilities"));
    Text text = text::format(
        "{} <{}>\nuuid {}\n\nCapabilities:\n  platformRoles: {}\n  platformPermissions: {}\n  "
        "companies: {}",
        text_member_or_unknown(account, "name"), text_member_or_unknown(account, "email"),
        text_member_or_unknown(account, "uuid"), joined_texts(capabilities, "platformRoles"),
        joined_texts(capabilities, "platformPermissions"), company_labels(capabilities));
    // The text is complete by now, which matters because the moves below empty `account` and
    // `capabilities`.
    Json value = Json::object();
    value["account"] = std::move(account);
    value["capabilities"] = std::move(capabilities);
    return print_read_answer(context, output_mode(globals.json), value, std::move(text));
}

}  // namespace harbrix
