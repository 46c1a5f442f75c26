#pragma once
// kvrfile run as a separate process, as a person runs it from a shell, so that what it reports is what the
// programs' own readers and drawing make of the files, outside the test's process. KVRFILE_PATH names the
// command in the test programs that run it (tests/CMakeLists.txt).

#include "tests/support/build_paths.h"
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <string>
#include <vector>

namespace kvr_test {

struct KvrfileRun {
  int exit_code = -1;  // -1 as well when it did not start or did not end normally
  bool crashed = false;
  std::string out;
  std::string err;

  std::string describe() const {
    return "exit " + std::to_string(exit_code) + "\nstdout:\n" + out + "stderr:\n" + err;
  }
};

inline KvrfileRun run_kvrfile(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  p.setProcessEnvironment(env);
  p.start(QString::fromStdString(KVRFILE_PATH), args);
  KvrfileRun r;
  if (!p.waitForStarted(30000)) {
    r.err = "kvrfile did not start: " + KVRFILE_PATH;
    return r;
  }
  p.waitForFinished(240000);
  r.crashed = p.exitStatus() != QProcess::NormalExit;
  r.exit_code = r.crashed ? -1 : p.exitCode();
  r.out = p.readAllStandardOutput().toStdString();
  r.err = p.readAllStandardError().toStdString();
  return r;
}

inline KvrfileRun run_kvrfile(const std::vector<std::string>& args) {
  QStringList list;
  for (const auto& a : args) list << QString::fromStdString(a);
  return run_kvrfile(list);
}

}  // namespace kvr_test
