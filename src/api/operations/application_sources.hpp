#pragma once
// An application's staged source uploads. Staging is a multipart upload (api/client/frame_form.hpp).

#include <vector>

#include "api/client/form_option.hpp"
#include "api/client/operation_names.hpp"
#include "model/applications/source_uploads.hpp"
#include "model/shared/envelopes.hpp"

namespace harbrix::operations {

using HostingSourceUploadsStore =
    Operation<"hostingSourceUploads.store", Method::Post,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/source/uploads",
              Ok<api::HostingSourceUploadData, 201>, Errors<Message<401>, Message<403>>, MultipartForm>;

using HostingSourceUploadsIndex =
    Operation<"hostingSourceUploads.index", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/source/uploads",
              Ok<std::vector<api::HostingSourceUploadData>, 200>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingSourceUploadsShow =
    Operation<"hostingSourceUploads.show", Method::Get,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/source/uploads/"
              "{uploadUuid}",
              Ok<api::HostingSourceUploadData, 200>, Errors<Message<401>, Message<403>, On<404, api::MessageData>>>;

using HostingSourceUploadsDestroy =
    Operation<"hostingSourceUploads.destroy", Method::Delete,
              "/c/{company}/hosting/environments/{environmentUuid}/applications/{workloadUuid}/source/uploads/"
              "{uploadUuid}",
              Ok<NoContent, 204>,
              Errors<Message<401>, Message<403>, On<404, api::MessageData>, On<422, api::HostingRefusalData>>>;

using ApplicationSourceOperations =
    OperationList<HostingSourceUploadsStore, HostingSourceUploadsIndex, HostingSourceUploadsShow, HostingSourceUploadsDestroy>;

}  // namespace harbrix::operations
