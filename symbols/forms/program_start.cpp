#include "symbols/forms/program_start.h"

#include "platform/vcl/forms.h"
#include "platform/wfc/application.h"
#include "symbols/forms/form_entries.h"
#include "symbols/forms/prompts.h"
#include "symbols/forms/symbol_list.h"
#include "symbols/set/set_files.h"

namespace kvrsym {

TForm1* Form1 = nullptr;

const std::array<FormEntry, 19> form_table{{
    {"Form1", "TForm1", [] { vcl::Application().CreateForm(Form1); }},
    {"NewImg", "TNewImg", nullptr},
    {"XSymbols", "TXSymbols", nullptr},
    {"GetSze", "TGetSze", nullptr},
    {"GetTxt", "TGetTxt", [] { vcl::Application().CreateForm(GetTxt); }},
    {"GetNewSet", "TGetNewSet", nullptr},
    {"GetUsr", "TGetUsr", [] { vcl::Application().CreateForm(GetUsr); }},
    {"AirBrshSet", "TAirBrshSet", nullptr},
    {"SetCnv", "TSetCnv", [] { vcl::Application().CreateForm(SetCnv); }},
    {"AboutKVR", "TAboutKVR", [] { vcl::Application().CreateForm(AboutKVR); }},
    {"GetChoice", "TGetChoice", [] { vcl::Application().CreateForm(GetChoice); }},
    {"GetColor", "TGetColor", nullptr},
    {"DefragSet", "TDefragSet", nullptr},
    {"ImgTxt", "TImgTxt", nullptr},
    {"ReSizeLv", "TReSizeLv", nullptr},
    {"ReMaskSet", "TReMaskSet", nullptr},
    {"ReOrder", "TReOrder", nullptr},
    {"Symbols", "TSymbols", [] { vcl::Application().CreateForm(Symbols); }},
    {"GlobalSwap", "TGlobalSwap", nullptr},
}};

void start_program() {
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
  SetVersionNoticeHook(nullptr);
}

int kvrsym_main(int argc, char** argv) {
  wfc::ensure_gui_application(argc, argv);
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
}

}  // namespace kvrsym
