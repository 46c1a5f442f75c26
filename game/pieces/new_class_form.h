#pragma once
// "Edit Class Properties": adds classes or edits one, with its name, eight values of four types, the
// game-wide value names, display and hidden symbol, owner and facing style; saves straight into the class
// table and records each changed value for the replay.

#include <array>
#include <cstdint>
#include <string>

#include "game/pieces/rules/class_table.h"
#include "game/pieces/value_slot_boxes.h"
#include "platform/wfc/controls.h"
#include "platform/wfc/dialog_template.h"
#include "platform/wfc/form.h"
#include "platform/wfc/paint_area.h"

namespace kvrgame {

extern const wfc::DialogTemplate ID_new_class_form;

// The working state of the one class editor open.
extern int edited_class_index;
extern int preview_symbol;
extern int old_value_types[8];
extern int new_value_types[8];
extern std::uint8_t value_backup[32];

class new_class_form_Base : public wfc::Form {
 public:
  new_class_form_Base();

 protected:
  virtual bool new_class_init(wfc::Event&) { return false; }
  virtual bool new_class_close(wfc::Event&) { return false; }
  virtual bool name_key_down(wfc::Event&) { return false; }
  virtual bool value_box_click(int, wfc::Event&) { return false; }
  virtual bool type_button_click(int, int, wfc::Event&) { return false; }
  virtual bool new_class_ok_click(wfc::Event&) { return false; }
  virtual bool new_class_cancel_click(wfc::Event&) { return false; }
  virtual bool new_class_edit_another_click(wfc::Event&) { return false; }
  virtual bool new_class_delete_click(wfc::Event&) { return false; }
  virtual bool display_symbol_select(wfc::Event&) { return false; }
  virtual bool owner_select(wfc::Event&) { return false; }
  virtual bool hidden_symbol_select(wfc::Event&) { return false; }
  virtual bool preview_paint(wfc::Event&) { return false; }

  value_slot_row slots;
  wfc::PushButton ok_button;
  wfc::PushButton cancel_button;
  wfc::PushButton done_edit_another;
  wfc::PushButton delete_button;
  wfc::Frame frame_1;
  wfc::Label label_7;
  wfc::Edit namebox;
  wfc::Label label_8;
  wfc::ComboBox symbox;
  wfc::PaintArea frame_3;
  wfc::Label label_13;
  wfc::ComboBox facing_style;
  wfc::Label label_9;
  wfc::ComboBox player_list;
  wfc::Label label_10;
  wfc::ComboBox hidden_sym_list;
  wfc::Frame frame_2;
  wfc::Label label_11;
  wfc::Label hidden_label;
};

class new_class_form : public new_class_form_Base {
 protected:
  bool new_class_init(wfc::Event&) override;
  bool new_class_close(wfc::Event&) override;
  bool name_key_down(wfc::Event&) override;
  bool value_box_click(int slot, wfc::Event&) override;
  bool type_button_click(int slot, int type, wfc::Event&) override;
  bool new_class_ok_click(wfc::Event&) override;
  bool new_class_cancel_click(wfc::Event&) override;
  bool new_class_edit_another_click(wfc::Event&) override;
  bool new_class_delete_click(wfc::Event&) override;
  bool display_symbol_select(wfc::Event&) override;
  bool owner_select(wfc::Event&) override;
  bool hidden_symbol_select(wfc::Event&) override;
  bool preview_paint(wfc::Event&) override;

 private:
  // False when the dialog closed instead.
  bool set_up();
  // False when the save returned to editing.
  bool save();
  bool store_value_names();
  bool check_value_type_changes();
  bool store_class_values();
  void store_class_properties();
  void record_class_value_changes();
  void refresh_player_default_entry();
  void set_hidden_label();
  void draw_class_preview();
  int selected_owner() const;
  // The place of "No Symbol" in the hidden symbol list, just before the owner's default.
  int no_symbol_entry_index() const;
  // What the selected hidden symbol entry stores: a piece symbol, no_symbol or player_default_symbol; -1
  // with none selected.
  std::int32_t selected_hidden_symbol() const;
  // False, after a box, when the save would change what the logged-on player may not change.
  bool save_allowed();
  void take_backup();
  void discard_unsaved_slot();
  void close_dialog();

  std::uint8_t adding_new_class = 0;
  std::uint8_t first_save_pending = 0;
  std::uint8_t name_typed = 0;
  std::uint8_t save_aborted = 0;
  // A slot add_class gave that no save has stored into yet, and what the table held before it.
  bool slot_unsaved_ = false;
  ClassSlotBefore slot_before_;
  // A card class keeps its card data: the editor stores its names and properties only.
  bool editing_card_ = false;
  std::array<bool, 8> yes_no_read_only_{};
  // What the set-up showed of the class: a save compares the entries with it, so that a player who only
  // looked at another's class is not refused.
  struct Entries {
    std::string name;
    int symbol = -1, hidden = -1, owner = -1, facing = -1;
    value_slot_view slots;
    bool operator==(const Entries&) const = default;
  };
  Entries entries() const;
  Entries shown_;
  // What a save changes of the class, as its record and the others' agreement name it.
  std::string class_change_text(const Entries& now) const;
  // The part of the save that is the game's (a class no one player owns, the value names), agreed before
  // the save and recorded as it is stored.
  std::string games_class_change_, games_names_change_;
};

// Runs the editor over the window dialogs open over, for the class in dialog_param (-1 adds classes).
void run_new_class_form();

}  // namespace kvrgame
