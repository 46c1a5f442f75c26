#pragma once
// The small prompts the main window and the symbol list share: the save question, the symbol-name
// prompt, the kind chooser, the about box, and the notice for a set of the first generation.

#include "platform/vcl/controls.h"
#include "platform/vcl/forms.h"

namespace kvrsym {

// The save question; its text follows PromptMode (1 the set, 2 the symbol, 3 the name exists).
class TGetUsr : public vcl::TForm {
 public:
  TGetUsr();
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TButton YesBtn{*this, "YesBtn"};
  vcl::TButton NoBtn{*this, "NoBtn"};
  vcl::TButton CancelBtn{*this, "CancelBtn"};
  // Shows the question; 1 Yes, 2 No, 3 Cancel (the close box and Esc are Cancel too).
  int Ask();

 protected:
  void FormActivate() override;
};

// The symbol name: NewSymName in and out.
class TGetTxt : public vcl::TForm {
 public:
  TGetTxt();
  vcl::TEdit Edit1{*this, "Edit1"};
  vcl::TButton OKBtn{*this, "OKBtn"};
  vcl::TButton CancelBtn{*this, "CancelBtn"};
  void OKBtnClick();

 protected:
  void FormActivate() override;
};

// Which kind to edit: 1 terrain, 2 game pieces, -1 cancelled.
class TGetChoice : public vcl::TForm {
 public:
  TGetChoice();
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TButton TerBtn{*this, "TerBtn"};
  vcl::TButton UnitBtn{*this, "UnitBtn"};
  vcl::TButton CancelBtn{*this, "CancelBtn"};
  int Choose();
};

class TAboutKVR : public vcl::TForm {
 public:
  TAboutKVR();
  vcl::TLabel Label1{*this, "Label1"}, Label2{*this, "Label2"}, Label3{*this, "Label3"}, Label4{*this, "Label4"},
      Label5{*this, "Label5"}, Label6{*this, "Label6"}, Label7{*this, "Label7"}, Label8{*this, "Label8"},
      Label9{*this, "Label9"}, PicLbl{*this, "PicLbl"};
  vcl::TImage Image1{*this, "Image1"};
  vcl::TButton OKBtn{*this, "OKBtn"};
  // 0 or 1: the picture shown.
  int Picture() const { return picture_; }
  void ShowPicture(int which);

 protected:
  void FormActivate() override;

 private:
  int picture_ = 0;
};

// The notice for a set of the first generation; its one button closes it.
class TSetCnv : public vcl::TForm {
 public:
  TSetCnv();
  vcl::TPanel Panel1{*this, "Panel1"};
  vcl::TLabel Label1{*this, "Label1"};
  vcl::TLabel Label2{*this, "Label2"};
  vcl::TButton Button1{*this, "Button1"};
};

extern TGetUsr* GetUsr;
extern TGetTxt* GetTxt;
extern TGetChoice* GetChoice;
extern TAboutKVR* AboutKVR;
extern TSetCnv* SetCnv;

// The pictures of the about box, drawn by our own code.
gdi::Bitmap AboutPicture(int which);

}  // namespace kvrsym
