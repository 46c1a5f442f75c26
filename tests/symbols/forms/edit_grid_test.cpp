// The symbol editor's editing grid driven by mouse events on its cells, its buttons and its menu items.
#include <gtest/gtest.h>

#include "tests/symbols/forms/editor_fixture.h"

namespace {

using kvrsym_test::EditorWindow;
using wfc::testing::Script;
using wfc::testing::VclForm;

TEST_F(EditorWindow, OpensAPieceOfTheDemoSetAndATerrainSymbolOfTheFixtureSet) {
  Script s;
  run(s, [&](VclForm& f) {
    open_set(s, f, demo_, 2, 0);
    EXPECT_EQ(kvrsym::Form1->State(), 2);
    EXPECT_EQ(kvrsym::SymKind, 2);
    open_set(s, f, fixture_, 1, 1);
    EXPECT_EQ(kvrsym::Form1->State(), 2);
    EXPECT_EQ(kvrsym::SymKind, 1);
  });
  EXPECT_TRUE(s.all_answers_used());
}

}  // namespace
