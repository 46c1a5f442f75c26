// Writes the seed inputs of the targets whose files the demo and the golden files do not give, each made by
// the project's own writers: make_fuzz_seeds FOLDER writes FOLDER/TARGET/NAME. The corpora in the
// repository were made with it (tools/fuzz-seeds adds the demo's and the golden files).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "basemaps/base_state.h"
#include "basemaps/hand_over.h"
#include "game/data/files/base_map_list.h"
#include "game/data/files/board_file.h"
#include "game/data/files/info_page.h"
#include "game/data/files/symbol_set_file.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "tests/support/v1_files.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string root;

void put(const std::string& target, const std::string& name, const Bytes& bytes) {
  std::filesystem::create_directories(root + "/" + target);
  std::ofstream out(root + "/" + target + "/" + name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The parts of an input of several files, each behind its marker.
Bytes joined(const Bytes& first, std::initializer_list<std::pair<const char*, Bytes>> rest) {
  Bytes out = first;
  for (const auto& [marker, bytes] : rest) {
    const std::string m = marker;
    out.insert(out.end(), m.begin(), m.end());
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

// A deck's card set as a set of piece records (cards side by side in the strips) and its strips.
constexpr int card_w[3] = {6, 9, 12}, card_h[3] = {8, 12, 16};

kvrgame::SymbolSet card_set(const std::vector<std::string>& names) {
  kvrgame::SymbolSet set;
  for (std::size_t i = 0; i < names.size(); ++i) {
    kvrgame::symbol_struct s;
    std::snprintf(s.name, sizeof s.name, "%s", names[i].c_str());
    for (int z = 0; z < 3; ++z) {
      s.left[z] = static_cast<int>(i) * card_w[z];
      s.right[z] = s.left[z] + card_w[z] - 1;
      s.bottom[z] = card_h[z] - 1;
    }
    set.unit_sym_dat.push_back(s);
  }
  set.sym_set_sizes.units.count = static_cast<std::int32_t>(names.size());
  for (int z = 0; z < 3; ++z) {
    set.sym_set_sizes.units.width[z] = card_w[z] * static_cast<int>(names.size());
    set.sym_set_sizes.units.height[z] = card_h[z];
  }
  return set;
}

Bytes card_strip(int cards, int zoom, int bits) {
  gdi::Bitmap strip;
  strip.create(card_w[zoom] * cards, card_h[zoom], bits);
  return gdi::write_bmp(strip);
}

Bytes prefixed(std::initializer_list<std::uint8_t> head, const Bytes& rest) {
  Bytes out(head);
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

std::vector<kvrgame::base_maps_struct> base_maps() {
  std::vector<kvrgame::base_maps_struct> list(3);
  std::snprintf(list[0].name, sizeof list[0].name, "C:\\MAPS\\NORTH.BMP");
  std::snprintf(list[1].name, sizeof list[1].name, "south.bmp");
  for (int z = 0; z < 3; ++z) {
    list[0].x[z] = 0.5f * static_cast<float>(z);
    list[1].x[z] = 120.0f * static_cast<float>(z + 1);
    list[1].y[z] = 64.25f;
  }
  return list;
}

std::vector<kvrbase::bmp_mapsheet_struct> sheets() {
  std::vector<kvrbase::bmp_mapsheet_struct> out(2);
  out[0].name = "/home/me/maps/sheet1.bmp";
  out[1].name = "sheet2.bmp";
  for (int z = 0; z < 3; ++z) {
    out[1].x[z] = 200.0f * static_cast<float>(z + 1);
    out[1].y[z] = 10.0f;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_seeds FOLDER\n");
    return 2;
  }
  root = argv[1];
  put("base_map_list", "two-maps.sml", kvrgame::encode_base_map_list(base_maps()));
  put("kvrmap_base_map_list", "two-maps.sml", kvrgame::encode_base_map_list(base_maps()));

  const auto with_sheets = sheets();
  put("hand_over", "sheets.fil", kvrbase::encode_temp_sim(40, 30, "/home/me/games/Scan.SET", &with_sheets));
  put("hand_over", "plain.fil", kvrbase::encode_temp_sim(250, 252, "C:\\KVR\\NEW.SET"));

  const int sizes[3] = {20, 30, 40};
  put("symvals", "hex.lst", kvrbase::encode_symvals("/home/me/games/Scan.SET", sizes, 1, 2));
  put("symvals", "square.lst", kvrbase::encode_symvals("NEW.SET", sizes, 0, 3));

  kvrgame::info_index_record page;
  page.page = 3;
  page.left = 10;
  page.top = -20;
  page.width = 400;
  page.height = 300;
  page.name = "Rules";
  Bytes index = kvrgame::encode_info_index_record(page);
  page.page = 0;
  page.name = "Order of Battle";
  const Bytes second = kvrgame::encode_info_index_record(page);
  index.insert(index.end(), second.begin(), second.end());
  put("info_pages", "index.ipx", index);
  put("info_pages", "page.t0", text(kvrgame::info_page_text_to_store("First line\r\nSecond line\nthird")));

  // The first byte is how many paths the reader keeps.
  put("program_lists", "games.lst", prefixed({5}, text(std::string("/tmp\0/\0missing\0", 15))));

  // The first two bytes are the set's terrain and piece counts.
  put("sdx", "order.sdx", prefixed({3, 4}, text(kvrgame::encode_sdx({2, 1, 3}, {4, 2, 3, 1}))));

  // The first byte is the loaded set's terrain count.
  // A deck of three cards with its display order and strips, and one without a display order.
  const std::vector<std::string> cards{"Back", "Ace of Spades", "Reinforcements!"};
  put("card_deck", "three.set",
      joined(kvrgame::encode_set(card_set(cards), 1),
             {{"#SDX#", text(kvrgame::encode_sdx({}, {3, 1, 2}))},
              {"#BMP#", card_strip(3, 0, 8)},
              {"#BMP#", card_strip(3, 1, 8)},
              {"#BMP#", card_strip(3, 2, 24)}}));
  put("card_deck", "no-order.set",
      joined(kvrgame::encode_set_252(card_set({"One", "Two"}), 1),
             {{"#BMP#", card_strip(2, 0, 4)}, {"#BMP#", card_strip(2, 1, 4)}, {"#BMP#", card_strip(2, 2, 4)}}));

  // The version-1 set's three files, and its game (the first two bytes give the 6 x 5 board it names).
  const kvr_test::V1Set v1_set = kvr_test::sample_v1_set();
  put("v1_set", "sample.set",
      joined(kvr_test::v1_set_bytes(v1_set),
             {{"#TER#", kvr_test::v1_terrain_bytes(v1_set)}, {"#SYM#", kvr_test::v1_unit_bytes(v1_set)}}));
  put("v1_game", "sample.ops", prefixed({5, 4}, kvr_test::v1_game_bytes(kvr_test::sample_v1_game("OLDMAP"))));
  kvr_test::V1Game bare;
  bare.classes = {{0, "Rifles", {1, 2, 3, 4, 5, 6}, 0}};
  bare.pieces = {{1, 0, {1, 2, 3, 4, 5, 6}, 0, 0, 2, 0}};
  bare.players = {"SOLO"};
  put("v1_game", "bare.ops", prefixed({2, 2}, kvr_test::v1_game_bytes(bare)));

  put("v1_board", "sample.map", prefixed({5}, kvr_test::v1_board_bytes(kvr_test::sample_v1_board("OLDSET"))));
  // Regression cases: a line type without a pen and a sheet of style 0 before the last record of their
  // lists, which a rewrite once dropped with every record behind them.
  kvrgame::Board board;
  board.map_cols = 3;
  board.map_rows = 2;
  board.hex_count = 6;
  board.hex_array.resize(6);
  board.placename_array.resize(1);
  board.hexside_array.resize(1);
  board.hex_attribute_array.resize(1);
  board.hexline_array.resize(1);
  kvrgame::hexline_type_struct pen;
  pen.pen_style = 1;
  board.hexline_type_array = {kvrgame::hexline_type_struct{}, pen, kvrgame::hexline_type_struct{}};
  kvrgame::mapsheet_struct sheet;
  sheet.style = 0x7E;
  sheet.last_col = 2;
  board.mapsheet_array = {sheet, kvrgame::mapsheet_struct{}, sheet, kvrgame::mapsheet_struct{}};
  for (const char* target : {"board", "kvrmap_board"})
    put(target, "regress-early-end-records.map", kvrgame::encode_board(board, "SEED"));
  return 0;
}
