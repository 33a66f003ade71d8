/*
 * Decides how a declared secret is generated, describes that choice, and produces the value.
 * choose_secret_generation turns the configuration into a kind and a size, and the other two
 * functions take that pair, so the description can be shown before any random byte is drawn. Size
 * limits are enforced only in the choosing step; the generator relies on them and does not check
 * again. Sizes count random bytes for every kind but Alphanumeric, where they count characters.
 */
#include "commands/environment/secret_generation.hpp"

#include <fmt/format.h>

#include "core/base64.hpp"
#include "core/hex.hpp"
#include "platform/file_steps.hpp"
#include "platform/private_files.hpp"
#include "platform/random.hpp"

namespace harbrix {
namespace environment_secret_generation {
namespace {

// The size of 62 is what random_alphanumeric tests its six-bit index against, so adding or
// removing characters changes how often a draw is rejected.
constexpr std::string_view kAlphanumeric =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

Result<std::string> random_bytes(std::size_t count) {
    std::string bytes(count, '\0');
    // The filler reports failure through a nonzero error code. The buffer is then dropped, so its
    // zero bytes never pass for random ones.
    if (int error = platform::fill_random_bytes(bytes.data(), bytes.size()); error != 0) {
        return make_unusable_failure(failure_format("The system's random generator failed: {}",
                                                 platform::system_error_text(error)));
    }
    return bytes;
}

// Each character an unbiased choice among the 62: six random bits, drawn again when they name
// no character, so no character is likelier than another.
Result<std::string> random_alphanumeric(std::size_t count) {
    std::string text;
    text.reserve(count);
    while (text.size() < count) {
        // Asks for eight bytes more than are missing, since about one in 32 is rejected: for 43
        // characters the first round draws 51 bytes. If too many are rejected, the loop draws
        // again for the rest.
        HARBRIX_TRY(std::string bytes, random_bytes(count - text.size() + 8));
        for (char byte : bytes) {
            // Keeping six bits maps exactly four byte values to each index from 0 to 63, so the
            // mask itself adds no bias.
            const unsigned index = static_cast<unsigned char>(byte) & 0x3fU;
            // Indexes 62 and 63 are skipped, not wrapped round, which would favour the first two
            // characters. Byte 0xC1 gives index 1, "B", while 0x3E gives 62 and adds nothing. The
            // length test discards the surplus bytes.
            if (index < kAlphanumeric.size() && text.size() < count) text += kAlphanumeric[index];
        }
    }
    return text;
}

// True when a Laravel application takes its APP_KEY from this secret, be it in its own variables
// or those of a cron entry, a worker or the release step. A variable without a secret reference
// does not count.
bool laravel_binds(const api::HostingConfigurationData& configuration, std::string_view key) {
    auto binds = [&](const std::vector<api::HostingConfigurationEnvironmentData>& variables) {
        for (const auto& variable : variables) {
            if (variable.name == "APP_KEY" && variable.secret && *variable.secret == key) return true;
        }
        return false;
    };
    for (const auto& application : configuration.applications) {
        if (application.runtime != "laravel") continue;
        if (binds(application.env)) return true;
        for (const auto& entry : application.cron) {
            if (binds(entry.env)) return true;
        }
        for (const auto& worker : application.workers) {
            if (binds(worker.env)) return true;
        }
        if (application.release && binds(application.release->env)) return true;
    }
    return false;
}

CommandFailure invalid_generation_settings() {
    return make_unusable_failure(
        "The declared secret generate settings are invalid; use base64url/hex bytes 16..256, "
        "alphanumeric length 22..256, or laravel-app-key without sizes.");
}

}  // namespace
}  // namespace environment_secret_generation

Result<SecretGeneration> choose_secret_generation(const api::HostingConfigurationData& configuration,
                                                  const api::HostingConfigurationSecretData& secret) {
    using namespace environment_secret_generation;
    // Without declared settings the kind follows from use: a secret bound as a Laravel APP_KEY
    // needs that format, and anything else gets the default token. Declared settings skip this
    // lookup altogether.
    if (!secret.generate) {
        if (laravel_binds(configuration, secret.key)) return SecretGeneration{SecretGenerationKind::LaravelAppKey, 32};
        return SecretGeneration{SecretGenerationKind::DefaultToken, 32};
    }
    const auto& settings = *secret.generate;
    using Format = api::SecretGenerationFormat;
    switch (settings.format) {
        case Format::base64url:
        case Format::hex: {
            const std::int64_t bytes = settings.bytes.value_or(32);
            // A length is refused here, not ignored, because these formats are sized in bytes.
            // Both limits are inclusive: 16 and 256 pass, 15 and 257 fail.
            if (settings.length || bytes < 16 || bytes > 256) return invalid_generation_settings();
            return SecretGeneration{settings.format == Format::hex ? SecretGenerationKind::HexBytes
                                                                   : SecretGenerationKind::Base64UrlBytes,
                                    bytes};
        }
        case Format::alphanumeric: {
            // At 62 choices a character, the default of 43 carries about 256 bits, as much as 32
            // random bytes; the minimum of 22 carries about 131.
            const std::int64_t length = settings.length.value_or(43);
            if (settings.bytes || length < 22 || length > 256) return invalid_generation_settings();
            return SecretGeneration{SecretGenerationKind::Alphanumeric, length};
        }
        case Format::laravel_app_key:
            // The size of this format is fixed, so even an explicit 32 bytes is refused.
            if (settings.bytes || settings.length) return invalid_generation_settings();
            return SecretGeneration{SecretGenerationKind::LaravelAppKey, 32};
    }
    // Reached only if the format holds a value outside the cases above.
    return invalid_generation_settings();
}

// Only the kind and size are read, so no secret value can end up in this text. The two fixed kinds
// have 32 written into their sentences, which must keep in step with the sizes chosen above.
std::string describe_secret_generation(const SecretGeneration& generation) {
    switch (generation.kind) {
        case SecretGenerationKind::LaravelAppKey:
            return "  A fresh Laravel APP_KEY (base64:, 32 random bytes) is generated and sent; it "
                   "is not printed.";
        case SecretGenerationKind::DefaultToken:
            return "  A fresh internal random token (base64url, 32 random bytes) is generated and "
                   "sent; it is not printed.";
        case SecretGenerationKind::Base64UrlBytes:
            return fmt::format("  A fresh internal random token (base64url, {} random bytes) is "
                               "generated and sent; it is not printed.",
                               generation.size);
        case SecretGenerationKind::HexBytes:
            return fmt::format("  A fresh internal random token (hex, {} random bytes) is generated "
                               "and sent; it is not printed.",
                               generation.size);
        case SecretGenerationKind::Alphanumeric:
            return fmt::format("  A fresh internal random token (alphanumeric, {} characters) is "
                               "generated and sent; it is not printed.",
                               generation.size);
    }
    return {};
}

Result<std::string> generate_secret_value(const SecretGeneration& generation) {
    using namespace environment_secret_generation;
    // The cast relies on the size being positive, which holds for each result of
    // choose_secret_generation.
    const auto size = static_cast<std::size_t>(generation.size);
    switch (generation.kind) {
        case SecretGenerationKind::LaravelAppKey: {
            // The count is fixed here and does not come from the size. 32 bytes encode to 44
            // padded characters, so the value is 51 characters long with its prefix.
            HARBRIX_TRY(std::string bytes, random_bytes(32));
            return "base64:" + base64_padded(bytes);
        }
        case SecretGenerationKind::DefaultToken:
        case SecretGenerationKind::Base64UrlBytes: {
            // The default token differs from a declared base64url one only in where its size comes
            // from; 32 bytes give 43 characters without padding.
            HARBRIX_TRY(std::string bytes, random_bytes(size));
            return base64url_unpadded(bytes);
        }
        case SecretGenerationKind::HexBytes: {
            // Each byte becomes two digits, so a size of 32 gives 64 characters.
            HARBRIX_TRY(std::string bytes, random_bytes(size));
            return hex_encode(bytes);
        }
        case SecretGenerationKind::Alphanumeric:
            return random_alphanumeric(size);
    }
    // A kind outside the enumerators ends as a failure, so no empty secret is returned for it.
    return make_unusable_failure("unknown secret generation");
}

}  // namespace harbrix
