#pragma once

#include <optional>
#include <string>

namespace kvt {

// What keeps a stored value from naming a device.
enum class StoredPortFlaw { Empty, HoldsNul, HoldsControl, NotAbsolute };

// The serial port chosen in the window, kept in the user's settings file between runs.
struct RememberedPort {
  std::string device;  // empty when nothing usable has been chosen
  // Why a stored port is ignored; none when none is stored or it is usable.
  std::optional<StoredPortFlaw> ignored_because;
};

// A stored value that cannot name a device (empty, holding a NUL or another control character,
// not an absolute path: a damaged settings file) is ignored as if nothing were chosen; opening
// such a name could crash the port layer.
RememberedPort remembered_port();
void remember_port(const std::string& device);

}  // namespace kvt
