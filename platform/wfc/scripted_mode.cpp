/*
 * Keeps the installed ScriptedMode in one file-scope pointer, and passes message delivery and
 * state reset on to the layer's detail functions.
 */
#include "platform/wfc/scripted_mode.h"

#include "platform/wfc/internal/qt_form.h"

namespace wfc {
namespace {

ScriptedMode* installed = nullptr;

}  // namespace

void set_scripted_mode(ScriptedMode* mode) { installed = mode; }
ScriptedMode* scripted_mode() { return installed; }

void deliver_posted_messages() { detail::deliver_posted(); }

void reset_state() {
  detail::drop_posted();
  detail::reset_virtual_clock();
  detail::reset_wait_cursor();
}

}  // namespace wfc
