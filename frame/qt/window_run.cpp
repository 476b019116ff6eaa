#include "window_run.h"

#include <QEventLoop>
#include <QFile>
#include <QFileDialog>

#include "converter_session.h"
#include "display_text.h"
#include "run_list.h"

namespace frame::qt {
namespace {

QString PathText(const std::filesystem::path& path) {
  return QFile::decodeName(path.c_str());
}

// Asks where to save one of the run's lists, in the toolkit's own save dialog (Italian with the
// rest of the window), and saves it there; a failure is told in a box and changes nothing.
void SaveListAsked(ElaborazioneWindow& window, QtDesktop& desktop, const ConverterSession& session,
                   ListKind kind) {
  const RunList& list = session.list();
  const std::filesystem::path proposed = ProposedListName(list, kind);
  std::string_view title = ListMenuText(kind);
  if (title.ends_with("...")) title.remove_suffix(3);
  QFileDialog dialog(&window, DisplayText(title));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("File di testo (*.txt)"));
  dialog.setDefaultSuffix(QStringLiteral("txt"));
  dialog.setDirectory(PathText(proposed.parent_path()));
  dialog.selectFile(PathText(proposed.filename()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const std::filesystem::path file(QFile::encodeName(dialog.selectedFiles().first()).toStdString());
  if (const std::optional<std::string> box =
          SaveList(session.files(), file, list, desktop.MessageText(), kind)) {
    desktop.ShowMessageBox(*box, session.program().name);
  }
}

}  // namespace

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
  window.listsReady = [&session] { return session.state() == State::kDone; };
  window.onSaveList = [&](ListKind kind) { SaveListAsked(window, desktop, session, kind); };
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
