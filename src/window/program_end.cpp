#include "window/program_end.h"

#include <QCoreApplication>
#include <utility>

#include "commands/stop_handling.h"
#include "window/form1.h"

namespace kvt {

void end_program_on_stop_signals(Form1& form, StopSignals& stop_signals,
                                 std::function<void(int)> exit) {
  if (!exit) exit = [](int status) { QCoreApplication::exit(status); };
  auto* stops = new StopHandling(
      stop_signals, [&form] { return form.stop_moment(); }, &form);
  QObject::connect(stops, &StopHandling::act, &form,
                   [&form, exit = std::move(exit)](StopAction action, int exit_status) {
                     const auto end = [&form, exit, exit_status] {
                       form.close_without_asking();
                       // Leaves every event loop, a message box's or a file chooser's included, so
                       // the program ends even while one is up.
                       exit(exit_status);
                     };
                     switch (action) {
                       case StopAction::StopNow:
                       case StopAction::StopUnchanged:
                         end();
                         return;
                       case StopAction::FinishWrite:
                         form.finish_write_then(end);
                         return;
                       case StopAction::StopWrite:
                         // The write's end then ends the program, as the first signal arranged.
                         form.close_without_asking();
                         return;
                       case StopAction::Nothing:
                         return;
                     }
                   });
}

}  // namespace kvt
