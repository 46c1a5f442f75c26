/*
 * Finds the program file a name stands for and starts it through QProcess with its arguments as a
 * list. find_program picks the folders to search and hands each candidate path to runnable, which
 * accepts only an existing, executable regular file. start_program looks the name up first, then
 * gives an installed StartHook the chance to answer for the start, and only then hands the found
 * file to run. The hook is a single function-local object that set_start_hook replaces.
 */
#include "platform/shell/process.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include "platform/base/wfilepath.h"
#include "platform/shell/internal/qt_path.h"
#include "platform/shell/program_folder.h"

namespace shell {

namespace {

// A function-local static, so the hook exists on first use whatever order other statics are built
// in.
StartHook& hook() {
  static StartHook h;
  return h;
}

using detail::qpath;

bool ends_with_exe(const std::string& name) {
  if (name.size() < 4) return false;
  std::string tail = name.substr(name.size() - 4);
  // Only ASCII capitals are lowered, so "X.EXE" and "x.Exe" both count as ending in ".exe".
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return tail == ".exe";
}

std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// An existing, runnable regular file at the path (ignoring letter case), or with ".exe" dropped.
std::string runnable(const std::string& path) {
  std::vector<std::string> tries{path};
  if (ends_with_exe(path)) tries.push_back(path.substr(0, path.size() - 4));
  for (const std::string& t : tries) {
    const std::string found = wfc::resolve_existing(t);
    if (found.empty()) continue;
    const QFileInfo info(qpath(found));
    if (info.isFile() && info.isExecutable()) return found;
  }
  return {};
}

// Without waiting, the program is detached and exit_code stays -1. With waiting, a crash also
// leaves -1, since only a normal exit copies the code.
StartResult run(const std::string& file, const std::vector<std::string>& arguments,
                const std::string& working_folder, bool wait) {
  StartResult result;
  QStringList args;
  for (const std::string& a : arguments) args << qpath(a);
  const QString folder = working_folder.empty() ? QString() : qpath(working_folder);
  if (!wait) {
    QProcess p;
    p.setProgram(qpath(file));
    p.setArguments(args);
    if (!folder.isEmpty()) p.setWorkingDirectory(folder);
    result.started = p.startDetached();
    return result;
  }
  QProcess p;
  p.setProgram(qpath(file));
  p.setArguments(args);
  if (!folder.isEmpty()) p.setWorkingDirectory(folder);
  // The program's output goes where ours goes, so a talkative program never stalls on a full pipe.
  p.setProcessChannelMode(QProcess::ForwardedChannels);
  p.start();
  if (!p.waitForStarted(-1)) return result;
  result.started = true;
  // Closing our end of its input lets a program that reads it see end of input instead of blocking
  // forever.
  p.closeWriteChannel();
  p.waitForFinished(-1);
  if (p.exitStatus() == QProcess::NormalExit) result.exit_code = p.exitCode();
  return result;
}

}  // namespace

std::string find_program(const std::string& program, const std::string& working_folder) {
  if (program.empty()) return {};
  const std::string name = wfc::normalize_separators(program);
  const std::string folder = with_slash(wfc::normalize_separators(working_folder));
  if (name.front() == '/') return runnable(name);
  if (name.find('/') != std::string::npos) return runnable(folder.empty() ? name : folder + name);
  // Bare-name example: "tool" with working folder "/w" tries the program folder's "tool" first,
  // then "/w/tool". Without a working folder, the second try is "./tool".
  if (std::string f = runnable(wfc::program_folder() + name); !f.empty()) return f;
  return runnable(folder.empty() ? "./" + name : folder + name);
}

StartResult start_program(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& working_folder, bool wait) {
  const std::string found = find_program(program, working_folder);
  // The hook also sees starts whose program was not found (found is ""), so scripted mode can
  // answer them as well.
  if (hook())
    if (std::optional<StartResult> answer = hook()({program, found, arguments, working_folder, wait})) return *answer;
  if (found.empty()) return {};
  return run(found, arguments, working_folder, wait);
}

void set_start_hook(StartHook h) { hook() = std::move(h); }

}  // namespace shell
