#pragma once

#include <optional>
#include <string>

namespace kvt {

// The SHA-256 of the bytes of the regular file at `path`, in lowercase hex: what the journal
// knows a configuration file by, whatever its name. None when it cannot be read, or is no
// regular file (a FIFO or a device is neither waited on nor drained).
std::optional<std::string> file_sha256(const std::string& path);

}  // namespace kvt
