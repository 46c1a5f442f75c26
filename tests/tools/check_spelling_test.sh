#!/usr/bin/env bash
# tools/check-spelling on a small planted tree: it passes on texts spelt right (menu keys, game words and
# the names of controls and files included), and a misspelling added to a message, a caption joined from
# several literals or a help page fails it, naming the word, its file and line; so does a word written twice
# in a row, unless the game words list the pair.
#
#   tests/tools/check_spelling_test.sh [folder of check-spelling and shown-texts]
set -u

tools=${1:-"$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/tools"}
source "$(dirname "${BASH_SOURCE[0]}")/planted_tree.sh"
check=("$tree/tools/check-spelling")

mkdir -p "$tree/tools" "$tree/game/main" "$tree/assets/help"
cp "$tools/check-spelling" "$tools/shown-texts" "$tree/tools/"
printf '# game words\nhexside\n' >"$tree/tools/game-words.txt"
cat >"$tree/game/main/form.cpp" <<'EOF'
#include "game/main/form.h"
// A comment is no shown text: teh qwertz.
const Template t{"ID_main_form", "Play Game", {{101, "textb_1", edit, "E&xit"}, {102, "OKBtn", button, "OK"}}};
void f() {
  message_box("Hexside Removed",
              "The hexside was removed "
              "from the board.");
  open("KVR_DIRS.LST", "wbx");
  font("8.MS Sans Serif.Bold");
}
EOF
cat >"$tree/assets/help/KVR2.html" <<'EOF'
<html><head><title>Help Index</title></head>
<body><h1><a name="play">Playing a game</a></h1><p>Move the pieces &gt; then save.</p></body></html>
EOF
expect "texts spelt right pass" 0 "every word of"

sed -i 's/from the board\./from the bord./' "$tree/game/main/form.cpp"
expect "a misspelling in the second literal of a message fails at the message's line" 1 \
  'game/main/form.cpp:6: "bord" is in no word list'
sed -i 's/from the bord\./from the board./' "$tree/game/main/form.cpp"

sed -i 's/"Play Game"/"Play Gmae"/' "$tree/game/main/form.cpp"
expect "a misspelt caption fails" 1 '"Gmae" is in no word list'
sed -i 's/"Play Gmae"/"Play Game"/' "$tree/game/main/form.cpp"

sed -i 's/then save/then svae/' "$tree/assets/help/KVR2.html"
expect "a misspelling in a help page fails" 1 'assets/help/KVR2.html:2: "svae" is in no word list'
sed -i 's/then svae/then save/' "$tree/assets/help/KVR2.html"

printf 'void g() { message_box("Note", "Cliffs line the hexsid."); }\n' >>"$tree/game/main/form.cpp"
expect "a word only near a game word fails" 1 '"hexsid" is in no word list'
sed -i 's/the hexsid\./the hexside./' "$tree/game/main/form.cpp"

printf 'void h() { message_box("Note", "You you will need "\n  "a board."); }\n' >>"$tree/game/main/form.cpp"
expect "a word written twice fails, whatever its letter case" 1 \
  'game/main/form.cpp:12: "You you" writes a word twice'
sed -i 's/You you will/You will/' "$tree/game/main/form.cpp"
printf 'void k() { line("Dash Dot Dot"); }\n' >>"$tree/game/main/form.cpp"
expect "a line style's pair fails until the game words list it" 1 '"Dot Dot" writes a word twice'
printf 'dot dot\n' >>"$tree/tools/game-words.txt"
expect "a pair the game words list passes" 0 "every word of"

planted_tree_summary
