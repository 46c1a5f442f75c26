#include "symbols/forms/program_start.h"

#include "platform/base/open_document.h"
#include "platform/vcl/forms.h"
#include "platform/wfc/application.h"
#include "symbols/forms/airbrush_form.h"
#include "symbols/forms/colour_forms.h"
#include "symbols/forms/form_entries.h"
#include "symbols/forms/new_set_forms.h"
#include "symbols/forms/piece_size_form.h"
#include "symbols/forms/prompts.h"
#include "symbols/forms/symbol_list.h"
#include "symbols/forms/text_form.h"
#include "symbols/forms/tool_forms.h"
#include "symbols/forms/tool_pictures.h"
#include "symbols/set/set_change.h"
#include "symbols/set/set_files.h"
#include "symbols/set/set_model.h"
#include "symbols/set/set_tools.h"

namespace kvrsym {

TForm1* Form1 = nullptr;

const std::array<FormEntry, 19> form_table{{
    {"Form1", "TForm1", [] { vcl::Application().CreateForm(Form1); }},
    {"NewImg", "TNewImg", [] { vcl::Application().CreateForm(NewImg); }},
    {"XSymbols", "TXSymbols", [] { vcl::Application().CreateForm(XSymbols); }},
    {"GetSze", "TGetSze", [] { vcl::Application().CreateForm(GetSze); }},
    {"GetTxt", "TGetTxt", [] { vcl::Application().CreateForm(GetTxt); }},
    {"GetNewSet", "TGetNewSet", [] { vcl::Application().CreateForm(GetNewSet); }},
    {"GetUsr", "TGetUsr", [] { vcl::Application().CreateForm(GetUsr); }},
    {"AirBrshSet", "TAirBrshSet", [] { vcl::Application().CreateForm(AirBrshSet); }},
    {"SetCnv", "TSetCnv", [] { vcl::Application().CreateForm(SetCnv); }},
    {"AboutKVR", "TAboutKVR", [] { vcl::Application().CreateForm(AboutKVR); }},
    {"GetChoice", "TGetChoice", [] { vcl::Application().CreateForm(GetChoice); }},
    {"GetColor", "TGetColor", [] { vcl::Application().CreateForm(GetColor); }},
    {"DefragSet", "TDefragSet", [] { vcl::Application().CreateForm(DefragSet); }},
    {"ImgTxt", "TImgTxt", [] { vcl::Application().CreateForm(ImgTxt); }},
    {"ReSizeLv", "TReSizeLv", [] { vcl::Application().CreateForm(ReSizeLv); }},
    {"ReMaskSet", "TReMaskSet", [] { vcl::Application().CreateForm(ReMaskSet); }},
    {"ReOrder", "TReOrder", [] { vcl::Application().CreateForm(ReOrder); }},
    {"Symbols", "TSymbols", [] { vcl::Application().CreateForm(Symbols); }},
    {"GlobalSwap", "TGlobalSwap", [] { vcl::Application().CreateForm(GlobalSwap); }},
}};

namespace {

// The main window reaches the new-set dialogs and the set-wide tools through its form table; a tool's 1
// tells the window that the set changed and is opened again.
// A form already given an entry keeps it (a stand-in installed before the window starts).
void install(const std::string& form, std::function<int()> entry) {
  if (!has_form_entry(form)) register_form_entry(form, std::move(entry));
}

void register_tool_entries() {
  install("GetNewSet", [] {
    PromptMode = RunGetNewSet();
    return PromptMode;
  });
  install("NewImg", [] { return RunNewImg() ? static_cast<int>(vcl::mrOk) : 0; });
  install("DefragSet", [] { return RunDefragSet() ? 1 : 0; });
  install("ReSizeLv", [] { return RunReSizeLv() ? 1 : 0; });
  install("ReMaskSet", [] { return RunReMaskSet() ? 1 : 0; });
  install("ReOrder", [] { return RunReOrder() ? 1 : 0; });
  install("XTerSyms", [] { return RunXSymbols(1) ? 1 : 0; });
  install("XUnitSyms", [] { return RunXSymbols(2) ? 1 : 0; });
  // The tools first ask to keep the symbol in edit when it has changes, naming it; with nothing changed in
  // edit (a new set alone included) there is nothing to ask about.
  SetSaveEditHook([] {
    if (!Form1 || SymIndex < 1 || SymKind < 1 || SymKind > 2 || !SymChanged[SymKind - 1]) return true;
    return Form1->ShouldSave(2) != 3;
  });
}

}  // namespace

void start_program() {
  register_tool_entries();
  register_tool_pictures();
  vcl::TApplication& app = vcl::Application();
  app.SetTitle("Symbol Editor KVR 2");
  app.SetHelpFile("kvr2man.hlp");
  for (const FormEntry& f : form_table)
    if (f.create) f.create();
  // The set engine shows the notice for a first-generation set through this form.
  SetVersionNoticeHook([] {
    if (SetCnv) SetCnv->ShowModal();
  });
}

void end_program() {
  vcl::Application().FreeForms();
  Form1 = nullptr;
  GetTxt = nullptr;
  GetUsr = nullptr;
  SetCnv = nullptr;
  AboutKVR = nullptr;
  GetChoice = nullptr;
  Symbols = nullptr;
  ImgTxt = nullptr;
  SetVersionNoticeHook(nullptr);
  SetSaveEditHook(nullptr);
  free_new_set_forms();
  free_piece_size_form();
  free_airbrush_form();
  free_tool_forms();
  free_colour_forms();
}

int kvrsym_main(int argc, char** argv) {
  wfc::ensure_gui_application(argc, argv);
  reset_program_state();
  start_program();
  const int code = vcl::Application().Run();
  end_program();
  return code;
}

void reset_program_state() {
  end_program();
  reset_main_form_state();
  reset_form_entries();
  vcl::reset_state();
  reset_symbol_set_state();
  // Every writer keeps off the open set's files but for the set's own saves.
  wfc::set_open_document(open_set_owner, OpenSetFiles);
}

}  // namespace kvrsym
