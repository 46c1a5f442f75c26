#include "symbols/forms/program_start.h"

#include "platform/vcl/forms.h"
#include "platform/wfc/application.h"
#include "symbols/forms/new_set_forms.h"
#include "symbols/forms/piece_size_form.h"
#include "symbols/forms/tool_forms.h"

namespace kvrsym {

TForm1* Form1 = nullptr;

const std::array<FormEntry, 19> form_table{{
    {"Form1", "TForm1", [] { vcl::Application().CreateForm(Form1); }},
    {"NewImg", "TNewImg", [] { vcl::Application().CreateForm(NewImg); }},
    {"XSymbols", "TXSymbols", [] { vcl::Application().CreateForm(XSymbols); }},
    {"GetSze", "TGetSze", [] { vcl::Application().CreateForm(GetSze); }},
    {"GetTxt", "TGetTxt", nullptr},
    {"GetNewSet", "TGetNewSet", [] { vcl::Application().CreateForm(GetNewSet); }},
    {"GetUsr", "TGetUsr", nullptr},
    {"AirBrshSet", "TAirBrshSet", nullptr},
    {"SetCnv", "TSetCnv", nullptr},
    {"AboutKVR", "TAboutKVR", nullptr},
    {"GetChoice", "TGetChoice", nullptr},
    {"GetColor", "TGetColor", nullptr},
    {"DefragSet", "TDefragSet", [] { vcl::Application().CreateForm(DefragSet); }},
    {"ImgTxt", "TImgTxt", nullptr},
    {"ReSizeLv", "TReSizeLv", [] { vcl::Application().CreateForm(ReSizeLv); }},
    {"ReMaskSet", "TReMaskSet", [] { vcl::Application().CreateForm(ReMaskSet); }},
    {"ReOrder", "TReOrder", [] { vcl::Application().CreateForm(ReOrder); }},
    {"Symbols", "TSymbols", nullptr},
    {"GlobalSwap", "TGlobalSwap", nullptr},
}};

void start_program() {
  vcl::TApplication& app = vcl::Application();
  app.SetTitle("Symbol Editor KVR 2");
  app.SetHelpFile("kvr2man.hlp");
  for (const FormEntry& f : form_table)
    if (f.create) f.create();
}

void end_program() {
  vcl::Application().FreeForms();
  Form1 = nullptr;
  free_new_set_forms();
  free_piece_size_form();
  free_tool_forms();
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
  vcl::reset_state();
}

}  // namespace kvrsym
