// The texts of the storage-class answers: a value the API gave stays in its row on a terminal.

#include <gtest/gtest.h>

#include <string>

#include "commands/storage_class/answers.hpp"
#include "support/shown_text.hpp"
#include "support/test_context.hpp"
#include "write/outcome.hpp"

namespace harbrix {
namespace storage_class_text_test {
namespace {

// A value that holds a line break stays in its own row on a terminal, its controls shown as
// escapes, and reaches a pipe byte for byte: in the catalogue, an observation and a write outcome.
TEST(StorageClassTexts, AForgedRowStaysInItsRowOnATerminal) {
    const std::string forged = "x\r\nFORGED row";
    const std::string escaped = "x\\r\\nFORGED row";

    api::HostingStorageClassData storage_class;
    storage_class.name = forged;
    storage_class.kubernetesName = "fast";
    storage_class.clusterName = "c-1";
    storage_class.clusterUuid = "C";
    storage_class.backendName = "ceph";
    storage_class.volumeTypes = {"data"};
    storage_class.enabled = true;
    storage_class.uuid = "U";
    api::HostingStorageCatalogueData catalogue;
    catalogue.classes.push_back(storage_class);
    catalogue.defaults.push_back({"C", "fast", "U", forged});
    api::HostingStorageClassObservationData observation;
    observation.reason = forged;

    testing::expect_forged_rows(
        {
            {"catalogue class", render_storage_catalogue(catalogue), "\n  ",
             " [fast] on c-1, ceph, [\"data\"]"},
            {"catalogue default", render_storage_catalogue(catalogue), "\n  ",
             " -> fast (U) on cluster C"},
            {"observation", render_storage_class_observation(observation), "Not observed: ", ""},
            {"write outcome",
             write_outcome_text(WriteOutcome<api::HostingStorageClassData>::sent(
                                    testing::laid_out_context(), "Register it.", storage_class),
                                render_storage_class_block),
             "Register it.\n", " [fast]\n  cluster: c-1 (C)"},
        },
        forged, escaped);
}

}  // namespace
}  // namespace storage_class_text_test
}  // namespace harbrix
