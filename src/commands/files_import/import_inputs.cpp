#include "commands/files_import/import_inputs.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "core/failure.hpp"
#include "core/utf8.hpp"

namespace harbrix {
namespace files_import_import_inputs {
namespace {

// Long enough for any password or key line a user types, so the copy never grows (and never
// leaves a shorter buffer behind unwiped) while it is filled.
constexpr std::size_t kSecretReserve = 256;

}  // namespace
}  // namespace files_import_import_inputs

Result<json::Uuid> parse_uuid_value_named(std::string_view value, std::string_view name) {
    if (auto uuid = json::Uuid::parse(utf8::trim_white_space(value))) return *uuid;
    return make_unusable_failure(failure_format("{} must be a uuid (got \"{}\").", name, value));
}

std::string copy_secret_text(std::string_view secret) {
    using namespace files_import_import_inputs;
    std::string copy;
    copy.reserve(std::max(kSecretReserve, secret.size()));
    copy.append(secret);
    return copy;
}

}  // namespace harbrix
