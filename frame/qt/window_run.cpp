#include "window_run.h"

#include <QEventLoop>

#include "converter_session.h"

namespace frame::qt {

int RunProgramWindow(const ProgramDescription& program,
                     const std::filesystem::path& programDirectory,
                     const WindowRunOptions& options) {
  const std::unique_ptr<FileSystem> systemFiles = MakeSystemFileSystem();
  ElaborazioneWindow window(program);
  QtDesktop desktop(window, options.onBoxShown);
  ConverterSession session(program, desktop,
                           options.files != nullptr ? *options.files : *systemFiles, options.clock,
                           programDirectory);
  using State = ConverterSession::State;

  // The run cannot be interrupted safely (a document half written, a notice pending), so
  // the window refuses to close while it works; any other time closing ends the program.
  window.mayClose = [&session] { return session.state() != State::kRunning; };
  if (!session.Load()) return session.exitStatus();

  QEventLoop loop;
  bool closed = false;
  window.onClosed = [&loop, &closed] {
    closed = true;
    loop.quit();
  };
  window.onContinue = [&session] { session.Continue(); };
  window.onActivated = [&] {
    if (session.state() != State::kReady) return;
    // The empty window is on screen before the run holds the event loop.
    window.repaint();
    session.Activate();
    if (session.state() == State::kDone && options.onRunFinished) options.onRunFinished(window);
  };

  window.ShowCentred();
  // Without a window manager nobody else gives the window the focus; with one, this is a
  // request the manager may defer until the operator turns to the window.
  window.raise();
  window.activateWindow();
  if (options.onShown) options.onShown(window);
  if (!closed) loop.exec();
  return session.exitStatus();
}

}  // namespace frame::qt
