#include "cli/write_each.h"

#include <QObject>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_texts.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/headless_editor.h"
#include "cli/interruption.h"
#include "cli/unplug_watch.h"
#include "commands/command_texts.h"
#include "commands/port_choice.h"
#include "commands/port_words.h"
#include "commands/stop_handling.h"
#include "commands/stop_signals.h"
#include "link/panel_probe.h"
#include "link/serial_link.h"
#include "model/switch_rows.h"
#include "model/visible_text.h"

namespace kvt::cli {
namespace {

// Ticks of the link between two probes of the port: half a second.
constexpr int kTicksBetweenProbes = 5;

// What the technician is to do next, as it is said: on standard output, at once.
void ask(const std::string& line) {
  std::puts(line.c_str());
  std::fflush(stdout);
}

// Whether the probe just made shows what the wait is for.
using Awaited = std::function<bool(const PortProbe&)>;

// Probes `device` every half second until `awaited` is seen. Anything else the port says
// meanwhile besides a plain silence (another model answers, another program holds the port) is
// said once as it begins. A stop signal ends the wait at once, saying `stopped_text`; its exit
// status is returned then. Stop signals are held when it returns, for whatever answers them
// next.
std::optional<int> wait_for_panel(PanelLink& link, const std::string& device,
                                  const Awaited& awaited, Console& console,
                                  std::string_view stopped_text) {
  StopSignals stop_signals;
  StopHandling stops(stop_signals, [] { return StopMoment::Waiting; });
  QObject::connect(&stops, &StopHandling::act, [&](StopAction action) {
    if (action != StopAction::StopNow) return;
    link.request_shutdown();
    console.report(std::string(stopped_text));
  });
  std::optional<PortProbe> last_probe;
  while (const std::optional<PortProbe> probe = probe_port(link, device)) {
    if (awaited(*probe)) break;
    if (probe != last_probe && !only_silence(*probe) && probe->result != ProbeResult::Panel) {
      console.report(command_texts::probe_line(visible_text(device), probe_words(*probe)));
    }
    last_probe = probe;
    for (int tick = 0; tick < kTicksBetweenProbes && !link.shutting_down(); ++tick) {
      link.wait_tick();
    }
  }
  // Held first, then taken in: a signal is either in the pipe now or waits for the next phase.
  hold_stop_signals();
  return stops.exit_status();
}

// Waits until a panel of this model answers on `device`.
std::optional<int> wait_for_plugged(SerialLink& bench, const std::string& device,
                                    Console& console) {
  return wait_for_panel(
      bench.link(), device,
      [](const PortProbe& probe) { return probe.result == ProbeResult::Panel; }, console,
      cli_texts::kStoppedPanelUnchanged);
}

// Waits until the panel just written has left `device`, as UnplugWatch decides from the bench
// link's ticks and traffic.
std::optional<int> wait_for_unplugged(SerialLink& bench, const std::string& device,
                                      Console& console) {
  UnplugWatch watch;
  const FrameWatcher frame_log = console.frame_log();
  bench.watch_frames([&](FrameDirection direction, std::string_view bytes) {
    if (frame_log) frame_log(direction, bytes);
    watch.frame(direction, bytes);
  });
  // Told of the ticks only while this wait lasts.
  QObject tick_context;
  QObject::connect(bench.link().findChild<QTimer*>(QStringLiteral("Timer1")), &QTimer::timeout,
                   &tick_context, [&] { watch.tick(); });
  const std::optional<int> stopped = wait_for_panel(
      bench.link(), device, [&](const PortProbe& probe) { return watch.unplugged_after(probe); },
      console, cli_texts::kStoppedBeforeNextPanel);
  bench.watch_frames(frame_log);
  return stopped;
}

// How the run has gone so far.
struct Tally {
  int written = 0;
  std::vector<std::string> failed;  // panel names, or files, as the summary names them

  // Prints the summary line, naming the files in `not_reached` (those no write was started
  // for, or that a stop ended before the panel took a byte of them); returns the exit status
  // the run ends with: that of the signal that stopped it, if any.
  int end(std::span<const std::string> not_reached = {},
          std::optional<int> stopped = std::nullopt) const {
    std::vector<std::string> unreached;
    for (const std::string& path : not_reached) unreached.push_back(visible_text(path));
    ask(cli_texts::bench_summary(written, failed, unreached));
    return stopped.value_or(failed.empty() ? kSuccess : kPanelFailed);
  }
};

// The file's name in the summary: its panel name, or the file where it has none.
std::string named_in_summary(const std::string& panel_name, const std::string& path) {
  return visible_text(panel_name.empty() ? path : panel_name);
}

}  // namespace

int write_each_command(const Request& request) {
  Console console = write_console(request);
  const std::string device = current_port(request.port).device;
  // The waits probe on a link of their own: its bytes are no write's progress.
  SerialLink bench_link;
  bench_link.watch_frames(console.frame_log());
  Tally tally;
  const std::span<const std::string> files(request.operands);
  for (std::size_t index = 0; index < files.size(); ++index) {
    const std::string& path = files[index];
    HeadlessEditor editor(console);
    if (!open_to_write(request, editor, path)) {
      tally.failed.push_back(visible_text(path));
      continue;
    }
    const std::string panel_name = editor.controls().text(kPanelNameBox);
    ask(cli_texts::connect_panel(visible_text(panel_name), visible_text(path)));
    if (const auto stopped = wait_for_plugged(bench_link, device, console)) {
      return tally.end(files.subspan(index), stopped);
    }
    CommandEnd end = CommandEnd::Done;
    bool stopped_unchanged = false;
    std::optional<int> stopped;
    {
      Interruption interruption(editor.link(), console);
      end = write_opened(request, editor, console, interruption, path);
      hold_stop_signals();
      stopped = interruption.exit_status();
      stopped_unchanged = interruption.stopped_unchanged();
    }
    // A write a signal let finish is written; one stopped before its first write frame left
    // the panel as it was, so its file has not reached it.
    if (end == CommandEnd::Done) {
      ++tally.written;
    } else if (!stopped_unchanged) {
      tally.failed.push_back(named_in_summary(panel_name, path));
    }
    ask(std::string(cli_texts::kUnplugPanel));
    if (stopped) return tally.end(files.subspan(stopped_unchanged ? index : index + 1), stopped);
    if (index + 1 == files.size()) break;
    if (const auto stopped_waiting = wait_for_unplugged(bench_link, device, console)) {
      return tally.end(files.subspan(index + 1), stopped_waiting);
    }
  }
  const int status = tally.end();
  release_stop_signals();
  return status;
}

}  // namespace kvt::cli
