#pragma once
// A declared secret's value made by this client: how the document asks for it to be made, the
// line that describes it, and the value itself, drawn from the kernel's secure generator. The
// value is only ever handed to the request that sends it.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/result.hpp"
#include "model/hosting/configuration_document.hpp"

namespace harbrix {

enum class SecretGenerationKind : std::uint8_t {
    LaravelAppKey,   // "base64:" and padded Base64 of 32 bytes
    DefaultToken,    // base64url of 32 bytes
    Base64UrlBytes,  // base64url of `size` bytes
    HexBytes,        // `size` bytes as lower-case hex
    Alphanumeric,    // `size` characters of A-Z a-z 0-9
};

struct SecretGeneration {
    SecretGenerationKind kind = SecretGenerationKind::DefaultToken;
    std::int64_t size = 32;  // bytes, or characters for Alphanumeric
};

// From the first declared entry with the key: its generation settings, or, without them,
// whether a Laravel application binds the key to APP_KEY (in its own, its cron, worker or
// release variables). Settings outside the supported sizes are refused.
Result<SecretGeneration> choose_secret_generation(const api::HostingConfigurationData& configuration,
                                                  const api::HostingConfigurationSecretData& secret);

// The description line of a generated value, starting with two spaces.
std::string describe_secret_generation(const SecretGeneration& generation);

// A fresh value; fails only when the system's generator does.
Result<std::string> generate_secret_value(const SecretGeneration& generation);

}  // namespace harbrix
