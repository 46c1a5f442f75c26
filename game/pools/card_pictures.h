#pragma once
// The pictures the card dialogs show beside their lists: a fanned deck of card backs and a hand holding
// cards. Each is a bitmap resource; a picture registered under its number before (a program's own file) is
// shown as it is, else the built-in one is drawn and registered the first time it is asked for.

namespace kvrgame {

constexpr int deck_picture_resource = 143;
constexpr int hand_picture_resource = 144;

// The resource numbers, the pictures registered.
int deck_picture();
int hand_picture();

}  // namespace kvrgame
