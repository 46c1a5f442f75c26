/*
 * Tests the files kvrbase hands to other programs and how it starts the strip builder.
 * encode_temp_sim is checked byte by byte. It writes the board's columns and rows as two-byte
 * big-endian values, a 254 marker, the set path ended by zero and another 254. When sheets are
 * given it adds a count, one entry per sheet and a closing entry of zeros ended by 254.
 * encode_symvals writes the set path, a zero, the three hex sizes as single bytes, a flag and the
 * grid type. The fixture tests write both files to the program folder from the globals map_cols,
 * map_rows and hex_sizes, and check how a failed write and a missing or failing "kvrstrip" are
 * reported.
 */
#include "basemaps/hand_over.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "basemaps/base_state.h"
#include "basemaps/default_dirs.h"
#include "platform/base/file_stream.h"
#include "platform/shell/program_folder.h"
#include "platform/testing/script.h"
#include "platform/testing/start_recorder.h"

namespace kvrbase {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes_of(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The zoom 3 position comes first in the arguments; the zoom 1 and zoom 2 positions default to 0.
bmp_mapsheet_struct sheet(const std::string& name, float x3, float y3, float x1 = 0, float y1 = 0,
                          float x2 = 0, float y2 = 0) {
  bmp_mapsheet_struct s;
  s.name = name;
  s.x[0] = x1;
  s.y[0] = y1;
  s.x[1] = x2;
  s.y[1] = y2;
  s.x[2] = x3;
  s.y[2] = y3;
  return s;
}

Bytes read_all(const std::string& path) {
  wfc::ByteReader in;
  EXPECT_TRUE(in.open(path)) << path;
  return in.bytes();
}

const std::string set_path = "/games/maps/NEWSET.SET";

TEST(TempSimFile, SingleBitmapRunIsSizesSetPathAndTwoMarkers) {
  const Bytes b = encode_temp_sim(72, 45, set_path);
  EXPECT_EQ(b, join({{0, 72, 0, 45, 254}, bytes_of(set_path), {0, 254}}));
  // Seven bytes besides the path: four for the sizes, two 254 markers and the path's ending zero.
  EXPECT_EQ(b.size(), 7 + set_path.size());
  // A list that never held a sheet, or whose sheets were all deleted, hands over none.
  const std::vector<bmp_mapsheet_struct> none;
  // An empty list encodes exactly as no list at all: no count byte and no closing entry.
  EXPECT_EQ(encode_temp_sim(72, 45, set_path, &none), b);
}

TEST(TempSimFile, BoardWidthsAreBigEndianPairs) {
  const Bytes b = encode_temp_sim(300, 1000, set_path);
  // 300 = 1 * 256 + 44 and 1000 = 3 * 256 + 232, high byte first.
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 44);
  EXPECT_EQ(b[2], 3);
  EXPECT_EQ(b[3], 232);
}

TEST(TempSimFile, OneSheetAtTheOriginThenTheClosingEntry) {
  std::vector<bmp_mapsheet_struct> sheets;
  sheets.push_back(sheet("/scans/north.bmp", 0, 0));
  const Bytes b = encode_temp_sim(10, 20, set_path, &sheets);
  const Bytes zeros18(18, 0);
  // A sheet at the origin has 18 zero position bytes, six positions of three bytes each; the
  // closing entry has an empty name (one zero) and 18 zeros.
  EXPECT_EQ(b, join({{0, 10, 0, 20, 254},
                     bytes_of(set_path),
                     {0, 254},
                     {1},  // one sheet
                     bytes_of("/scans/north.bmp"),
                     {0},
                     zeros18,
                     {0},
                     zeros18,  // the closing entry
                     {254}}));
}

TEST(TempSimFile, CountTwoHoldsThreeEntriesWithPositionsAsTriples) {
  std::vector<bmp_mapsheet_struct> sheets;
  sheets.push_back(sheet("A.bmp", 1000, 0, 142, 0, 428, 0));
  sheets.push_back(sheet("B.bmp", 40403, 250, 199, 40000, 0, 0));
  const Bytes b = encode_temp_sim(1, 1, "S.SET", &sheets);
  // Each entry is the name, a zero, then x and y for zooms 1, 2 and 3 as base-200 triples: 428 = 2
  // * 200 + 28 gives 0, 2, 28, and 40403 = 1 * 40000 + 2 * 200 + 3 gives 1, 2, 3.
  EXPECT_EQ(b, join({{0, 1, 0, 1, 254},
                     bytes_of("S.SET"),
                     {0, 254, 2},
                     bytes_of("A.bmp"),
                     {0, 0, 0, 142, 0, 0, 0, 0, 2, 28, 0, 0, 0, 0, 5, 0, 0, 0, 0},
                     bytes_of("B.bmp"),
                     {0, 0, 0, 199, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 1, 50},
                     {0},
                     Bytes(18, 0),
                     {254}}));
}

TEST(SymvalsFile, SetPathThenSizesFlagAndGridType) {
  const int sizes[3] = {5, 15, 35};
  // The set path ends with a zero, and each size, the flag and the grid type take one byte.
  EXPECT_EQ(encode_symvals(set_path, sizes, 1, 2), join({bytes_of(set_path), {0, 5, 15, 35, 1, 2}}));
  const int big[3] = {120, 60, 5};
  EXPECT_EQ(encode_symvals("X", big, 0, 3), (Bytes{'X', 0, 120, 60, 5, 0, 3}));
}

class HandOverFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The writers read these globals, so each test starts from known folders, a 72 x 45 board and
    // sizes 5, 15, 35.
    read_default_dirs();
    map_cols = 72;
    map_rows = 45;
    hex_sizes[0] = 5;
    hex_sizes[1] = 15;
    hex_sizes[2] = 35;
  }
  std::string folder() const { return wfc::program_folder(); }
};

TEST_F(HandOverFiles, BothFilesGoToTheProgramFolder) {
  EXPECT_EQ(temp_sim_path(), folder() + "temp_sim.fil");
  EXPECT_EQ(symvals_path(), folder() + "symvals.lst");
  EXPECT_TRUE(write_temp_sim_file(set_path, false));
  // The file on disk matches encode_temp_sim of the globals with no sheets.
  EXPECT_EQ(read_all(temp_sim_path()), encode_temp_sim(72, 45, set_path));
  delete_temp_sim_file();
  EXPECT_FALSE(std::filesystem::exists(temp_sim_path()));
}

TEST_F(HandOverFiles, TempSimThatCannotBeWrittenSaysSo) {
  // A folder where the file should go: the rename over it fails.
  std::filesystem::create_directory(temp_sim_path());
  wfc::testing::Script script;
  script.answer_box(
      wfc::id_ok, "File Error",
      "Could not create file: TEMP_SIM.FIL!  \n\rOperation aborted.\n\rA folder has that name.");
  EXPECT_FALSE(write_temp_sim_file(set_path, false));
  EXPECT_TRUE(script.all_answers_used());
  // The box gives the reason, and the folder that is in the way is left standing.
  EXPECT_TRUE(std::filesystem::is_directory(temp_sim_path()));
}

TEST_F(HandOverFiles, StripBuilderIsStartedBesideTheProgramAndWaitedFor) {
  shell::testing::StartRecorder starts;
  // The recorder answers the start as started with exit code 0 and keeps each start it sees.
  starts.answer({true, 0});
  EXPECT_TRUE(write_symvals_and_run_strip(set_path, 1, 2));
  ASSERT_EQ(starts.starts().size(), 1u);
  EXPECT_EQ(starts.starts()[0].program, "kvrstrip");
  EXPECT_TRUE(starts.starts()[0].arguments.empty());
  EXPECT_EQ(starts.starts()[0].working_folder, folder());
  EXPECT_TRUE(starts.starts()[0].wait);
  const int sizes[3] = {5, 15, 35};
  EXPECT_EQ(read_all(symvals_path()), encode_symvals(set_path, sizes, 1, 2));
}

TEST_F(HandOverFiles, MissingOrFailingStripBuilderIsReported) {
  struct Case {
    shell::StartResult result;
    std::string text_part;
  } cases[] = {{{false, -1}, "could not be started"},
               {{true, 3}, "failed (exit code 3)"},
               {{true, -1}, "failed (exit code -1)"}};
  for (const Case& c : cases) {
    shell::testing::StartRecorder starts;
    starts.answer(c.result);
    wfc::testing::Script script;
    script.answer_box(wfc::id_ok, "Program Error");
    EXPECT_FALSE(write_symvals_and_run_strip(set_path, 0, 3));
    ASSERT_EQ(script.boxes().size(), 1u);
    EXPECT_NE(script.boxes()[0].text.find(c.text_part), std::string::npos) << script.boxes()[0].text;
    EXPECT_NE(script.boxes()[0].text.find("kvrstrip"), std::string::npos);
  }
}

TEST_F(HandOverFiles, SymvalsThatCannotBeWrittenStartsNothing) {
  // A folder at the symvals path makes its write fail, so the strip builder is never started.
  std::filesystem::create_directory(symvals_path());
  shell::testing::StartRecorder starts;
  starts.answer({true, 0});
  wfc::testing::Script script;
  script.answer_box(wfc::id_ok, "Fatal File Error",
                    "Can not create file: SYMVALS.LST.  Symbol set BMP files can not be created.\n\rA folder "
                    "has that name.");
  EXPECT_FALSE(write_symvals_and_run_strip(set_path, 0, 3));
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_TRUE(starts.starts().empty());
}

}  // namespace
}  // namespace kvrbase
