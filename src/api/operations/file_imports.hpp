#pragma once
// File imports: the platform's copies of a site's files from an old host into one application
// folder of an environment. Started, previewed, read, steered and rescheduled here; the copy
// itself runs on the platform.

#include <vector>

#include "api/client/operation_names.hpp"
#include "model/files/file_import.hpp"
#include "model/files/file_import_request.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingFileImportsIndex =
    Operation<"hostingFileImports.index", Method::Get, "/c/{company}/hosting/environments/{environmentUuid}/file-imports",
              Ok<std::vector<api::HostingFileImportData>, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingFileImportsShow =
    Operation<"hostingFileImports.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/file-imports/{importUuid}",
              Ok<api::HostingFileImportData, 200>, Errors<Message<401>, Message<403>>>;

// The 409 body names the import already running into the same folder.
using FileImportStartErrors = Errors<Message<401>, Message<403>, On<404, api::MessageData>,
                                     On<409, api::HostingFileImportConflictData>, On<422, api::ValidationErrorData>>;

using HostingFileImportsStore =
    Operation<"hostingFileImports.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/file-imports",
              Ok<api::HostingFileImportData, 201>, FileImportStartErrors,
              Body<api::StoreHostingFileImportRequest>, CarriesCredentials>;

// The same operation sent with `dryRun` true: the platform records nothing and answers 200 with
// what the import would do. The table holds the operation once, through HostingFileImportsStore.
struct HostingFileImportsStoreDryRun
    : Operation<"hostingFileImports.store", Method::Post,
                "/c/{company}/hosting/environments/{environmentUuid}/file-imports",
                Ok<api::HostingFileImportPreviewData, 200>, FileImportStartErrors,
                Body<api::StoreHostingFileImportRequest>, CarriesCredentials> {};

// A mirror run once as a dry run of the copy: an import of its own (mode mirror-preview) that
// records what the mirror would delete.
using HostingFileImportsPreviewDeletes =
    Operation<"hostingFileImports.previewDeletes", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/file-imports/delete-preview",
              Ok<api::HostingFileImportData, 201>, FileImportStartErrors,
              Body<api::PreviewHostingFileImportDeletesRequest>, CarriesCredentials>;

using HostingFileImportsUpdate =
    Operation<"hostingFileImports.update", Method::Patch,
              "/c/{company}/hosting/environments/{environmentUuid}/file-imports/{importUuid}",
              Ok<api::HostingFileImportData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>,
              Body<api::UpdateHostingFileImportRequest>>;

// The control actions: a POST without a body, answered with the import in its new state.
using HostingFileImportsStop =
    Operation<"hostingFileImports.stop", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/file-imports/{importUuid}/stop",
              Ok<api::HostingFileImportData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingFileImportsUndo =
    Operation<"hostingFileImports.undo", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/file-imports/{importUuid}/undo",
              Ok<api::HostingFileImportData, 200>, FileImportStartErrors>;

using HostingFileImportsRunNow =
    Operation<"hostingFileImports.runNow", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/file-imports/{importUuid}/run-now",
              Ok<api::HostingFileImportData, 200>, FileImportStartErrors>;

using HostingFileImportsPause =
    Operation<"hostingFileImports.pause", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/file-imports/{importUuid}/pause",
              Ok<api::HostingFileImportData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>>;

using HostingFileImportsResume =
    Operation<"hostingFileImports.resume", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/file-imports/{importUuid}/resume",
              Ok<api::HostingFileImportData, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::ValidationErrorData>>>;

using FileImportOperations =
    OperationList<HostingFileImportsIndex, HostingFileImportsShow, HostingFileImportsStore,
                  HostingFileImportsPreviewDeletes, HostingFileImportsUpdate, HostingFileImportsStop,
                  HostingFileImportsUndo, HostingFileImportsRunNow, HostingFileImportsPause,
                  HostingFileImportsResume>;

}  // namespace harbrix::operations
