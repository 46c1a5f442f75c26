#include "platform/wfc/file_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include "platform/base/codepage.h"
#include "platform/base/system_path.h"
#include "platform/base/wfilepath.h"
#include "platform/wfc/final_name.h"
#include "platform/wfc/form.h"
#include "platform/wfc/message_box.h"
#include "platform/wfc/scripted_mode.h"

namespace wfc {

namespace {

// The save dialog of Options::folder_answers: a chosen folder ends the dialog (the plain dialog only opens
// it, so that the question seems to come twice), and the accept button says so while a folder is chosen.
class FolderAnswerDialog : public QFileDialog {
 public:
  FolderAnswerDialog(QWidget* parent, bool folders) : QFileDialog(parent), folders_(folders) {}

  // Connected once the dialog has its widgets, after the dialog's own handlers, which name the button.
  void relabel_on_changes() {
    auto later = [this] { QTimer::singleShot(0, this, [this] { relabel(); }); };
    connect(this, &QFileDialog::currentChanged, this, later);
    connect(this, &QFileDialog::directoryEntered, this, later);
    if (auto* edit = findChild<QLineEdit*>()) connect(edit, &QLineEdit::textChanged, this, later);
  }

  // The chosen folder, empty when a file name was chosen.
  const QString& folder() const { return folder_; }

  void accept() override {
    const QStringList files = selectedFiles();
    if (folders_ && !files.isEmpty() && QFileInfo(files.first()).isDir()) {
      folder_ = files.first();
      done(QDialog::Accepted);
      return;
    }
    QFileDialog::accept();
  }

 private:
  void relabel() {
    auto* box = findChild<QDialogButtonBox*>();
    QPushButton* button = box ? box->button(QDialogButtonBox::Save) : nullptr;
    const QStringList files = selectedFiles();
    if (button && !files.isEmpty() && QFileInfo(files.first()).isDir()) button->setText(tr("&Select"));
  }

  bool folders_;
  QString folder_;
};

// The path the user chose, as the programs keep it: the system's bytes, never the code page of texts. The
// scripted answers take the same way as the dialog's, so that the tests cross where the user's choice does.
std::string chosen_path(const QString& chosen) {
  return normalize_separators(path_from_qt(chosen));
}

// The folder's path with the preset name in it.
std::string in_chosen_folder(const std::string& folder, const std::string& name) {
  std::string path = normalize_separators(folder);
  if (!path.empty() && path.back() != '/') path += '/';
  return path + WFilePath(name).file_name();
}

}  // namespace

std::string shown_filter(const FileFilter& filter) {
  std::string pattern = filter.pattern;
  for (char& c : pattern)
    if (c == ';') c = ' ';
  std::string description = filter.description;
  while (!description.empty() && description.back() == ' ') description.pop_back();
  // Most descriptions name their pattern already ("Bitmap Files (*.BMP)"): the patterns are shown once, as
  // the dialog matches them, which it reads from the last brackets. Brackets without a wildcard ("Card Set
  // Files (1-9)") are part of the description.
  const std::size_t open = description.rfind('(');
  if (open != std::string::npos && !description.empty() && description.back() == ')' &&
      description.find_first_of("*?", open) != std::string::npos) {
    description.erase(open);
    while (!description.empty() && description.back() == ' ') description.pop_back();
  }
  return description + " (" + pattern + ")";
}

std::string dialog_start_folder(const std::string& folder) {
  std::string f = normalize_separators(folder);
  const bool foreign = f.size() >= 2 && f[1] == ':';
  if (f.empty() || foreign || !QFileInfo(qt_path(f)).isDir()) return path_from_qt(QDir::homePath());
  return f;
}

bool confirm_replace(const std::string& caption, const std::vector<std::string>& files,
                     const std::string& no_does) {
  if (files.empty()) return true;
  std::string text;
  if (files.size() == 1) {
    text =
        shown_path(WFilePath(files.front()).file_name()) + " already exists.\n\rDo you want to replace it?";
  } else {
    text = "These files already exist:";
    for (const std::string& f : files) text += "\n\r    " + shown_path(WFilePath(f).file_name());
    text += "\n\rDo you want to replace them?";
  }
  if (!no_does.empty()) text += "\n\r" + no_does;
  return message_box(caption, text, Icon::exclamation, Buttons::yes_no, 1) == id_yes;
}

namespace {

// The existing file a save to `path` would replace ("" for none): the path as chosen, or with the default
// extension that the dialog puts on a name without one; a file whose name differs only in letter case
// counts, as the programs open and write names that way.
std::string file_replaced(const std::string& path, const std::string& default_extension) {
  std::string found = resolve_existing(path);
  if (found.empty() && !default_extension.empty() && WFilePath(path).extension().empty()) {
    std::string e = default_extension;
    if (e.front() != '.') e.insert(0, ".");
    found = resolve_existing(path + e);
  }
  return found;
}

}  // namespace

FileDialog::FileDialog(Mode mode) : mode_(mode) {}
FileDialog::~FileDialog() = default;

void FileDialog::set_mode(Mode mode) { mode_ = mode; }
void FileDialog::set_owner(Form* owner) { owner_ = owner; }
void FileDialog::set_title(const WString& title) { title_ = title; }
std::string FileDialog::shown_title() const {
  if (!title_.empty()) return title_.bytes();
  return mode_ == Mode::save ? "Save As" : mode_ == Mode::folder ? "Select Folder" : "Open";
}

void FileDialog::set_filters(const std::vector<FileFilter>& filters) { filters_ = filters; }
void FileDialog::set_filter_index(int index) { filter_index_ = index; }
void FileDialog::set_initial_folder(const std::string& folder) { folder_ = folder; }
void FileDialog::set_initial_name(const std::string& name) { name_ = name; }
void FileDialog::start_at(const std::string& path) {
  const WFilePath p(path);
  set_initial_folder(p.folder());
  set_initial_name(p.file_name());
}
void FileDialog::set_default_extension(const std::string& extension) { default_extension_ = extension; }
void FileDialog::set_ok_text(const WString& text) { ok_text_ = text; }
void FileDialog::set_options(const Options& options) { options_ = options; }

bool FileDialog::run() {
  const AskingTheUser asked;
  path_.clear();
  if (ScriptedMode* scripted = scripted_mode()) {
    FileDialogRecord rec;
    rec.save = mode_ == Mode::save;
    rec.folder_dialog = mode_ == Mode::folder;
    rec.picture = scripted->file_dialog_picture();
    if (!rec.picture.empty()) rec.accept_text = picture(rec.picture);
    rec.title = title_.bytes();
    for (const auto& f : filters_) rec.filters.push_back({f.description, f.pattern});
    rec.folder = folder_;
    rec.name = name_;
    rec.ok_text = ok_text_.bytes();
    if (owner_) {
      rec.owner = owner_->resource();
      rec.owner_visible = owner_->visible();
      rec.owner_rect = owner_->rect();
    }
    // A file in use elsewhere is reported to the owner and the dialog stays open for another choice.
    for (;;) {
      std::string chosen;
      bool in_use = false;
      if (!scripted->file_answer(rec, chosen, in_use)) {
        path_.clear();
        return false;
      }
      if (in_use && options_.share_aware) {
        raise(ev::share_violation, 0, 0, &chosen);
        continue;
      }
      path_ = chosen_path(qt_path(chosen));
      if (mode_ == Mode::folder) {
        // A folder dialog answers with a folder: a file named in the answer stands for the folder it is in.
        path_ = QFileInfo(qt_path(path_)).isDir() ? in_chosen_folder(path_, "") : WFilePath(path_).folder();
        return true;
      }
      if (mode_ == Mode::save && QFileInfo(qt_path(path_)).isDir()) {
        if (!options_.folder_answers) {
          // As the dialog does it: a folder chosen in a save dialog is opened, and the question comes again.
          rec.folder = path_;
          path_.clear();
          continue;
        }
        path_ = in_chosen_folder(path_, name_);
      }
      if (!replace_refused()) return true;
      // The system's dialog stays up with what was chosen in it.
      rec.folder = WFilePath(path_).folder();
      rec.name = WFilePath(path_).file_name();
    }
  }

  const bool folders = options_.folder_answers && mode_ == Mode::save;
  FolderAnswerDialog dlg(owner_ ? static_cast<QWidget*>(owner_->native()) : nullptr, folders);
  prepare(dlg);
  if (folders) dlg.relabel_on_changes();
  // No to the question goes back to the dialog, as the system's dialogs do.
  for (;;) {
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) {
      path_.clear();
      return false;
    }
    const QStringList names = dlg.nameFilters();
    filter_index_ = static_cast<int>(names.indexOf(dlg.selectedNameFilter())) + 1;
    if (mode_ == Mode::folder) {
      path_ = in_chosen_folder(chosen_path(dlg.selectedFiles().first()), "");
      return true;
    }
    if (folders && !dlg.folder().isEmpty())
      path_ = in_chosen_folder(chosen_path(dlg.folder()), name_);
    else
      path_ = chosen_path(dlg.selectedFiles().first());
    if (!replace_refused()) return true;
  }
}

void FileDialog::prepare(QFileDialog& dlg) const {
  dlg.setOption(QFileDialog::DontUseNativeDialog, true);
  dlg.setWindowTitle(from_cp1252(shown_title()));
  dlg.setAcceptMode(mode_ == Mode::save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (mode_ == Mode::folder) {
    dlg.setFileMode(QFileDialog::Directory);
    dlg.setOption(QFileDialog::ShowDirsOnly, true);
  } else {
    dlg.setFileMode(mode_ == Mode::save ? QFileDialog::AnyFile
                    : options_.must_exist ? QFileDialog::ExistingFile
                                          : QFileDialog::AnyFile);
  }
  // The question before a file is replaced is the layer's own, the same in scripted mode.
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  dlg.setOption(QFileDialog::ReadOnly, false);
  QStringList filters;
  if (mode_ != Mode::folder)
    for (const auto& f : filters_) filters << from_cp1252(shown_filter(f));
  if (!filters.isEmpty()) {
    dlg.setNameFilters(filters);
    const int i = filter_index_ - 1;
    if (i >= 0 && i < filters.size()) dlg.selectNameFilter(filters[i]);
  }
  std::string start = dialog_start_folder(folder_);
  dlg.setDirectory(qt_path(start));
  if (!name_.empty() && mode_ != Mode::folder) {
    WFilePath initial(name_);
    dlg.selectFile(qt_path(initial.file_name()));
  }
  if (!default_extension_.empty()) {
    std::string e = default_extension_;
    if (!e.empty() && e.front() == '.') e.erase(0, 1);
    dlg.setDefaultSuffix(QString::fromStdString(e));
  }
  if (!ok_text_.empty()) dlg.setLabelText(QFileDialog::Accept, from_cp1252(ok_text_.bytes()));
}

std::string FileDialog::picture(const std::string& png_path) const {
  const bool folders = options_.folder_answers && mode_ == Mode::save;
  FolderAnswerDialog dlg(owner_ ? static_cast<QWidget*>(owner_->native()) : nullptr, folders);
  prepare(dlg);
  if (folders) dlg.relabel_on_changes();
  dlg.show();
  // The folder's listing and the relabelling come in posted events.
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  std::string accept;
  if (auto* box = dlg.findChild<QDialogButtonBox*>())
    for (QAbstractButton* b : box->buttons())
      if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) accept = to_cp1252(b->text());
  dlg.grab().save(qt_path(png_path), "PNG");
  dlg.hide();
  return accept;
}

bool FileDialog::replace_refused() {
  if (mode_ != Mode::save) return false;
  std::string written = path_;
  if (options_.final_name) {
    written = options_.final_name(path_);
  } else if (!default_extension_.empty() && WFilePath(path_).extension().empty()) {
    written += default_extension_.front() == '.' ? default_extension_ : "." + default_extension_;
  }
  if (refuse_open_document_file(written, options_.own_files)) return true;
  if (!options_.overwrite_prompt) return false;
  std::vector<std::string> replaced;
  const std::string file = file_replaced(path_, default_extension_);
  if (!file.empty()) replaced.push_back(file);
  if (options_.also_replaced)
    for (const std::string& also : options_.also_replaced(path_))
      if (!also.empty()) replaced.push_back(also);
  if (!replaced.empty() && !confirm_replace(shown_title(), replaced)) return true;
  // Yes to a file whose name differs only in letter case: the save replaces it under its own name.
  if (!file.empty() && file != path_ && WFilePath(file).extension() != "" &&
      file.substr(0, file.size() - WFilePath(file).extension().size()) != path_)
    path_ = file;
  return false;
}

}  // namespace wfc
