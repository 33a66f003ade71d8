/*
 * Puts storage classes, the catalogue, cluster defaults and live observations into text for the
 * terminal. The renderers only read the records they are given, and optional facts that are absent
 * are either left out or named as unreported. A write outcome reuses the single-class block as its
 * text form.
 */
#include "commands/storage_class/answers.hpp"

#include <fmt/format.h>

#include "commands/common/quoted_list.hpp"
#include "json/write_record.hpp"

namespace harbrix {
namespace storage_class_answers {
namespace {

std::string_view true_or_false(bool value) { return value ? "true" : "false"; }

}  // namespace
}  // namespace storage_class_answers

// Gives one line with no indent or line break, so the catalogue can add its own around it.
Text render_cluster_default(const api::HostingStorageDefaultData& storage_default) {
    return text::format("{} -> {} ({}) on cluster {}", storage_default.volumeType, storage_default.storageClassName,
                        storage_default.storageClassUuid, storage_default.clusterUuid);
}

// An empty catalogue still prints its heading, with a count of 0 and no rows.
Text render_storage_catalogue(const api::HostingStorageCatalogueData& catalogue) {
    Text text = text::format("Registered classes ({}):", catalogue.classes.size());
    for (const auto& storage_class : catalogue.classes) {
        // The markers appear only for the unusual states, each with its own two leading spaces: a
        // class that is both disabled and restricted ends in "  disabled  trial", and an ordinary
        // one ends after its volume types.
        text += text::format(
            "\n  {} [{}] on {}, {}, {}{}{}", storage_class.name, storage_class.kubernetesName,
            storage_class.clusterName, storage_class.backendName, render_quoted_list(storage_class.volumeTypes),
            storage_class.enabled ? Text() : Text("  disabled"), storage_class.restricted ? Text("  trial") : Text());
    }
    if (!catalogue.defaults.empty()) {
        text += "\n\nCluster defaults:";
        for (const auto& storage_default : catalogue.defaults) {
            text += text::format("\n  {}", render_cluster_default(storage_default));
        }
    }
    return text;
}

Text render_storage_class_block(const api::HostingStorageClassData& storage_class) {
    using namespace storage_class_answers;
    return text::format(
        "{} [{}]\n  cluster: {} ({})\n  backend: {}\n  claim types: {}\n  enabled: {}\n"
        "  trial (offered only where an operator selects it): {}\n  uuid: {}",
        storage_class.name, storage_class.kubernetesName, storage_class.clusterName, storage_class.clusterUuid,
        storage_class.backendName, render_quoted_list(storage_class.volumeTypes), true_or_false(storage_class.enabled),
        true_or_false(storage_class.restricted), storage_class.uuid);
}

Text render_storage_class_observation(const api::HostingStorageClassObservationData& observation) {
    using namespace storage_class_answers;
    // Without an observation the other fields are not printed at all, so no default value can pass
    // for something the cluster reported.
    if (!observation.observed) {
        if (!observation.reason) return "Not observed: the cluster did not answer.";
        return text::format("Not observed: {}", *observation.reason);
    }
    // The view borrows from the observation's own string, so it is used within the format call and
    // not kept.
    auto reported = [](const std::optional<std::string>& value) -> std::string_view {
        return value ? std::string_view(*value) : "unreported";
    };
    // Expansion has three outcomes: absent gives "unreported", while a reported false gives
    // "false". Testing the optional alone would only say whether a value is present.
    return text::format(
        "Observed: yes\n  provisioner: {}\n  matches the recorded backend: {}\n  reclaim policy: "
        "{}\n"
        "  allows expansion: {}\n  binding mode: {}",
        reported(observation.provisioner), true_or_false(observation.backendMatches),
        reported(observation.reclaimPolicy),
        observation.allowVolumeExpansion ? true_or_false(*observation.allowVolumeExpansion) : "unreported",
        reported(observation.volumeBindingMode));
}

// Hands over both a JSON converter and the text renderer along with the mode, so the two forms are
// produced from the same outcome.
Status print_storage_class_write_outcome(platform::Context& context, OutputMode mode,
                                         const WriteOutcome<api::HostingStorageClassData>& outcome) {
    return print_kind_tagged_write_outcome(context, mode, "write", outcome, json::to_json_value<api::HostingStorageClassData>,
                                           render_storage_class_block);
}

}  // namespace harbrix
