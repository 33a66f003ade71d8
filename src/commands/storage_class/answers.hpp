#pragma once
// How the storage-class answers read: the catalogue, one cluster default, the block of a class
// a write answered with, and what a cluster reports for a class.

#include <string>

#include "core/result.hpp"
#include "model/storage/catalogue.hpp"
#include "output/answer.hpp"
#include "output/text.hpp"
#include "write/outcome.hpp"

namespace harbrix {

// "{volumeType} -> {storageClassName} ({storageClassUuid}) on cluster {clusterUuid}"
Text render_cluster_default(const api::HostingStorageDefaultData& storage_default);

// The class counts, one line per class, then the cluster defaults when there are any.
Text render_storage_catalogue(const api::HostingStorageCatalogueData& catalogue);

// The name and Kubernetes name, then its cluster, backend, claim types, switch and trial state
// and uuid on lines of their own.
Text render_storage_class_block(const api::HostingStorageClassData& storage_class);

// "Observed: yes" and what the cluster reported, or "Not observed: {reason}".
Text render_storage_class_observation(const api::HostingStorageClassObservationData& observation);

// Kind "write" around the plain shape, the class as `result`; a sent write's text is the
// description and the class block.
Status print_storage_class_write_outcome(platform::Context& context, OutputMode mode,
                                         const WriteOutcome<api::HostingStorageClassData>& outcome);

}  // namespace harbrix
