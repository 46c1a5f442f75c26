/*
 * Wraps a Qt widget as a top-level window that reports its life as events on the owning TopWindow.
 * TopWindow makes the widget on the first create and owns it from then on. NativeTop keeps a back
 * pointer to the owner and turns each close request into ev::close, which can veto it, followed by
 * ev::destroy.
 */
#include "platform/wfc/window.h"

#include <QCloseEvent>
#include <QWidget>

#include "platform/base/codepage.h"

namespace wfc {
namespace {

class NativeTop : public QWidget {
 public:
  explicit NativeTop(TopWindow* owner) : owner_(owner) {}
  void detach() { owner_ = nullptr; }

 protected:
  // A true answer from the ev::close handlers vetoes the close. ev::destroy is raised only once
  // the close has been accepted.
  void closeEvent(QCloseEvent* e) override {
    if (owner_ && owner_->raise(ev::close)) {
      e->ignore();
      return;
    }
    e->accept();
    if (owner_) owner_->raise(ev::destroy);
  }

 private:
  TopWindow* owner_;
};

}  // namespace

struct TopWindow::Impl {
  NativeTop* widget = nullptr;
};

TopWindow::TopWindow() : impl_(std::make_unique<Impl>()) {}

TopWindow::~TopWindow() {
  if (impl_->widget) {
    // Clearing the back pointer first stops the widget from raising events on an owner that is
    // being destroyed.
    impl_->widget->detach();
    delete impl_->widget;
  }
}

bool TopWindow::create(const std::string& caption, int width, int height) {
  // A second call changes nothing and still reports success.
  if (impl_->widget) return true;
  impl_->widget = new NativeTop(this);
  impl_->widget->setWindowTitle(from_cp1252(caption));
  impl_->widget->resize(width, height);
  raise(ev::create);
  return true;
}

bool TopWindow::created() const { return impl_->widget != nullptr; }
void TopWindow::show() {
  if (impl_->widget) impl_->widget->show();
}
void TopWindow::close() {
  if (impl_->widget) impl_->widget->close();
}
void TopWindow::set_caption(const std::string& caption) {
  if (impl_->widget) impl_->widget->setWindowTitle(from_cp1252(caption));
}
Rect TopWindow::rect() const {
  if (!impl_->widget) return {};
  QRect g = impl_->widget->frameGeometry();
  return {g.x(), g.y(), g.width(), g.height()};
}
void* TopWindow::native() const { return impl_->widget; }

}  // namespace wfc
