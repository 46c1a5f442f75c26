/*
 * Wraps gdi's BMP reader and writer so that a failure becomes a message box naming the file and
 * giving the reason gdi reported, and passes clipboard pictures through from wfc.
 */
#include "platform/vcl/graphics.h"

#include "platform/base/system_path.h"
#include "platform/wfc/clipboard.h"
#include "platform/wfc/message_box.h"

namespace vcl {

bool LoadPicture(const std::string& path, TBitmap& out, const std::string& caption) {
  std::string why;
  if (gdi::read_bmp_file(path, out, &why)) return true;
  // The reason from gdi follows the shown path on its own line; a failed read uses the exclamation
  // icon, a failed write the error icon.
  wfc::message_box(caption, "The picture \"" + wfc::shown_path(path) + "\" cannot be read:\n\r" + why,
                   wfc::Icon::exclamation);
  return false;
}

bool SavePicture(const std::string& path, const TBitmap& bitmap, const std::string& caption) {
  std::string why;
  if (gdi::write_bmp_file(path, bitmap, &why)) return true;
  wfc::message_box(caption, "The picture \"" + wfc::shown_path(path) + "\" cannot be written:\n\r" + why,
                   wfc::Icon::error);
  return false;
}

bool ClipboardBitmap(TBitmap& out) { return wfc::clipboard_bitmap(out); }

}  // namespace vcl
