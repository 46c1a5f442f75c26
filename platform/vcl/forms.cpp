/*
 * Builds vcl forms from their layout tables and runs their lifecycle. The table becomes a wfc
 * dialog template placed in pixels; Create builds the window hidden, applies fonts and hints, runs
 * the calls deferred until then and calls FormCreate. ShowModal, Show, Close and Hide then drive
 * the form's handlers in a fixed order, and a shared alive flag lets each step see whether a
 * handler destroyed the form. TApplication owns adopted forms, runs the main form through the
 * message loop or the scripted mode's driver, and frees forms in reverse order; cursor, font list
 * and reset helpers share this state.
 */
#include "platform/vcl/forms.h"

#include <algorithm>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QWidget>

#include "platform/gdi/font.h"
#include "platform/shell/help.h"
#include "platform/vcl/menus.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/application.h"
#include "platform/wfc/event_ids.h"
#include "platform/wfc/scripted_mode.h"
#include "platform/wfc/screen.h"

namespace vcl {
namespace {

// Several vcl classes share one wfc kind; a value outside the enum falls back to a label.
wfc::Kind wfc_kind(Class c) {
  switch (c) {
    case Class::TButton: return wfc::push_button;
    case Class::TBitBtn: return wfc::push_button;
    case Class::TSpeedButton: return wfc::picture_button;
    case Class::TLabel: return wfc::label;
    case Class::TEdit: return wfc::edit;
    case Class::TCheckBox: return wfc::check_box;
    case Class::TRadioButton: return wfc::radio_button;
    case Class::TRadioGroup: return wfc::group_box;
    case Class::TGroupBox: return wfc::group_box;
    case Class::TPanel: return wfc::paint_area;
    case Class::TImage: return wfc::paint_area;
    case Class::TPaintBox: return wfc::paint_area;
    case Class::TStringGrid: return wfc::grid;
    case Class::TDrawGrid: return wfc::paint_area;
    case Class::TScrollBar: return wfc::scroll_bar;
    case Class::TSpinButton: return wfc::up_down;
    case Class::TUpDown: return wfc::up_down;
    case Class::TProgressBar: return wfc::progress_bar;
    case Class::TStatusBar: return wfc::status_bar;
  }
  return wfc::label;
}

// Controls take ids from here upward, one per table row and one per radio group item, in table
// order.
constexpr int first_control_id = 1000;

// The table as a wfc template placed in pixels: children of group boxes and panels are placed in the
// form's client area, and a radio group's buttons are rows of their own after it.
wfc::DialogTemplate to_template(const Layout& l) {
  wfc::DialogTemplate t;
  t.resource = l.name;
  t.caption = l.caption;
  t.place = {l.left, l.top, l.width, l.height};
  t.style = wfc::pixel_places;
  // A single frame is a main window's: it can be minimised; a dialog frame cannot.
  if (l.border == BorderStyle::bsSingle) t.style = t.style | wfc::minimize_box;
  if (l.border == BorderStyle::bsNone) t.style = t.style | wfc::no_caption;
  if (l.border == BorderStyle::bsSizeable) t.style = t.style | wfc::sizing_frame;
  t.font = l.font;
  std::vector<wfc::Rect> absolute;
  int id = first_control_id;
  // A parent must come earlier in the table, because only rows already placed are searched. Their
  // places are already absolute, so nesting adds up: a button at (8,20) in a group at (10,10)
  // lands at (18,30).
  for (const Item& it : l.items) {
    wfc::Rect r = it.place;
    for (std::size_t i = 0; i < absolute.size(); ++i)
      if (!it.parent.empty() && l.items[i].name == it.parent) {
        r.x += absolute[i].x;
        r.y += absolute[i].y;
      }
    absolute.push_back(r);
    wfc::Style style = it.props.style;
    if (it.cls == Class::TStringGrid) style = style | wfc::no_header;
    if (it.cls == Class::TPanel && !it.props.style.has(wfc::border)) style = style | wfc::sunken;
    t.controls.push_back({id++, it.name, wfc_kind(it.cls), r, it.caption, style});
    if (it.cls == Class::TRadioGroup) {
      const int n = static_cast<int>(it.props.items.size());
      // Items share the group's height less 20, each at least 16. For example, 4 items in a
      // 100-pixel group get 20 pixels each, starting 16 below the top and 8 in from each side. The
      // first item carries the group style.
      const int row_h = n ? std::max(16, (r.height - 20) / n) : 16;
      for (int i = 0; i < n; ++i) {
        wfc::Style rs = i == 0 ? wfc::group : wfc::Style{};
        t.controls.push_back({id++, it.name + "_" + std::to_string(i), wfc::radio_button,
                              {r.x + 8, r.y + 16 + i * row_h, r.width - 16, row_h}, it.props.items[i], rs});
      }
    }
  }
  return t;
}

// Holds every form from construction to destruction, for form_of.
std::vector<TForm*>& live_forms() {
  static std::vector<TForm*> list;
  return list;
}

TCursor& screen_cursor() {
  static TCursor c = TCursor::crDefault;
  return c;
}

}  // namespace

// ---- TForm ----

TForm::TForm(const Layout& layout)
    : layout_(layout), wfc_(to_template(layout), wfc::FormKind::modeless), position_(layout.position),
      alive_(std::make_shared<bool>(true)) {
  // Forms are built as modeless windows and ShowModal runs them modally. alive_ is cleared and
  // freed with the form, so a weak copy taken before a handler tells whether that handler
  // destroyed the form.
  live_forms().push_back(this);
  wfc_.set_name(layout_.name);
  // Only a cancel button answers Esc: a main window or a dialog without one stays.
  wfc_.set_escape_closes(false);
  // The close box, Esc with no cancel button and wfc's own close requests all come here; the window is
  // kept, so that the form shows again with its values.
  wfc_.bind(wfc::ev::close, [this](wfc::Event&) {
    Close();
    return true;
  });
  wfc_.bind(wfc::ev::key_down, [this](wfc::Event& e) { return FormKeyDown(static_cast<int>(e.param1), static_cast<int>(e.param2)); });
  wfc_.bind(wfc::ev::key_char, [this](wfc::Event& e) {
    // Only the low byte of the character code reaches FormKeyPress.
    char key = static_cast<char>(e.param1);
    return FormKeyPress(key);
  });
  wfc_.bind(wfc::ev::user_message, [this](wfc::Event& e) {
    // Posted messages that arrive while the form is hidden are dropped.
    if (Visible()) FormMessage(static_cast<int>(e.param1));
    return true;
  });
  wfc_.bind(wfc::ev::size, [this](wfc::Event&) {
    FormResize();
    return false;
  });
}

TForm::~TForm() {
  *alive_ = false;
  // Removed from the registry so form_of cannot return a destroyed form.
  std::erase(live_forms(), this);
}

TForm* form_of(const wfc::Form& form) {
  for (TForm* f : live_forms())
    if (&f->wfc_form() == &form) return f;
  return nullptr;
}

bool TForm::Create(TForm* owner) {
  // Repeated calls do nothing. A failed build keeps the deferred calls queued and skips
  // FormCreate.
  if (wfc_.created()) return true;
  owner_ = owner;
  if (!wfc_.build_hidden(nullptr)) return false;
  for (const Item& it : layout_.items)
    if (!it.font.empty()) {
      const int id = control_id(it.name);
      if (wfc::Control* field = wfc_.attached_control(id)) {
        field->set_font(it.font);
      } else {
        // A row with no field still gets its font, through a temporary wfc control on its id.
        wfc::Control row(wfc_, id);
        row.set_font(it.font);
      }
    }
  // A row's hint is what its control tells the pointer resting on it.
  for (const Item& it : layout_.items)
    if (!it.props.hint.empty()) {
      const int id = control_id(it.name);
      if (wfc::Control* field = wfc_.attached_control(id)) {
        field->set_tool_tip(wfc::WString(it.props.hint));
      } else {
        wfc::Control row(wfc_, id);
        row.set_tool_tip(wfc::WString(it.props.hint));
      }
    }
  // Deferred calls run before FormCreate, so grid columns and the form style are in place when the
  // form's own set-up runs.
  for (auto& call : when_built_) call();
  when_built_.clear();
  FormCreate();
  return true;
}

bool TForm::Created() const { return wfc_.created(); }

void TForm::place_on_screen() {
  const wfc::Rect r = wfc_.rect();
  // Owner-centred with no owner falls back to the screen: a 400x300 form on a 1920x1080 screen
  // goes to (760,390). Other positions keep the table's place.
  if (position_ == Position::poScreenCenter || (position_ == Position::poOwnerFormCenter && !owner_)) {
    const wfc::ScreenSize s = wfc::screen_size();
    wfc_.place_at((s.width - r.width) / 2, (s.height - r.height) / 2);
  } else if (position_ == Position::poOwnerFormCenter) {
    const wfc::Rect o = owner_->BoundsRect();
    wfc_.place_at(o.x + (o.width - r.width) / 2, o.y + (o.height - r.height) / 2);
  }
}

int TForm::ShowModal() {
  if (!Create(owner_)) return mrCancel;
  // A form already running modally is not entered again.
  if (wfc_.showing_modal()) return mrCancel;
  modal_result_ = mrNone;
  place_on_screen();
  // Any handler may destroy the form, so after each one an expired flag returns mrCancel without
  // touching members.
  std::weak_ptr<bool> alive = alive_;
  FormShow();
  if (alive.expired()) return mrCancel;
  FormActivate();
  if (alive.expired()) return mrCancel;
  // A result chosen while the form activated (a prompt it ran at once was answered) closes it before
  // it shows, through the same close events as any close.
  if (modal_result_ != mrNone) {
    if (FormCloseQuery()) {
      if (alive.expired()) return mrCancel;
      FormClose();
      return alive.expired() ? mrCancel : modal_result_;
    }
    if (alive.expired()) return mrCancel;
    modal_result_ = mrNone;
  }
  const int r = wfc_.show_modal();
  if (alive.expired()) return mrCancel;
  // A negative result from wfc counts as a cancel.
  return r < 0 ? mrCancel : r;
}

void TForm::Show() {
  if (!Create(owner_)) return;
  // A form already shown is left alone, so FormShow and FormActivate do not run twice.
  if (Visible()) return;
  place_on_screen();
  FormShow();
  wfc_.show();
  FormActivate();
}

void TForm::Hide() {
  // Ending a modal run hands back its result; with none chosen the result is mrCancel.
  if (wfc_.showing_modal())
    wfc_.end_modal(modal_result_ == mrNone ? mrCancel : modal_result_);
  else
    wfc_.hide();
}

bool TForm::Visible() const { return wfc_.created() && wfc_.visible(); }

void TForm::Close() {
  // A query that refuses clears the chosen result so the form stays open; closing the main form
  // also ends the application.
  if (!Visible() && !wfc_.showing_modal()) return;
  std::weak_ptr<bool> alive = alive_;
  if (!FormCloseQuery()) {
    if (!alive.expired()) modal_result_ = mrNone;
    return;
  }
  if (alive.expired()) return;
  FormClose();
  if (alive.expired()) return;
  Hide();
  if (this == Application().MainForm()) Application().Terminate();
}

void TForm::SetModalResult(int result) {
  modal_result_ = result;
  // Setting mrNone, or any result on a modeless form, only stores it.
  if (result != mrNone && wfc_.showing_modal()) Close();
}

void TForm::SetCaption(const std::string& caption) {
  layout_.caption = caption;
  wfc_.set_caption(wfc::WString(caption));
}
std::string TForm::Caption() const { return wfc_.caption().bytes(); }

void TForm::SetKeyPreview(bool on) { wfc_.set_key_preview(on); }
bool TForm::KeyPreview() const { return wfc_.key_preview(); }

void TForm::SetBorderStyle(BorderStyle b) {
  layout_.border = b;
  // The layout records the new style, but on the built window only the sizing frame is switched.
  wfc_.set_sizing_frame(b == BorderStyle::bsSizeable);
}

void TForm::SetFormStyle(TFormStyle style) {
  form_style_ = style;
  // Applied once the window is built, or at once if it already is.
  when_built([this] { apply_form_style(); });
}

void TForm::apply_form_style() {
  auto* w = static_cast<QWidget*>(wfc_.native());
  // Does nothing before the native window exists or when the flag already matches.
  if (!w) return;
  const bool on = form_style_ == TFormStyle::fsStayOnTop;
  if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  // A new window flag hides a shown window: it is shown again as it was.
  const bool shown = w->isVisible();
  w->setWindowFlag(Qt::WindowStaysOnTopHint, on);
  if (shown) w->show();
}

void TForm::SetMenu(TMainMenu* menu) {
  menu_ = menu;
  wfc_.set_menu(menu ? &menu->wfc_menu() : nullptr);
}

void TForm::PostMessage(int value) { wfc_.post_message(value); }

void TForm::when_built(std::function<void()> call) {
  // Runs now on a built form; otherwise it is queued for Create, in the order given.
  if (wfc_.created())
    call();
  else
    when_built_.push_back(std::move(call));
}

int TForm::control_id(const std::string& name) const {
  const int id = wfc_.control_id(name);
  // wfc gives unknown names a negative id; 0 stands for no row here.
  return id < 0 ? 0 : id;
}

// ---- TApplication ----

bool TApplication::HelpFinder(const std::string& section) {
  return shell::open_help(help_file_, shell::HelpCommand::finder, section);
}
bool TApplication::HelpContents(const std::string& section) {
  return shell::open_help(help_file_, shell::HelpCommand::contents, section);
}

void TApplication::adopt(std::unique_ptr<TForm> form) {
  TForm* f = form.get();
  // The application owns the form and builds it at once, with the current main form as its owner.
  TForm* main = MainForm();
  forms_.push_back(std::move(form));
  f->Create(main);
}

int TApplication::Run() {
  TForm* main = MainForm();
  // With no main form there is nothing to run.
  if (!main) return 0;
  running_ = true;
  main->Show();
  // In scripted mode the driver acts on the main form instead of a message loop. A main form still
  // showing after the driver, or shown with no driver, is reported as a failure and hidden.
  if (wfc::ScriptedMode* scripted = wfc::scripted_mode()) {
    const bool driven = scripted->form_opened(main->wfc_form());
    if (running_ && main->Visible()) {
      scripted->failure("main form " + main->Name() +
                        (driven ? " is still showing after its driver" : " shown with no driver registered"));
      main->Hide();
    }
    running_ = false;
    return 0;
  }
  // The loop runs only if the form's show handlers did not already close it or end the
  // application.
  if (running_ && main->Visible()) wfc::run_message_loop();
  running_ = false;
  return 0;
}

void TApplication::Terminate() {
  // Repeated calls do nothing, and the scripted mode has no loop to quit.
  if (!running_) return;
  running_ = false;
  if (!wfc::scripted_mode()) wfc::post_quit(0);
}

void TApplication::FreeForms() {
  // Forms go in reverse order of adoption. FormDestroy runs only for built forms, and each form is
  // deleted at the end of its turn.
  while (!forms_.empty()) {
    std::unique_ptr<TForm> f = std::move(forms_.back());
    forms_.pop_back();
    if (f->Created()) {
      f->FormDestroy();
      f->wfc_form().destroy(mrCancel);
    }
  }
}

TApplication& Application() {
  static TApplication app;
  return app;
}

wfc::Cursor to_wfc_cursor(TCursor c) {
  switch (c) {
    // crDefault gives a default-made cursor.
    case TCursor::crDefault: return {};
    case TCursor::crHourGlass: return wfc::Cursor::wait();
    case TCursor::crCross: return wfc::Cursor::cross();
    case TCursor::crDrag: return wfc::Cursor::hand();
    case TCursor::crArrow: return wfc::Cursor::arrow();
  }
  return {};
}

void SetScreenCursor(TCursor c) {
  // The wait cursor begins and ends only on entering and leaving the hourglass, so repeated calls
  // do not stack.
  const bool was_busy = screen_cursor() == TCursor::crHourGlass;
  const bool busy = c == TCursor::crHourGlass;
  screen_cursor() = c;
  if (busy && !was_busy) wfc::begin_wait_cursor();
  if (!busy && was_busy) wfc::end_wait_cursor();
}
TCursor ScreenCursor() { return screen_cursor(); }

std::vector<std::string> ScreenFonts() {
  // Listed faces come first, and only those gdi can draw. Qt's families follow, only when a
  // QGuiApplication exists, skipping names already in the list.
  static const char* const drawn_faces[] = {
      "MS Sans Serif",  "Arial",   "Helvetica", "System",   "MS Shell Dlg",    "MS Shell Dlg 2", "Tahoma",
      "Verdana",        "Impact",  "Small Fonts", "Times New Roman", "MS Serif", "Times", "Brush Script MT",
      "Courier",        "Courier New", "Fixedsys", "Terminal", "Lucida Console"};
  std::vector<std::string> fonts;
  for (const char* face : drawn_faces)
    if (gdi::font_available(face)) fonts.emplace_back(face);
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    for (const QString& family : QFontDatabase::families()) {
      std::string name = family.toStdString();
      if (std::find(fonts.begin(), fonts.end(), name) == fonts.end()) fonts.push_back(std::move(name));
    }
  return fonts;
}

void reset_state() {
  // Frees every form, puts a new application in place and ends a wait cursor still running, so the
  // next run starts with no state left over.
  TApplication& app = Application();
  app.FreeForms();
  app = TApplication();
  if (screen_cursor() == TCursor::crHourGlass) wfc::end_wait_cursor();
  screen_cursor() = TCursor::crDefault;
}

}  // namespace vcl
