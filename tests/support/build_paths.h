#pragma once
// Folders and programs of the build that tests read or start. Their places are compiled into one small file
// of the test support library (tests/CMakeLists.txt), not into every test's compile: a test compiled in
// another clone of the repository then hits the compiler cache the first clone filled.
#include <string>

namespace kvr_test::built {
extern const char* const test_output_dir;  // <build>/test-output
extern const char* const demo_game_dir;    // <build>/demo-game/
extern const char* const program_dir;      // <build>/programs/
extern const char* const game_sounds_dir;  // the program folder's game-sounds/
extern const char* const kvrfile_path;
extern const char* const kvrstrip_path;
extern const char* const source_dir;        // the repository
extern const char* const golden_dir;        // tests/game/data/files/golden/
extern const char* const help_dir;          // assets/help
extern const char* const first_time_help;   // assets/help/first time help.rtf
}  // namespace kvr_test::built

#define KVR_TEST_OUTPUT_DIR (std::string(kvr_test::built::test_output_dir))
#define DEMO_GAME_DIR (std::string(kvr_test::built::demo_game_dir))
#define KVR_PROGRAM_DIR (std::string(kvr_test::built::program_dir))
#define KVR_GAME_SOUNDS_DIR (std::string(kvr_test::built::game_sounds_dir))
#define KVRFILE_PATH (std::string(kvr_test::built::kvrfile_path))
#define KVRSTRIP_PATH (std::string(kvr_test::built::kvrstrip_path))
#define KVR_SOURCE_DIR (std::string(kvr_test::built::source_dir))
#define KVR_GOLDEN_DIR (std::string(kvr_test::built::golden_dir))
#define KVR_HELP_DIR (std::string(kvr_test::built::help_dir))
#define KVR_FIRST_TIME_HELP (std::string(kvr_test::built::first_time_help))
