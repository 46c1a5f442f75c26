// Turns one `make bench` run into the table of speed goals: each goal is the ratio of two figures of the
// same run (bench/goals.txt), so whatever else loads the machine slows both sides alike. Reads the JSON
// every benchmark program wrote into the results folder and writes a Markdown table, with the machine the
// run was made on, to the report file.
//
//   bench_report GOALS RESULTS_DIR REPORT
//
// Exits with 1 when a figure a goal names is missing from the run (a renamed benchmark must not leave a
// goal silently unmeasured); a goal that is missed is reported, not an error. A goal's profile text quotes
// no figure of another run: where it names one, it names the benchmarks, and the report fills the figure in
// from this run ("{t: EXPRESSION}" a time, "{x: EXPRESSION}" a ratio). A goal whose ratio lies
// within a tenth of its limit, or that held in some rounds and not in others, is marked as at its edge:
// such a goal flips from run to run, and one run's verdict says little.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Every figure of the run by "program:benchmark" (real time, seconds) and "program:benchmark@counter".
using Figures = std::map<std::string, double>;

double seconds_in(const QString& unit) {
  if (unit == "ns") return 1e-9;
  if (unit == "us") return 1e-6;
  if (unit == "ms") return 1e-3;
  return 1.0;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Context {
  QString date, load;
  int cpus = 0, rounds = 1;
  // The figures of each round on their own (round number from the file name), to tell a goal that held in
  // some rounds only.
  std::map<int, Figures> by_round;
};

// Every round (or repetition) of a benchmark appears once (and any aggregates): the median stands for it.
// The load average shown is the first program's, at its first round's start.
bool read_results(const QString& dir, Figures& figures, Context& context) {
  std::map<std::string, std::vector<double>> runs;
  std::map<QString, int> files_of;
  const QStringList files = QDir(dir).entryList({"*.json"}, QDir::Files, QDir::Name);
  if (files.isEmpty()) {
    std::fprintf(stderr, "bench_report: no results in %s\n", qPrintable(dir));
    return false;
  }
  for (const QString& name : files) {
    QFile f(QDir(dir).filePath(name));
    if (!f.open(QIODevice::ReadOnly)) continue;
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError) {
      std::fprintf(stderr, "bench_report: %s: %s\n", qPrintable(name), qPrintable(error.errorString()));
      return false;
    }
    // PROGRAM_bench.rN.json: round N of the program.
    QString program = QFileInfo(name).baseName();
    const QString suffix = QFileInfo(name).completeSuffix();  // "rN.json"
    const int round = suffix.startsWith('r') ? suffix.mid(1, suffix.indexOf('.') - 1).toInt() : 0;
    if (program.endsWith("_bench")) program.chop(6);
    ++files_of[program];
    QJsonObject ctx = doc.object()["context"].toObject();
    if (context.date.isEmpty()) {
      context.date = ctx["date"].toString();
      context.cpus = ctx["num_cpus"].toInt();
      QStringList load;
      for (const auto& v : ctx["load_avg"].toArray()) load << QString::number(v.toDouble(), 'f', 2);
      context.load = load.join(", ");
    }
    for (const auto& value : doc.object()["benchmarks"].toArray()) {
      QJsonObject b = value.toObject();
      if (b["run_type"].toString() == "aggregate") continue;
      std::string key = (program + ":" + b["run_name"].toString()).toStdString();
      const double seconds = b["real_time"].toDouble() * seconds_in(b["time_unit"].toString());
      runs[key].push_back(seconds);
      context.by_round[round][key] = seconds;
      static const QStringList plain = {"name", "family_index", "per_family_instance_index", "run_name",
                                        "run_type", "repetitions", "repetition_index", "threads",
                                        "iterations", "real_time", "cpu_time", "time_unit", "label",
                                        "error_occurred", "error_message", "aggregate_name", "aggregate_unit"};
      for (auto it = b.begin(); it != b.end(); ++it)
        if (!plain.contains(it.key()) && it.value().isDouble()) {
          runs[key + "@" + it.key().toStdString()].push_back(it.value().toDouble());
          context.by_round[round][key + "@" + it.key().toStdString()] = it.value().toDouble();
        }
    }
  }
  for (auto& [key, values] : runs) figures[key] = median(values);
  for (const auto& [program, count] : files_of) context.rounds = std::max(context.rounds, count);
  return true;
}

// A goal's side: figures and numbers joined by + - * / and parentheses.
class Expression {
 public:
  Expression(const std::string& text, const Figures& figures) : s_(text), figures_(figures) {}

  std::optional<double> value() {
    auto v = sum();
    skip();
    if (!v || pos_ != s_.size()) return std::nullopt;
    return v;
  }
  const std::string& missing() const { return missing_; }

 private:
  void skip() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  std::optional<double> sum() {
    auto v = product();
    for (skip(); v && pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-'); skip()) {
      char op = s_[pos_++];
      auto r = product();
      if (!r) return std::nullopt;
      *v = op == '+' ? *v + *r : *v - *r;
    }
    return v;
  }
  std::optional<double> product() {
    auto v = term();
    for (skip(); v && pos_ < s_.size() && (s_[pos_] == '*' || s_[pos_] == '/'); skip()) {
      char op = s_[pos_++];
      auto r = term();
      if (!r) return std::nullopt;
      *v = op == '*' ? *v * *r : *v / *r;
    }
    return v;
  }
  std::optional<double> term() {
    skip();
    if (pos_ < s_.size() && s_[pos_] == '(') {
      ++pos_;
      auto v = sum();
      skip();
      if (!v || pos_ >= s_.size() || s_[pos_] != ')') return std::nullopt;
      ++pos_;
      return v;
    }
    std::size_t start = pos_;
    // Operators stand between spaces: a figure's name may hold '/' and ':'.
    while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != ')') ++pos_;
    std::string word = s_.substr(start, pos_ - start);
    if (word.empty()) return std::nullopt;
    if (word.find(':') == std::string::npos) {
      char* end = nullptr;
      double d = std::strtod(word.c_str(), &end);
      if (*end) return std::nullopt;
      return d;
    }
    auto it = figures_.find(word);
    if (it == figures_.end()) {
      missing_ = word;
      return std::nullopt;
    }
    return it->second;
  }

  std::string s_;
  const Figures& figures_;
  std::size_t pos_ = 0;
  std::string missing_;
};

QString duration(double seconds) {
  double a = std::fabs(seconds);
  if (a >= 1) return QString::number(seconds, 'g', 3) + " s";
  if (a >= 1e-3) return QString::number(seconds * 1e3, 'g', 3) + " ms";
  if (a >= 1e-6) return QString::number(seconds * 1e6, 'g', 3) + " µs";
  return QString::number(seconds * 1e9, 'g', 3) + " ns";
}

// Below 1 a ratio also reads as a fraction, as goals such as "at most a tenth" are stated.
QString ratio_text(double r) {
  QString t = QString::number(r, 'g', 3) + " ×";
  if (r > 0 && r < 1) t += QString(" (1/%1)").arg(QString::number(1 / r, 'g', 3));
  return t;
}

std::optional<double> goal_number(QString text) {
  text = text.trimmed();
  bool ok = false;
  if (int slash = static_cast<int>(text.indexOf('/')); slash > 0) {
    double a = text.left(slash).toDouble(&ok);
    if (!ok) return std::nullopt;
    double b = text.mid(slash + 1).toDouble(&ok);
    if (!ok || b == 0) return std::nullopt;
    return a / b;
  }
  double v = text.toDouble(&ok);
  return ok ? std::optional<double>(v) : std::nullopt;
}

// A profile text with its figures filled in from the run: "{t: EXPRESSION}" becomes the expression's time,
// "{x: EXPRESSION}" its value as a ratio. `missing` names what could not be computed.
QString filled_in(const QString& note, const Figures& figures, std::string& missing) {
  QString out;
  int at = 0;
  while (at < note.size()) {
    const int open = static_cast<int>(note.indexOf('{', at));
    if (open < 0) {
      out += note.mid(at);
      break;
    }
    const int close = static_cast<int>(note.indexOf('}', open));
    const QString inside = close < 0 ? QString() : note.mid(open + 1, close - open - 1).trimmed();
    const bool time = inside.startsWith("t:"), ratio = inside.startsWith("x:");
    if (close < 0 || (!time && !ratio)) {
      missing = "a figure to fill in is not written {t: ...} or {x: ...}: " + note.mid(open).toStdString();
      return {};
    }
    Expression e(inside.mid(2).trimmed().toStdString(), figures);
    const auto v = e.value();
    if (!v) {
      missing = e.missing().empty() ? "cannot compute " + inside.mid(2).trimmed().toStdString()
                                    : "no figure " + e.missing() + " in the run";
      return {};
    }
    out += note.mid(at, open - at) + (time ? duration(*v) : QString::number(*v, 'g', 3) + " ×");
    at = close + 1;
  }
  return out;
}

QString cpu_model() {
  QFile f("/proc/cpuinfo");
  if (!f.open(QIODevice::ReadOnly)) return {};
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("model name")) return QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_report GOALS RESULTS_DIR REPORT\n");
    return 2;
  }
  Figures figures;
  Context context;
  if (!read_results(QString::fromLocal8Bit(argv[2]), figures, context)) return 1;

  QFile goals(QString::fromLocal8Bit(argv[1]));
  if (!goals.open(QIODevice::ReadOnly | QIODevice::Text)) {
    std::fprintf(stderr, "bench_report: cannot read %s\n", argv[1]);
    return 1;
  }
  QStringList rows;
  int missed = 0, broken = 0, count = 0, at_edge = 0;
  for (const QString& raw : QString::fromUtf8(goals.readAll()).split('\n')) {
    QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    QStringList parts = line.split('|');
    if (parts.size() != 4 && parts.size() != 5) {
      std::fprintf(stderr, "bench_report: not a goal: %s\n", qPrintable(line));
      return 1;
    }
    QString what = parts[0].trimmed(), goal = parts[1].trimmed();
    QString note = parts.size() == 5 ? parts[4].trimmed() : QString();
    std::string unfilled;
    note = filled_in(note, figures, unfilled);
    if (!unfilled.empty()) {
      std::fprintf(stderr, "bench_report: %s: %s\n", qPrintable(what), unfilled.c_str());
      ++broken;
      continue;
    }
    // Shown beside the goals, not graded.
    bool shown_only = goal == "info";
    bool at_least = goal.startsWith(">=");
    auto limit = shown_only ? std::optional<double>(0) : goal_number(goal.mid(2));
    if (!(shown_only || at_least || goal.startsWith("<=")) || !limit) {
      std::fprintf(stderr, "bench_report: not a goal: %s\n", qPrintable(goal));
      return 1;
    }
    Expression top(parts[2].trimmed().toStdString(), figures), bottom(parts[3].trimmed().toStdString(), figures);
    auto a = top.value(), b = bottom.value();
    if (!a || !b || *b == 0) {
      std::string missing = !top.missing().empty() ? top.missing() : bottom.missing();
      std::fprintf(stderr, "bench_report: %s: %s\n", qPrintable(what),
                   missing.empty() ? "cannot be computed" : ("no figure " + missing + " in the run").c_str());
      ++broken;
      continue;
    }
    double r = *a / *b;
    QString verdict;
    QString shown_goal = "—";
    if (!shown_only) {
      auto holds_at = [&](double ratio) { return at_least ? ratio >= *limit : ratio <= *limit; };
      bool holds = holds_at(r);
      if (!holds) ++missed;
      ++count;
      shown_goal = (at_least ? "≥ " : "≤ ") + goal.mid(2).trimmed();
      verdict = holds ? "holds" : "**missed**";
      // The rounds one by one: each round's two sides ran one after the other, so each gives a ratio.
      int rounds = 0, held = 0;
      for (const auto& [round, round_figures] : context.by_round) {
        Expression ra(parts[2].trimmed().toStdString(), round_figures),
            rb(parts[3].trimmed().toStdString(), round_figures);
        const auto x = ra.value(), y = rb.value();
        if (!x || !y || *y == 0) continue;
        ++rounds;
        if (holds_at(*x / *y)) ++held;
      }
      const bool near = std::fabs(r - *limit) <= std::fabs(*limit) / 10;
      const bool split = rounds > 0 && held != 0 && held != rounds;
      if (near || split) {
        ++at_edge;
        verdict += QString(", at its edge (%1held in %2 of %3 rounds): it flips from run to run")
                       .arg(near ? QString("within a tenth of its limit; ") : QString())
                       .arg(held)
                       .arg(rounds);
      }
    }
    // What a profile of the goal shows matters where the goal is missed.
    if (!note.isEmpty() && verdict != "holds") verdict += (verdict.isEmpty() ? "" : "; ") + note;
    rows << QString("| %1 | %2 | %3 | %4 ÷ %5 | %6 |")
                .arg(what, shown_goal, ratio_text(r), duration(*a), duration(*b), verdict);
  }
  if (broken) return 1;

  QString cpu = cpu_model();
  QString text;
  text +=
      QString(
          "Measured by `make bench` on %1 (%2, %3 logical cores, load average %4 at the start); "
          "each figure is the ratio of two benchmarks of the same run, run one after the other in "
          "each of %5 rounds, their median times beside it. %6 of %7 goals hold; %8 %9 at the "
          "edge (within a tenth of the limit, or holding in some rounds only) and flip from run to run.\n\n")
          .arg(context.date.left(10), cpu.isEmpty() ? QString("an unnamed processor") : cpu)
          .arg(context.cpus)
          .arg(context.load)
          .arg(context.rounds)
          .arg(count - missed)
          .arg(count)
          .arg(at_edge)
          .arg(at_edge == 1 ? "is" : "are");
  text += "| work | goal | measured | figures | |\n|-|-|-|-|-|\n";
  text += rows.join('\n') + '\n';

  QFile out(QString::fromLocal8Bit(argv[3]));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
      out.write(text.toUtf8()) < 0 || !out.flush()) {
    std::fprintf(stderr, "bench_report: cannot write %s\n", argv[3]);
    return 1;
  }
  std::fputs(text.toUtf8().constData(), stdout);
  std::printf("\nwritten to %s\n", argv[3]);
  return 0;
}
