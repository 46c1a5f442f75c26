// Adding comments of every kind and viewing them: the files are written by the test, the sounds and clips
// go through the media layer's scripted mode, and the waits run on the virtual clock.
#include "game/replay/add_comment_form.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/data/model/hand_over.h"
#include "game/data/model/preferences.h"
#include "game/data/model/sounds.h"
#include "game/replay/comment_media_forms.h"
#include "game/replay/comments.h"
#include "game/replay/playback_notices.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/bmp_file.h"
#include "platform/media/media_files.h"
#include "platform/testing/media_recorder.h"
#include "tests/game/replay/replay_forms_fixture.h"

namespace kvrgame::test {
namespace {

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void le32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void le16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void tag(std::vector<std::uint8_t>& b, const char* t) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// A mono 8-bit PCM WAV of `ms` milliseconds at 8000 samples a second.
std::vector<std::uint8_t> wav_bytes(int ms) {
  const std::uint32_t samples = static_cast<std::uint32_t>(8 * ms);
  std::vector<std::uint8_t> b;
  tag(b, "RIFF");
  le32(b, 36 + samples);
  tag(b, "WAVE");
  tag(b, "fmt ");
  le32(b, 16);
  le16(b, 1);
  le16(b, 1);
  le32(b, 8000);
  le32(b, 8000);
  le16(b, 1);
  le16(b, 8);
  tag(b, "data");
  le32(b, samples);
  for (std::uint32_t i = 0; i < samples; ++i) b.push_back(static_cast<std::uint8_t>(128 + ((i / 8) % 2 ? 40 : -40)));
  return b;
}

// An uncompressed AVI of two 4 x 4 frames.
std::vector<std::uint8_t> avi_bytes() {
  const std::uint32_t frame = 4 * 4 * 3;
  std::vector<std::uint8_t> strl;
  tag(strl, "strl");
  tag(strl, "strh");
  le32(strl, 56);
  tag(strl, "vids");
  tag(strl, "DIB ");
  for (std::uint32_t v : {0u, 0u, 0u, 1u, 5u, 0u, 2u, frame, 0xFFFFFFFFu, 0u}) le32(strl, v);
  le16(strl, 0);
  le16(strl, 0);
  le16(strl, 4);
  le16(strl, 4);
  tag(strl, "strf");
  le32(strl, 40);
  for (std::uint32_t v : {40u, 4u, 4u}) le32(strl, v);
  le16(strl, 1);
  le16(strl, 24);
  for (std::uint32_t v : {0u, frame, 0u, 0u, 0u, 0u}) le32(strl, v);
  std::vector<std::uint8_t> hdrl;
  tag(hdrl, "hdrl");
  tag(hdrl, "avih");
  le32(hdrl, 56);
  for (std::uint32_t v : {200000u, frame * 5, 0u, 0x10u, 2u, 0u, 1u, frame, 4u, 4u, 0u, 0u, 0u, 0u}) le32(hdrl, v);
  tag(hdrl, "LIST");
  le32(hdrl, static_cast<std::uint32_t>(strl.size()));
  hdrl.insert(hdrl.end(), strl.begin(), strl.end());
  std::vector<std::uint8_t> movi;
  tag(movi, "movi");
  for (int f = 0; f < 2; ++f) {
    tag(movi, "00db");
    le32(movi, frame);
    for (std::uint32_t i = 0; i < frame; ++i) movi.push_back(static_cast<std::uint8_t>(f ? 200 : 40));
  }
  std::vector<std::uint8_t> b;
  tag(b, "RIFF");
  le32(b, static_cast<std::uint32_t>(4 + 8 + hdrl.size() + 8 + movi.size()));
  tag(b, "AVI ");
  tag(b, "LIST");
  le32(b, static_cast<std::uint32_t>(hdrl.size()));
  b.insert(b.end(), hdrl.begin(), hdrl.end());
  tag(b, "LIST");
  le32(b, static_cast<std::uint32_t>(movi.size()));
  b.insert(b.end(), movi.begin(), movi.end());
  return b;
}

void write_bmp(const std::string& path, int width, int height) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  gdi::Bitmap bmp;
  ASSERT_TRUE(bmp.create(width, height, 24));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bmp.set_pixel(x, y, gdi::rgb(static_cast<std::uint8_t>(x), 90, static_cast<std::uint8_t>(y)));
  ASSERT_TRUE(gdi::write_bmp_file(path, bmp));
}

std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

class CommentForms : public ReplayForms {
 protected:
  // Runs "Add a Comment to Replay", pressing `button` and then Done.
  void add_with(const char* button) {
    script.on_open("ID_add_comment_form", [button](wfc::testing::Form& f) { f.click(button).click("done_button"); });
    add_comment_form form;
    form.create(nullptr);
  }
  // The text of the last comment, which must be of `sub_kind`.
  static std::string last_comment(int sub_kind) {
    const int k = replay_last_action() + 1;
    EXPECT_EQ(replay_array[static_cast<std::size_t>(k)], replay_kind_comment);
    EXPECT_EQ(replay_array[static_cast<std::size_t>(k) + 2], sub_kind);
    const int length = replay_pair_at(k + 3);
    return std::string(reinterpret_cast<const char*>(replay_array.get() + k + 5), static_cast<std::size_t>(length));
  }
  media::testing::MediaRecorder media;
};

TEST(CommentPictureSize, PicturesFitTheBoxByTheSmallerRatio) {
  struct row {
    int w, h, box_w, box_h, out_w, out_h;
  };
  const row rows[] = {{400, 100, 200, 200, 200, 50}, {100, 400, 200, 200, 50, 200}, {500, 300, 200, 100, 166, 100},
                      {50, 20, 200, 200, 200, 80}};
  for (const row& r : rows) {
    const picture_size s = comment_picture_size(r.w, r.h, r.box_w, r.box_h);
    EXPECT_EQ(s.width, r.out_w) << r.w << "x" << r.h;
    EXPECT_EQ(s.height, r.out_h) << r.w << "x" << r.h;
  }
}

// A text comment: OK records it, an empty one too; with the text preference the entry opens at once and
// no "Add a Comment to Replay" stays behind.
TEST_F(CommentForms, TextCommentsAreRecorded) {
  script.on_open("ID_add_comment_form", [](wfc::testing::Form& f) {
    f.screenshot(shot("add_comment_form"));
    f.click("add_text_button").click("pictbttn_1").click("done_button");
  });
  script.on_open("ID_comment_text_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("label"), "Enter Text and Hit Enter/Click OK:");
    EXPECT_TRUE(f.visible("pictb_1"));  // the writer's own picture
    f.type("rtb_1", "Blue holds the ridge.");
    f.screenshot(shot("comment_text_form"));
    f.click("cb_1");
  });
  script.on_open("ID_comment_text_form", [](wfc::testing::Form& f) { f.click("cb_1"); });
  {
    add_comment_form form;
    form.create(nullptr);
  }
  ASSERT_EQ(kinds().size(), 2u);
  EXPECT_EQ(last_comment(comment_text_kind), "");

  default_comment_text = 1;
  script.on_open("ID_comment_text_form", [](wfc::testing::Form& f) { f.click("cb_2"); });
  {
    add_comment_form form;
    form.create(nullptr);
  }
  EXPECT_EQ(script.opened_forms().back(), "ID_comment_text_form");
  EXPECT_EQ(kinds().size(), 2u);
  EXPECT_TRUE(script.all_answers_used());
}

// A comment longer than its two-byte length can say keeps what fits.
TEST_F(CommentForms, ALongTextIsCutToWhatItsLengthHolds) {
  replay_record_comment(comment_text_kind, std::string(70000, 'a'));
  EXPECT_EQ(last_comment(comment_text_kind).size(), static_cast<std::size_t>(max_comment_length));
}

// A sound comment: the WAV plays to its end through the media layer before the question; No picks again;
// the name is recorded without its folder and an empty sounds folder takes the file's folder.
TEST_F(CommentForms, ASoundPlaysToItsEndBeforeItIsConfirmed) {
  const std::string wav = dir.file("Media/boom.wav");
  write_bytes(wav, wav_bytes(1500));
  default_path_names.sounds_dir = wfc::WFilePath();
  script.answer_file(wav).answer_box(wfc::id_no, "Confirm Sound", "Is this sound OK? (select NO to pick again)");
  script.answer_file(wav).answer_box(wfc::id_yes, "Confirm Sound");
  add_with("sound_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(media.sounds().size(), 2u);
  EXPECT_GE(script.paused_ms(), 3000);
  EXPECT_EQ(last_comment(comment_sound_kind), "boom.wav");
  EXPECT_EQ(default_path_names.sounds_dir.path(), dir.file("Media/"));
  ASSERT_FALSE(script.file_dialogs().empty());
  EXPECT_EQ(script.file_dialogs()[0].title, "Select Sound File (.WAV) for Comment");
  EXPECT_EQ(script.file_dialogs()[0].ok_text, "Select");

  // Played back with the sound on, from the sounds folder.
  sound_on = 1;
  media.clear();
  replay_player w;
  play_comment(w, replay_last_action() + 1);
  EXPECT_EQ(media.sounds().size(), 1u);
}

// A picture: Pick Again reopens the file dialog, OK records it; the picture fits its box.
TEST_F(CommentForms, APictureIsPickedAgainThenConfirmed) {
  const std::string first = dir.file("Pics/first.bmp"), map = dir.file("Pics/map.bmp");
  write_bmp(first, 40, 40);
  write_bmp(map, 500, 300);
  script.answer_file(first).answer_file(map);
  script.on_open("ID_comment_pic_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "Blue Player Picture Comment");
    f.click("pick_again");
  });
  wfc::Size shown{}, box{};
  script.on_open("ID_comment_pic_form", [&](wfc::testing::Form& f) {
    auto* p = static_cast<wfc::PictureBox*>(f.control("pictb_1"));
    shown = p->picture_size();
    box = {p->rect().width, p->rect().height};
    f.screenshot(shot("comment_pic_form"));
    f.click("ok_button");
  });
  add_with("picture_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_EQ(kinds().size(), 1u);
  EXPECT_EQ(last_comment(comment_picture_kind), "map.bmp");
  EXPECT_EQ(default_path_names.pictures_dir.path(), dir.file("Pics/"));
  EXPECT_LE(shown.width, box.width);
  EXPECT_LE(shown.height, box.height);
  EXPECT_TRUE(shown.width == box.width || shown.height == box.height)
      << shown.width << "x" << shown.height << " in " << box.width << "x" << box.height;

  // In the replay the viewer finds it in the pictures folder by its recorded name, and shows only OK.
  script.on_open("ID_comment_pic_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "Blue Player Picture Comment");
    EXPECT_FALSE(f.visible("pick_again"));
    f.click("ok_button");
  });
  replay_player w;
  play_comment(w, replay_last_action() + 1);
  EXPECT_TRUE(script.file_dialogs().size() == 2u);
}

// A real clip loops on the virtual clock until Stop; recorded by its name alone.
TEST_F(CommentForms, AClipLoopsUntilStopped) {
  const std::string clip = dir.file("Clips/charge.avi");
  write_bytes(clip, avi_bytes());
  ASSERT_TRUE(media::avi_clip_readable(clip));
  script.answer_file(clip);
  script.on_open("ID_comment_video_form", [](wfc::testing::Form& f) {
    EXPECT_EQ(f.caption(), "Blue Player Comment - Video Clip");
    f.screenshot(shot("comment_video_form"));
    f.click("ok_button");
  });
  add_with("video_button");
  EXPECT_EQ(last_comment(comment_video_kind), "charge.avi");
  EXPECT_EQ(default_path_names.video_dir.path(), dir.file("Clips/"));

  media.clear();
  int runs = 0;
  script.on_open("ID_comment_video_form", [&](wfc::testing::Form& f) {
    EXPECT_EQ(f.text("ok_button"), "Stop");
    script.advance(2000);
    runs = static_cast<comment_video_form&>(f.form()).runs();
    f.click("ok_button");
  });
  replay_player w;
  play_comment(w, replay_last_action() + 1);
  EXPECT_GE(runs, 3);
  EXPECT_EQ(static_cast<int>(media.clips().size()), runs);
  const long long after = script.now();
  script.advance(3000);  // stopped: nothing plays on
  EXPECT_EQ(static_cast<int>(media.clips().size()), runs);
  EXPECT_GT(script.now(), after);
}

// Files that are no clip, no bitmap or no sound, or are cut short or have their bytes flipped, give their
// messages and record nothing.
TEST_F(CommentForms, DamagedMediaGiveTheirMessagesAndRecordNothing) {
  const std::string not_clip = dir.file("fake.AVI"), cut_clip = dir.file("cut.avi"), cut_bmp = dir.file("cut.bmp"),
                    flipped_bmp = dir.file("flip.bmp"), cut_wav = dir.file("cut.wav"), flipped_wav = dir.file("flip.wav");
  write_bytes(not_clip, {'n', 'o', 't', ' ', 'a', ' ', 'c', 'l', 'i', 'p'});
  std::vector<std::uint8_t> avi = avi_bytes();
  avi.resize(avi.size() / 2);
  write_bytes(cut_clip, avi);
  write_bmp(cut_bmp, 30, 30);
  std::vector<std::uint8_t> bmp = read_bytes(cut_bmp);
  std::vector<std::uint8_t> flipped = bmp;
  for (std::size_t i = 2; i < 54 && i < flipped.size(); ++i) flipped[i] = static_cast<std::uint8_t>(~flipped[i]);
  write_bytes(flipped_bmp, flipped);
  bmp.resize(bmp.size() / 3);
  write_bytes(cut_bmp, bmp);
  std::vector<std::uint8_t> wav = wav_bytes(500);
  std::vector<std::uint8_t> wav_flipped = wav;
  for (std::size_t i = 4; i < 44; ++i) wav_flipped[i] = static_cast<std::uint8_t>(~wav_flipped[i]);
  write_bytes(flipped_wav, wav_flipped);
  wav.resize(30);
  write_bytes(cut_wav, wav);

  for (const std::string& f : {not_clip, cut_clip}) script.answer_file(f).answer_box(wfc::id_ok, "File Error!  Aborting Operation.");
  script.cancel_file();
  add_with("video_button");
  for (const std::string& f : {cut_bmp, flipped_bmp}) script.answer_file(f).answer_box(wfc::id_ok, "File Error!  Aborting Operation.");
  script.cancel_file();
  add_with("picture_button");
  for (const std::string& f : {cut_wav, flipped_wav}) script.answer_file(f).answer_box(wfc::id_ok, "Sound Error!");
  script.cancel_file();
  add_with("sound_button");
  EXPECT_TRUE(script.all_answers_used());
  EXPECT_TRUE(kinds().empty());
  EXPECT_TRUE(media.sounds().empty());

  // The video viewer alone gives 0 for a file that is no clip.
  dialog_param = 1;
  dialog_param2 = blue;
  entered_text = wfc::WString(not_clip);
  script.answer_box(wfc::id_ok, "File Error!  Aborting Operation.",
                    "Could not open the specified file.  The file may be not an .AVI,\n\rthe wrong format, or damaged.");
  {
    comment_video_form form;
    form.create(nullptr);
  }
  EXPECT_EQ(dialog_param2, 0);
}

}  // namespace
}  // namespace kvrgame::test
