#include "game/players/rules/passwords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/data/model/random.h"

namespace {

using namespace kvrgame;

std::string round_trip(const char* plain, int key, std::uint32_t seed = 1) {
  char field[20] = {};
  std::memcpy(field, plain, std::min<std::size_t>(20, std::strlen(plain)));
  seed_random(seed);
  scramble_password_bytes(field, key);
  unscramble_password_bytes(field, key);
  return std::string(field, strnlen(field, 20));
}

TEST(Passwords, EveryTypeableCharacterSurvivesTheStoredForm) {
  struct Case {
    const char* plain;
    const char* back;
  };
  const Case cases[] = {
      {"", ""},
      {"A", "A"},
      {"OPEN SESAME 12345678", "OPEN SESAME 12345678"},
      {"AB3 !?_~[]{}", "AB3 !?_~[]{}"},
      {"lower", "LOWER"},  // passwords are kept in capitals
      {"\xC4\xD6\xDC", "\xC4\xD6\xDC"},
  };
  for (int key = 0; key <= 25; ++key)
    for (const Case& c : cases) EXPECT_EQ(round_trip(c.plain, key), c.back) << c.plain << " key " << key;
}

TEST(Passwords, ThePlainTextDoesNotShowInTheStoredBytes) {
  char field[20];
  std::memcpy(field, "SWORDFISHSWORDFISH12", 20);
  seed_random(5);
  scramble_password_bytes(field, 9);
  EXPECT_EQ(std::string(field, 20).find("SWORD"), std::string::npos);
}

TEST(Passwords, FillersDifferFromSaveToSaveButReadBackAsTheEnd) {
  char a[20] = "ABC";
  char b[20] = "ABC";
  seed_random(1);
  scramble_password_bytes(a, 4);
  seed_random(2);
  scramble_password_bytes(b, 4);
  EXPECT_EQ(std::memcmp(a, b, 3), 0);
  EXPECT_NE(std::memcmp(a, b, 20), 0);
  unscramble_password_bytes(a, 4);
  unscramble_password_bytes(b, 4);
  EXPECT_EQ(std::memcmp(a, b, 20), 0);
  EXPECT_STREQ(a, "ABC");
}

TEST(Passwords, WhatAnOlderPasswordLeftBehindItsEndIsNotStored) {
  char field[20];
  std::memcpy(field, "AB\0CRETSECRETSECRET", 20);
  seed_random(3);
  scramble_password_bytes(field, 2);
  unscramble_password_bytes(field, 2);
  EXPECT_EQ(std::string(field, 20), std::string("AB") + std::string(18, '\0'));
}

TEST(Passwords, NamesWhoseLengthsDifferByThreeUseTheSameTable) {
  char a[20] = "SAME";
  char b[20] = "SAME";
  seed_random(9);
  scramble_password_bytes(a, 4);
  seed_random(9);
  scramble_password_bytes(b, 7);
  EXPECT_EQ(std::memcmp(a, b, 20), 0);
  seed_random(9);
  char c[20] = "SAME";
  scramble_password_bytes(c, 5);
  EXPECT_NE(std::memcmp(a, c, 20), 0);
}

}  // namespace
