/*
 * Runs one shared progress window. prog_bar builds its bar and label only when its window is
 * created and drops them when it is destroyed, and the progress_window_ functions work on a single
 * prog_bar kept in a function-local static. progress_window_open must come first; the text and set
 * calls do nothing when no window or control exists, and progress_window_close closes and frees
 * the window.
 */
#include "game/data/forms/progress_bar.h"

#include "game/data/files/program_lists.h"

namespace kvrgame {

const wfc::DialogTemplate ID_prog_bar{
    "ID_prog_bar",
    "Progress of Current Operation",
    {176, 76, 158, 43},
    wfc::modal_frame,
    "12.Times New Roman.Bold",
    {{101, "bar", wfc::progress_bar, {5, 5, 145, 10}, "", {}},
     {102, "label_1", wfc::label, {5, 20, 146, 10}, "Converting KVR version 1 symbol files, please wait...",
      wfc::centered}}};

// No controls are made here but in on_create, so bar and label_1 stay null until the window
// exists.
prog_bar::prog_bar() : wfc::Form(ID_prog_bar, wfc::FormKind::plain) {
  bind(wfc::ev::create, [this](wfc::Event& e) { return on_create(e); });
  bind(wfc::ev::close, [this](wfc::Event& e) { return on_close(e); });
  bind(wfc::ev::destroy, [this](wfc::Event& e) { return on_destroy(e); });
}

prog_bar::~prog_bar() {
  if (created()) close();
}

bool prog_bar::on_create(wfc::Event&) {
  set_font("12.Times New Roman.Bold");
  set_background(wfc::rgb(76, 181, 232));
  set_name("prog_bar");
  bar = std::make_unique<wfc::ProgressBar>(*this, 101);
  bar->set_font("10.MS Sans Serif.Bold");
  // These settings are only defaults: progress_window_open resets the range to 0 to 100 and the
  // position to 0.
  bar->set_range(0, 160);
  bar->set_position(50);
  bar->set_step(1);
  bar->set_back_color(wfc::system_color(wfc::SystemColor::button_face));
  bar->set_bar_color(wfc::system_color(wfc::SystemColor::highlight));
  label_1 = std::make_unique<wfc::Label>(*this, 102);
  label_1->set_font("8.MS Sans Serif.Bold");
  label_1->set_text_color(wfc::system_color(wfc::SystemColor::window_text));
  // This replaces the background set at the top of the handler, so the dialog colour is the one
  // shown.
  set_background(wfc::rgb(dialog_back_color.red, dialog_back_color.green, dialog_back_color.blue));
  show();
  return true;
}

bool prog_bar::on_close(wfc::Event&) {
  // Never the program's main window, so closing ends no message loop.
  return false;
}

bool prog_bar::on_destroy(wfc::Event&) {
  // Freeing the controls here leaves bar and label_1 null, which the progress_window_ functions
  // test before use.
  bar.reset();
  label_1.reset();
  return false;
}

bool prog_bar_create(prog_bar& form, wfc::Form* parent) {
  // A form already created counts as success without a second create; process_pending lets a new
  // window paint at once.
  if (form.created()) return true;
  form.create(parent);
  if (form.created()) wfc::process_pending();
  return form.created();
}

namespace {

std::unique_ptr<prog_bar>& open_progress() {
  static std::unique_ptr<prog_bar> window;
  return window;
}

}  // namespace

void progress_window_open(const std::string& caption, const std::string& text) {
  auto& w = open_progress();
  // Assigning a new prog_bar destroys any earlier one, whose destructor closes it if it was
  // created.
  w = std::make_unique<prog_bar>();
  // The window is parented to the foreground form; if creation fails the pointer is cleared so
  // later calls find no window.
  if (!prog_bar_create(*w, wfc::foreground_form())) {
    w.reset();
    return;
  }
  if (!caption.empty()) w->set_caption(caption);
  w->label_1->set_text(text);
  w->bar->set_range(0, 100);
  w->bar->set_step(1);
  w->bar->set_position(0);
}

void progress_window_text(const std::string& text) {
  if (auto& w = open_progress(); w && w->label_1) {
    w->label_1->set_text(text);
    w->label_1->repaint();
  }
}

void progress_window_set(int position) {
  if (auto& w = open_progress(); w && w->bar) w->bar->set_position(position);
}

void progress_window_close() {
  auto& w = open_progress();
  // With no window open this only clears an already empty pointer.
  if (w) w->close();
  w.reset();
}

}  // namespace kvrgame
