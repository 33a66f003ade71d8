#pragma once
// A credential's file made ready before the request that brings its token: the folder made
// (private) and checked, and the private temporary that the credential is written to made with
// its room held. A renewal, a code exchange or an impersonation session cannot be taken back
// (a rotated refresh token, a spent one-time code, a session left open), so whatever can be
// known to fail the write (a folder that cannot be made or written, a full disk or quota, a
// file system that keeps no private access) fails before the request.

#include <cstddef>
#include <string>

#include "core/result.hpp"
#include "platform/atomic_file.hpp"
#include "store/credentials.hpp"

namespace harbrix {

class PreparedCredential {
public:
    // For the credential at `path`, with room for a document of `expected` bytes (at least a
    // block of the file system). The failures are those of write_credential_file().
    static Result<PreparedCredential> prepare(const std::string& path, std::size_t expected = 0);

    // Writes the credential into the temporary and moves it into place; the temporary never
    // outlives a failure, and goes when the object does.
    Status write(const Credentials& credentials);

private:
    PreparedCredential(std::string path, std::string temporary, platform::AtomicFile file)
        : path_(std::move(path)), temporary_(std::move(temporary)), file_(std::move(file)) {}
    std::string path_;
    std::string temporary_;
    platform::AtomicFile file_;
};

}  // namespace harbrix
