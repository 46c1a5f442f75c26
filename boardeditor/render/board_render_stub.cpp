// Stand-in for the drawing code while it is written elsewhere: only the redraw request.
#include "boardeditor/render/board_render.h"

namespace kvrmap {
namespace {
std::function<void()> redraw_handler;
}
void SetRedrawRequestHandler(std::function<void()> handler) { redraw_handler = std::move(handler); }
void RequestBoardRedraw() {
  if (redraw_handler) redraw_handler();
}
}  // namespace kvrmap
