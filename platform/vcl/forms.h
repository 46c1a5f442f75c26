#pragma once
// The component library of the board editor and the symbol editor: forms laid out in pixels, created
// once (at start-up or when first needed) and shown modally again and again, keeping their controls'
// values between showings. A form is a layout table (data, beside the form) and a class derived from
// TForm whose fields are the controls, named as in the table, and whose handlers are named after
// control and event. It stands on wfc's forms: the table becomes a pixel-placed dialog template, the
// scripted mode drives the form by its name, and every box goes through wfc's one box function.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/wstring.h"
#include "platform/gdi/types.h"
#include "platform/wfc/cursor.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/geometry.h"

namespace vcl {

// Modal results, as the forms compare them.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// The kinds of control a layout row can name.
enum class Class {
  TButton,       // push button (default, cancel, hint, modal result)
  TBitBtn,       // push button with a picture resource (props.style = wfc::picture(id))
  TSpeedButton,  // flat picture button
  TLabel,
  TEdit,
  TCheckBox,
  TRadioButton,
  TRadioGroup,  // a group box holding one radio button per props.items row, named "<name>_<i>"
  TGroupBox,
  TPanel,       // a bevelled area with a colour and a centred caption; clickable
  TImage,       // a picture with a canvas of its own
  TPaintBox,    // an area drawn by its paint handler
  TStringGrid,  // one or more columns of text cells, rows selected one or a range at a time
  TDrawGrid,    // cells drawn by the form's draw-cell handler
  TScrollBar,
  TSpinButton,  // up and down arrows without a buddy
  TUpDown,      // arrows moving the number of the edit named in props.buddy (or none)
  TProgressBar,
  TStatusBar,
};

// bsSingle: fixed, with a minimise box (main windows); bsDialog: fixed, close box only; bsNone: no caption.
enum class BorderStyle { bsSingle, bsDialog, bsNone, bsSizeable };
enum class Position { poDesigned, poScreenCenter, poOwnerFormCenter };
// fsStayOnTop: the window stays above the program's other windows (a palette kept beside the main window
// while the user works in it).
enum class TFormStyle { fsNormal, fsStayOnTop };

// What a row of the table sets beyond place and caption.
struct Props {
  wfc::Style style{};       // default_button, cancel_button, disabled, hidden, limit(n), scaled, sunken, ...
  int modal_result = 0;   // buttons: pressing one sets the form's modal result (and so closes it)
  std::string hint{};       // tool tip
  std::vector<std::string> items{};  // radio groups: one button each
  int columns = 1;        // grids
  int rows = 0;           // grids
  int col_width = 0;      // grids: the width of every column, pixels (0: the grid's width / columns)
  std::string buddy{};      // up-downs: the edit they drive
  gdi::Color color = 0;   // panels: the fill colour, when has_color
  bool has_color = false;
};

struct Item {
  std::string name{};
  Class cls = Class::TLabel;
  std::string parent{};  // "" for the form, else a group box or panel above it in the table
  wfc::Rect place{};     // pixels, in the parent
  std::string caption{};
  std::string font{};    // "" for the form's font; else "8.Arial.Bold" as wfc takes fonts
  Props props;
};

struct Layout {
  std::string name{};  // "GetTxt": the form's name, by which the scripted mode finds it
  std::string caption{};
  int width = 0;  // the client area, pixels
  int height = 0;
  BorderStyle border = BorderStyle::bsSingle;
  Position position = Position::poDesigned;
  std::string font = "8.Arial";
  int left = 0;  // poDesigned: the window's place on the screen
  int top = 0;
  std::vector<Item> items{};
};

class TMainMenu;
class TApplication;

// A form class: derive from TForm, give the base its layout, declare the controls as fields initialised
// with (*this, "Name"), and override the form events needed. The window is built by Create (the
// application's CreateForm calls it), which raises FormCreate; it lives until the form object goes.
class TForm {
 public:
  explicit TForm(const Layout& layout);
  virtual ~TForm();
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  // Builds the window hidden and raises FormCreate; an owner places poOwnerFormCenter forms.
  bool Create(TForm* owner = nullptr);
  bool Created() const;

  // Shows the form and runs it until it closes; returns the modal result (mrCancel for the close box or
  // Esc with no cancel button). FormShow and FormActivate run on every showing, before the user acts; a
  // result set during FormActivate closes the form (FormCloseQuery, FormClose) before it shows.
  int ShowModal();
  // Shows or hides a modeless form (the main window).
  void Show();
  void Hide();
  bool Visible() const;
  // Asks the form to close as its close box does: FormCloseQuery may refuse; then FormClose runs and
  // the form hides (a modal showing ends with the modal result, mrCancel when none was set).
  void Close();

  // Setting a result other than mrNone on a form shown modally closes it with that result.
  void SetModalResult(int result);
  int ModalResult() const { return modal_result_; }

  void SetCaption(const std::string& caption);
  std::string Caption() const;
  void SetKeyPreview(bool on);
  bool KeyPreview() const;
  void SetBorderStyle(BorderStyle b);
  void SetPosition(Position p) { position_ = p; }
  // Kept through hiding and showing; switching it while the form shows keeps it showing.
  void SetFormStyle(TFormStyle style);
  TFormStyle FormStyle() const { return form_style_; }
  int ClientWidth() const { return layout_.width; }
  int ClientHeight() const { return layout_.height; }
  wfc::Rect BoundsRect() const { return wfc_.rect(); }
  void SetCursor(const wfc::Cursor& c) { wfc_.set_cursor(c); }
  void SetMenu(TMainMenu* menu);
  TMainMenu* Menu() const { return menu_; }

  // Posts a small integer that reaches FormMessage later from the message loop; one that arrives when
  // the form is no longer showing, or destroyed, is dropped.
  void PostMessage(int value);

  const std::string& Name() const { return layout_.name; }
  const Layout& layout() const { return layout_; }
  // The wfc form underneath, for the layer's own use and the scripted mode.
  wfc::Form& wfc_form() { return wfc_; }
  const wfc::Form& wfc_form() const { return wfc_; }
  // Runs `call` once the window and its controls exist (at once when they do): controls set up from
  // their table rows here.
  void when_built(std::function<void()> call);
  // The control id a field of this form has in its table; 0 when the table has no such row.
  int control_id(const std::string& name) const;
  // Writes the window as it looks to a PNG file.
  bool Screenshot(const std::string& png_path) const { return wfc_.screenshot(png_path); }

 protected:
  // Form events; the defaults do nothing (FormCloseQuery allows the close).
  virtual void FormCreate() {}
  virtual void FormShow() {}
  virtual void FormActivate() {}
  virtual bool FormCloseQuery() { return true; }
  virtual void FormClose() {}
  virtual void FormDestroy() {}
  // The client area changed size (a sizeable form); ClientWidth and ClientHeight keep the designed size,
  // wfc_form().client_size() has the new one.
  virtual void FormResize() {}
  // Key preview: a key or typed character seen before the control with the focus; true keeps it from
  // the control. `key` is a Windows-1252 byte (7 Ctrl+G, 13 Enter, 22 Ctrl+V, '?' for a character
  // outside the code page).
  virtual bool FormKeyPress(char& key) {
    (void)key;
    return false;
  }
  virtual bool FormKeyDown(int virtual_key, int modifiers) {
    (void)virtual_key;
    (void)modifiers;
    return false;
  }
  virtual void FormMessage(int value) { (void)value; }

 private:
  friend class TApplication;
  void place_on_screen();
  void apply_form_style();
  TMainMenu* menu_ = nullptr;
  std::vector<std::function<void()>> when_built_;
  Layout layout_;
  wfc::Form wfc_;
  TForm* owner_ = nullptr;
  Position position_;
  int modal_result_ = mrNone;
  bool destroyed_ = false;
  TFormStyle form_style_ = TFormStyle::fsNormal;
  std::shared_ptr<bool> alive_;
};

// The application: its title, its help file, the forms it created (freed in reverse order at the end)
// and the message loop that runs until the main form closes.
class TApplication {
 public:
  void SetTitle(const std::string& title) { title_ = title; }
  const std::string& Title() const { return title_; }
  // A help file name as the program names it ("kvr2man.hlp"); shown through the help layer.
  void SetHelpFile(const std::string& file) { help_file_ = file; }
  const std::string& HelpFile() const { return help_file_; }
  // "Help Index" (the topics finder) and "Complete Manual" (the contents).
  // The help file at its topics finder or its contents; `section`: the anchor of the program's own section
  // of the suite's help, where the page opens when it has one.
  bool HelpFinder(const std::string& section = {});
  bool HelpContents(const std::string& section = {});

  // Takes a form into the application and creates it; the first one becomes the main form. The
  // application owns the form from here on.
  template <class F>
  F* CreateForm(F*& ref) {
    auto form = std::make_unique<F>();
    ref = form.get();
    adopt(std::move(form));
    return ref;
  }
  TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }
  const std::vector<std::unique_ptr<TForm>>& Forms() const { return forms_; }

  // Shows the main form and runs the message loop until it closes. In scripted mode the script's driver
  // for the main form acts on it instead (and closes it). Returns the exit code.
  int Run();
  // Stops the message loop (the main form's closing does this).
  void Terminate();
  // Frees every form, newest first, raising each FormDestroy.
  void FreeForms();

 private:
  void adopt(std::unique_ptr<TForm> form);
  std::string title_;
  std::string help_file_;
  std::vector<std::unique_ptr<TForm>> forms_;
  bool running_ = false;
};

// The one application object of the program.
TApplication& Application();

// The cursor over every window while not empty (crHourGlass during long work).
enum class TCursor { crDefault, crHourGlass, crCross, crDrag, crArrow };
void SetScreenCursor(TCursor c);
TCursor ScreenCursor();
wfc::Cursor to_wfc_cursor(TCursor c);

// The names of the fonts the screen offers, spelled as the screen spells them: the faces the layer draws
// for the programs' original platform, then the installed families.
std::vector<std::string> ScreenFonts();

// The vcl form whose wfc form this is (the scripted mode's drivers find fields and menus by it); null
// when it is no vcl form.
TForm* form_of(const wfc::Form& form);

// Back to start-up: no forms, no title, no help file, the default cursor (tests between runs).
void reset_state();

}  // namespace vcl
