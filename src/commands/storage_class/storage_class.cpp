/*
 * Each subcommand turns its parsed arguments into one API call and prints the answer. The two
 * reads, list and observation, call the API directly and wrap the record in a JSON object tagged
 * with a kind, beside the plain text. The five changes check their arguments, build a request body
 * and a one-line description, and hand them to run_gated_write with one callback that sends and
 * one that prints. Four of them share run_class_write because they answer with a class. An
 * argument that fails its check returns before the gate is reached, so nothing is sent for it.
 */
#include "commands/storage_class/storage_class.hpp"

#include <fmt/format.h>

#include "api/client/frame.hpp"
#include "api/operations/storage_class.hpp"
#include "api/render_error.hpp"
#include "cli/inputs.hpp"
#include "cli/tree/storage_class.hpp"
#include "commands/storage_class/answers.hpp"
#include "core/utf8.hpp"
#include "json/write_record.hpp"
#include "store/access.hpp"
#include "write/gated_write.hpp"

namespace harbrix {
namespace storage_class {
namespace {

using namespace operations;
using api::HostingStorageClassData;


// Keeps three states apart: an absent switch stays nullopt and leaves the request field unset, On
// becomes true, Off becomes false. Folding absent into false would make a plain rename through
// `set` also ask for the class to be offered to everyone.
std::optional<bool> restricted_value(const std::optional<cli::OnOffSwitch>& restricted) {
    if (!restricted) return std::nullopt;
    return *restricted == cli::OnOffSwitch::On;
}

// What `--restricted` adds to a change description: nothing when the choice is left alone.
std::string_view offer_phrase(const std::optional<cli::OnOffSwitch>& restricted) {
    // The phrases open with a comma because they are appended straight to a finished clause, as in
    // "Rename storage class X to fast, offered to every company". They are literals, so the
    // returned view stays valid.
    if (!restricted) return "";
    return *restricted == cli::OnOffSwitch::On ? ", as a trial offered only where an operator selects it"
                                               : ", offered to every company";
}

// Compares after trimming, and case counts: " ceph " is accepted, "Ceph" is refused. The failure
// quotes the trimmed text, so a blank argument shows up as "[]".
Result<api::StorePlatformStorageClassRequestBackendType> parse_backend(std::string_view text) {
    const std::string_view backend = utf8::trim_white_space(text);
    // The request knows cephfs and longhorn too, but only these two can be registered here.
    if (backend == "ceph") return api::StorePlatformStorageClassRequestBackendType::ceph;
    if (backend == "local-path") return api::StorePlatformStorageClassRequestBackendType::local_path;
    return make_unusable_failure(failure_format("[{}] is not a storage backend; use ceph or local-path.", backend));
}

// One write answered with the class it changed: the gate, the call, the class block.
template <typename Op>
Status run_class_write(platform::Context& context, const GlobalOptions& globals, const ApiClient& client,
                       Text description, typename Op::PathArgs path, const typename Op::BodyType& body,
                       const FailureMessage& what) {
    // Both callbacks capture this frame and the caller's body by reference, so they are usable
    // only until this function returns; the gate has to run them before then. Only the description
    // is handed over for good.
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<HostingStorageClassData> {
            auto answer = client::call<Op>(client, path, {}, &body);
            // `what` supplies the action named in the rendered error, which is why each caller
            // passes its own phrase, such as "updating a storage class".
            if (!answer) return render_api_error(answer.error(), what);
            return std::move(*answer);
        },
        [&](const WriteOutcome<HostingStorageClassData>& outcome) {
            return print_storage_class_write_outcome(context, output_mode(globals.json), outcome);
        });
}

}  // namespace
}  // namespace storage_class

// Goes round the write gate, since it changes nothing. The JSON value and the text are both built
// from the same answer, so the two output modes cannot disagree about the catalogue.
Status run_storage_class_list(platform::Context& context, const GlobalOptions& globals,
                              const cli::storage_class::List&) {
    using namespace storage_class;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    auto catalogue = client::call<PlatformStorageClassIndex>(client, {});
    if (!catalogue) return render_api_error(catalogue.error(), "reading the storage catalogue");
    // The kind sits beside the record rather than inside it, which keeps the API's own fields free
    // of additions.
    Json value = Json::object();
    value["kind"] = "catalogue";
    value["catalogue"] = json::to_json_value(*catalogue);
    return print_read_answer(context, output_mode(globals.json), value, render_storage_catalogue(*catalogue));
}

// The claim types, the backend and the cluster uuid are parsed in that order before the body
// exists, so with several bad arguments the user hears about the first of these.
Status run_storage_class_add(platform::Context& context, const GlobalOptions& globals,
                             const cli::storage_class::Add& args) {
    using namespace storage_class;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::vector<std::string> types, cli::parse_claim_type_list(args.volume_types));
    HARBRIX_TRY(auto backend, parse_backend(args.backend));
    HARBRIX_TRY(Uuid cluster, cli::parse_uuid_argument(args.cluster));
    api::StorePlatformStorageClassRequest body;
    body.backendType = backend;
    body.clusterUuid = cluster;
    // Filled in whether or not a description was given, unlike in `set`: a class being registered
    // has no recorded description to protect.
    body.description = utf8::trimmed(args.description.value_or(""));
    // The argument is negative and the field positive: without `disabled`, the class is registered
    // as enabled.
    body.enabled = !args.disabled;
    body.kubernetesName = utf8::trimmed(args.kubernetes_name);
    body.name = utf8::trimmed(args.name);
    body.restricted = restricted_value(args.restricted);
    // Copied rather than moved, because the description below still formats `types`.
    body.volumeTypes = types;
    // Uses the trimmed and parsed values instead of the raw arguments, so the text describes what
    // the request will carry.
    Text description = text::format("Register storage class {} on cluster {} for {}{}", body.kubernetesName,
                                    cluster.to_string(), cli::format_claim_type_list(types),
                                    offer_phrase(args.restricted));
    return run_class_write<PlatformStorageClassStore>(context, globals, client, std::move(description), {}, body,
                                                      "registering a storage class");
}

// The name goes into the body on each call, while the description and the trial choice are set
// only when given. The uuid is checked after the body is filled but still ahead of the gate, so a
// malformed one stops the command without a write.
Status run_storage_class_set(platform::Context& context, const GlobalOptions& globals,
                             const cli::storage_class::Set& args) {
    using namespace storage_class;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    api::UpdatePlatformStorageClassRequest body;
    // Left out when not given, so that a rename keeps the recorded description: an empty text
    // here would erase it.
    if (args.description) body.description = utf8::trimmed(*args.description);
    body.name = utf8::trimmed(args.name);
    body.restricted = restricted_value(args.restricted);
    // The checked text goes into the request path; the description below shows the class as the
    // user typed it.
    HARBRIX_TRY(std::string storage_class, cli::check_uuid_argument_text(args.class_));
    Text description =
        text::format("Rename storage class {} to {}{}", args.class_, body.name, offer_phrase(args.restricted));
    return run_class_write<PlatformStorageClassUpdate>(context, globals, client, std::move(description),
                                                       {storage_class}, body, "updating a storage class");
}

Status run_storage_class_enabled(platform::Context& context, const GlobalOptions& globals,
                                 const cli::storage_class::Enabled& args) {
    using namespace storage_class;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    // One comparison catches both misuses: neither flag (false, false) and both flags (true,
    // true). Past this line `off` is the opposite of `on`, so `on` alone carries the choice into
    // the body and the wording.
    if (args.on == args.off) return make_unusable_failure("Name exactly one of --on or --off.");
    HARBRIX_TRY(std::string storage_class, cli::check_uuid_argument_text(args.class_));
    const api::SetEnabledPlatformStorageClassRequest body{args.on};
    Text description =
        text::format("{} storage class {} for future allocation", args.on ? "Enable" : "Disable", args.class_);
    return run_class_write<PlatformStorageClassSetEnabled>(context, globals, client, std::move(description),
                                                           {storage_class}, body, "changing a storage class");
}

Status run_storage_class_volume_types(platform::Context& context, const GlobalOptions& globals,
                                      const cli::storage_class::VolumeTypes& args) {
    using namespace storage_class;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::vector<std::string> types, cli::parse_claim_type_list(args.volume_types));
    HARBRIX_TRY(std::string storage_class, cli::check_uuid_argument_text(args.class_));
    // Has to come before the body, which takes `types` by move; in the other order the text would
    // be formatted from a moved-from list.
    Text description =
        text::format("Serve {} from storage class {}", cli::format_claim_type_list(types), args.class_);
    const api::UpdateVolumeTypesPlatformStorageClassRequest body{std::move(types)};
    return run_class_write<PlatformStorageClassUpdateVolumeTypes>(context, globals, client, std::move(description),
                                                                  {storage_class}, body,
                                                                  "changing the claim types a class serves");
}

// Calls the gate itself because the answer is a cluster default, not the class record that
// run_class_write is built around. The storage class travels in the body as a parsed Uuid, while
// the cluster goes into the path as checked text.
Status run_storage_class_default(platform::Context& context, const GlobalOptions& globals,
                                 const cli::storage_class::Default& args) {
    using namespace storage_class;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string volume_type, cli::parse_claim_type(args.volume_type));
    HARBRIX_TRY(Uuid storage_class, cli::parse_uuid_argument(args.class_));
    HARBRIX_TRY(std::string cluster, cli::check_uuid_argument_text(args.cluster));
    const api::SetDefaultPlatformStorageClassRequest body{storage_class, volume_type};
    // Repeats the arguments as typed; the parsed claim type and uuids are used only in the
    // request.
    Text description = text::format("Allocate {} claims on cluster {} from storage class {}", args.volume_type,
                                    args.cluster, args.class_);
    return run_gated_write(
        context, globals, std::move(description),
        [&]() -> Result<api::HostingStorageDefaultData> {
            auto answer = client::call<PlatformStorageClassSetDefault>(client, {cluster}, {}, &body);
            if (!answer) return render_api_error(answer.error(), "choosing a cluster default");
            return std::move(*answer);
        },
        [&](const WriteOutcome<api::HostingStorageDefaultData>& outcome) {
            // The JSON converter and the text renderer are passed as functions, so this command
            // needs no outcome printer of its own.
            return print_kind_tagged_write_outcome(context, output_mode(globals.json), "write", outcome,
                                                   json::to_json_value<api::HostingStorageDefaultData>,
                                                   render_cluster_default);
        });
}

// A class the cluster does not report is still an answer here: the renderer has a "Not observed"
// text for it. Only a malformed uuid, a missing client or a failed call ends in an error.
Status run_storage_class_observation(platform::Context& context, const GlobalOptions& globals,
                                     const cli::storage_class::Observation& args) {
    using namespace storage_class;
    HARBRIX_TRY(ApiClient client, make_api_client(context, globals));
    HARBRIX_TRY(std::string storage_class, cli::check_uuid_argument_text(args.class_));
    auto observation = client::call<PlatformStorageClassObservation>(client, {storage_class});
    if (!observation) return render_api_error(observation.error(), "observing a storage class");
    Json value = Json::object();
    value["kind"] = "observation";
    value["observation"] = json::to_json_value(*observation);
    return print_read_answer(context, output_mode(globals.json), value, render_storage_class_observation(*observation));
}

}  // namespace harbrix
