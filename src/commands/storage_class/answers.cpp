#include "commands/storage_class/answers.hpp"

#include <fmt/format.h>

#include "commands/common/quoted_list.hpp"
#include "json/write_record.hpp"
#include "output/terminal_text.hpp"

namespace harbrix {
namespace storage_class_answers {
namespace {

std::string_view true_or_false(bool value) { return value ? "true" : "false"; }

}  // namespace
}  // namespace storage_class_answers

std::string render_cluster_default(const api::HostingStorageDefaultData& storage_default) {
    return fmt::format("{} -> {} ({}) on cluster {}", inline_value(storage_default.volumeType),
                       inline_value(storage_default.storageClassName), inline_value(storage_default.storageClassUuid),
                       inline_value(storage_default.clusterUuid));
}

std::string render_storage_catalogue(const api::HostingStorageCatalogueData& catalogue) {
    std::string text = fmt::format("Registered classes ({}):", catalogue.classes.size());
    for (const auto& storage_class : catalogue.classes) {
        text += fmt::format("\n  {} [{}] on {}, {}, {}{}{}", inline_value(storage_class.name),
                            inline_value(storage_class.kubernetesName), inline_value(storage_class.clusterName),
                            inline_value(storage_class.backendName), render_quoted_list(storage_class.volumeTypes),
                            storage_class.enabled ? "" : "  disabled", storage_class.restricted ? "  trial" : "");
    }
    if (!catalogue.defaults.empty()) {
        text += "\n\nCluster defaults:";
        for (const auto& storage_default : catalogue.defaults) text += "\n  " + render_cluster_default(storage_default);
    }
    return text;
}

std::string render_storage_class_block(const api::HostingStorageClassData& storage_class) {
    using namespace storage_class_answers;
    return fmt::format(
        "{} [{}]\n  cluster: {} ({})\n  backend: {}\n  claim types: {}\n  enabled: {}\n"
        "  trial (offered only where an operator selects it): {}\n  uuid: {}",
        inline_value(storage_class.name), inline_value(storage_class.kubernetesName),
        inline_value(storage_class.clusterName), inline_value(storage_class.clusterUuid),
        inline_value(storage_class.backendName), render_quoted_list(storage_class.volumeTypes),
        true_or_false(storage_class.enabled), true_or_false(storage_class.restricted),
        inline_value(storage_class.uuid));
}

std::string render_storage_class_observation(const api::HostingStorageClassObservationData& observation) {
    using namespace storage_class_answers;
    if (!observation.observed) {
        return fmt::format("Not observed: {}", observation.reason ? *observation.reason : "the cluster did not answer.");
    }
    auto reported = [](const std::optional<std::string>& value) -> std::string_view {
        return value ? std::string_view(*value) : "unreported";
    };
    return fmt::format(
        "Observed: yes\n  provisioner: {}\n  matches the recorded backend: {}\n  reclaim policy: {}\n"
        "  allows expansion: {}\n  binding mode: {}",
        reported(observation.provisioner), true_or_false(observation.backendMatches),
        reported(observation.reclaimPolicy),
        observation.allowVolumeExpansion ? true_or_false(*observation.allowVolumeExpansion) : "unreported",
        reported(observation.volumeBindingMode));
}

Status print_storage_class_write_outcome(platform::Context& context, OutputMode mode,
                                         const WriteOutcome<api::HostingStorageClassData>& outcome) {
    return print_kind_tagged_write_outcome(context, mode, "write", outcome, json::to_json_value<api::HostingStorageClassData>,
                                           render_storage_class_block);
}

}  // namespace harbrix
