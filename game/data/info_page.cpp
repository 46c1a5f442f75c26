/*
 * Storage for the info-page slots, all empty as the program starts.
 */
#include "game/data/info_page.h"

namespace kvrgame {

info_page* info_page_forms[info_page_slots] = {};

}  // namespace kvrgame
