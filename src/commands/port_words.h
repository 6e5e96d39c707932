#pragma once

#include <string>

#include "commands/port_memory.h"
#include "link/panel_link.h"
#include "link/panel_probe.h"
#include "link/port_error.h"

namespace kvt {

// What the user is told of the facts the link gives about a port: its trouble, what a probe of
// it found and why a remembered one is ignored. The device and the system's own words keep
// their letters: they may name a path.

// The port's trouble, with advice where the user can act; a port that never opened is
// introduced as such ("SERIAL PORT COULD NOT BE OPENED: ...").
std::string port_error_words(const PortError& error);
// The trouble of the port `link` used last; empty when it gave none.
std::string port_error_words(const PanelLink& link);

// What a probe found, as it follows the device's name: "SWITCH PANEL ANSWERS", "NO ANSWER", ...
std::string probe_words(const PortProbe& probe);
// Why a probed port would not open, in a few words: "NO SUCH DEVICE", or the system's own words
// in capitals as every other reason.
std::string refusal_words(const PortError& error);

// Why the port remembered from the window is ignored: "it is empty", ...
std::string stored_port_flaw_words(StoredPortFlaw flaw);

}  // namespace kvt
