#pragma once
// The declaration option of an upload, an operation whose request body is a multipart form:
//
//   using ProfilePictureStore = Operation<"profilePicture.store", Method::Post, "/me/profile-picture",
//       Ok<api::UserData, 200>, Errors<Message<401>>, MultipartForm>;
//
// No JSON writer takes a form, so `call<>` of an upload does not compile; it is sent with
// `call_with_form` (api/client/frame_form.hpp), which only the upload handlers include.

#include <type_traits>

#include "api/client/frame_operation.hpp"

namespace harbrix::client {

// The body an upload declares: never built, never written as JSON.
struct MultipartFormBody {
    MultipartFormBody() = delete;
};

struct MultipartForm : BodyOption {
    using Type = MultipartFormBody;
};

template <class Op>
inline constexpr bool is_upload = std::is_same_v<typename Op::BodyType, MultipartFormBody>;

}  // namespace harbrix::client

namespace harbrix::operations {

using client::MultipartForm;

}  // namespace harbrix::operations
