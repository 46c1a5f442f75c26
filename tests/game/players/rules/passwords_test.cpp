/*
 * Tests for the 20-byte password field, which is scrambled on save and unscrambled on load. The
 * key is the length of the player's name. Bytes past the password's end are filled from the
 * program's seeded generator. The tests check several things: every character round-trips, with
 * lower case returning as capitals; known inputs give fixed stored bytes; fillers vary from seed
 * to seed but read back as zeros; stale bytes after the terminator are dropped; and keys 4 and 7
 * produce the same output.
 */
#include "game/players/rules/passwords.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/data/model/random.h"

namespace {

using namespace kvrgame;

// At most 20 bytes are copied into a zeroed field, so a 20-character password has no terminator.
// Seeding first makes the fillers repeatable, and strnlen cuts the result at the first zero or at
// 20 bytes.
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
  // Each case is run for every key from 0 to 25.
  for (int key = 0; key <= 25; ++key)
    for (const Case& c : cases) EXPECT_EQ(round_trip(c.plain, key), c.back) << c.plain << " key " << key;
}

// Games already saved hold their passwords in these bytes: the scramble tables and the filler range must
// never change. Each row: the password typed, what reads back (in capitals), the length of the player's
// name (which picks the table), the seed of the program's generator before the save (the fillers after
// the password's end come from it) and the 20 bytes stored.
TEST(Passwords, KnownPasswordsAreStoredAsTheseBytesAndReadBack) {
  struct Case {
    const char* plain;
    const char* back;
    int key;
    std::uint32_t seed;
    std::uint8_t stored[20];
  };
  // clang-format off
  const Case cases[] = {
      {"OPEN SESAME 12345678", "OPEN SESAME 12345678", 0, 1,
       {0x74, 0xC1, 0x8C, 0x49, 0x3D, 0xB1, 0xBD, 0x11, 0x4E, 0xA5,
        0xE0, 0xF6, 0x6C, 0x39, 0xA7, 0x87, 0x4D, 0xF3, 0x06, 0xD2}},
      {"OPEN SESAME 12345678", "OPEN SESAME 12345678", 1, 1,
       {0xF4, 0x3E, 0x84, 0xCA, 0xD3, 0x5C, 0x1F, 0xC2, 0x75, 0x3E,
        0x9B, 0x66, 0x50, 0xB5, 0xFB, 0x30, 0x98, 0x51, 0x65, 0xA4}},
      {"OPEN SESAME 12345678", "OPEN SESAME 12345678", 2, 1,
       {0x93, 0x53, 0xE4, 0x2B, 0xA9, 0x16, 0x5B, 0xA3, 0xCB, 0x86,
        0x50, 0x4C, 0x8E, 0x88, 0x4F, 0xC9, 0x29, 0xEC, 0x02, 0x11}},
      {"ZZ9 PLURAL Z ALPHA", "ZZ9 PLURAL Z ALPHA", 7, 1,
       {0xB5, 0x48, 0x78, 0x9C, 0x03, 0x43, 0x2F, 0xE3, 0x75, 0x5B,
        0xCA, 0xA0, 0x01, 0xBE, 0x84, 0x4C, 0xE5, 0x26, 0x37, 0xB1}},
      {"A", "A", 25, 7,
       {0xE6, 0x17, 0x5A, 0x8D, 0x66, 0x03, 0x2C, 0x88, 0x49, 0x15,
        0xC2, 0x5E, 0xEF, 0x92, 0xD7, 0x1A, 0x7A, 0x35, 0x3D, 0x9F}},
      {"0123456789", "0123456789", 4, 3,
       {0x8B, 0x43, 0xF3, 0xB7, 0xE7, 0x3E, 0x5C, 0xA6, 0x04, 0x2A,
        0xBC, 0x62, 0xF1, 0x80, 0xD5, 0x15, 0xA1, 0x1F, 0x31, 0x74}},
      {"", "", 3, 11,
       {0xF1, 0xA8, 0xBB, 0x0E, 0xE6, 0x61, 0x90, 0xBF, 0x03, 0x69,
        0x7D, 0xD8, 0x3C, 0x0D, 0xA4, 0x61, 0x2B, 0x4A, 0x3D, 0xA6}},
      {"swordfish", "SWORDFISH", 5, 2,
       {0x97, 0x54, 0xEE, 0x2F, 0xCD, 0x83, 0x5F, 0xA3, 0xBE, 0x42,
        0x07, 0x36, 0x6C, 0x5E, 0xEA, 0x72, 0x26, 0x61, 0x41, 0xF3}},
      {"!\"#$%&'()*+,-./:;<=>", "!\"#$%&'()*+,-./:;<=>", 9, 5,
       {0x46, 0x93, 0x6A, 0x1F, 0x08, 0xC8, 0x9F, 0x6A, 0x36, 0xD2,
        0xC6, 0x02, 0x68, 0x35, 0xA3, 0x8D, 0x53, 0xF9, 0x0C, 0xD8}},
      {"   ", "   ", 6, 4,
       {0xFB, 0x91, 0xD9, 0x0D, 0xF4, 0xB8, 0x9E, 0x54, 0x28, 0x61,
        0x71, 0x37, 0xC9, 0x1D, 0x98, 0x5B, 0xF0, 0xCB, 0x4D, 0xA8}},
  };
  // clang-format on
  for (const Case& c : cases) {
    // The field is zeroed before the copy, so a shorter password is followed by zeros, and only
    // the seed decides the filler bytes that are compared.
    char field[20] = {};
    std::memcpy(field, c.plain, std::strlen(c.plain));
    seed_random(c.seed);
    scramble_password_bytes(field, c.key);
    EXPECT_EQ(std::vector<std::uint8_t>(field, field + 20),
              std::vector<std::uint8_t>(c.stored, c.stored + 20))
        << '"' << c.plain << "\" with name length " << c.key;

    // Here the stored bytes are unscrambled on their own, not the bytes just scrambled, so the
    // check holds even if the scramble half fails above.
    std::memcpy(field, c.stored, 20);
    unscramble_password_bytes(field, c.key);
    // The read-back is padded with zeros to 20 bytes; for "A" that is "A" followed by 19 zeros.
    // Fillers therefore must unscramble to zero.
    EXPECT_EQ(std::string(field, 20), c.back + std::string(20 - std::strlen(c.back), '\0'))
        << '"' << c.plain << "\" with name length " << c.key;
  }
}

TEST(Passwords, ThePlainTextDoesNotShowInTheStoredBytes) {
  char field[20];
  // The field is 20 letters and digits with no terminator, so every byte is password and no filler
  // covers the plain text.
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
  // Seeds 1 and 2 give the same first three bytes, so the password bytes do not depend on the
  // generator, while the rest of the field differs.
  EXPECT_EQ(std::memcmp(a, b, 3), 0);
  EXPECT_NE(std::memcmp(a, b, 20), 0);
  unscramble_password_bytes(a, 4);
  unscramble_password_bytes(b, 4);
  EXPECT_EQ(std::memcmp(a, b, 20), 0);
  EXPECT_STREQ(a, "ABC");
}

TEST(Passwords, WhatAnOlderPasswordLeftBehindItsEndIsNotStored) {
  char field[20];
  // The field holds "AB", a zero, then leftover bytes. After a round trip only "AB" and 18 zeros
  // remain, so nothing after the first zero survives.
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
  // With the seed held at 9, keys 4 and 7 must give identical bytes.
  scramble_password_bytes(b, 7);
  EXPECT_EQ(std::memcmp(a, b, 20), 0);
  // The reseed keeps the fillers the same as in a and b, so the inequality can come only from key
  // 5 using another table.
  seed_random(9);
  char c[20] = "SAME";
  scramble_password_bytes(c, 5);
  EXPECT_NE(std::memcmp(a, c, 20), 0);
}

}  // namespace
