#pragma once
// The typed values that argument records hold beside text, numbers and paths. Light on purpose:
// every command's record header includes it.

#include "core/uuid.hpp"

namespace harbrix::cli {

enum class CompletionShell { Bash, Elvish, Fish, Powershell, Zsh };
enum class OldHostLimitsPreset { Normal, Gentle, VeryGentle };
enum class StorageContentFormatChoice { Native, RcloneCrypt };
enum class StorageEncryptionAction { Status, Rotate };
enum class StorageFundingMode { Native, Allocated, Package };
enum class SearchProviderChoice { Google, Bing };
enum class SiteReportTemplate { Executive, Full };
enum class CredentialRotationAction { Status, Rotate };

// Two-word readers: the member number is the value; they offer no words to help.
enum class TargetEncryption { None, SseC };
enum class GitRefKind { Branch, Tag };
enum class DataDisposition { CopyTaken, AcceptedLoss };
enum class OnOffSwitch { Off, On };

// A calendar date that exists, read from YYYY-MM-DD.
struct IsoDateArgument {
    int year = 0;
    unsigned month = 0;
    unsigned day = 0;
    friend bool operator==(const IsoDateArgument&, const IsoDateArgument&) = default;
};

}  // namespace harbrix::cli
