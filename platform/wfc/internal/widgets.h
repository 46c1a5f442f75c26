#pragma once
// The widget classes behind the control kinds that Qt has no exact match for.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/wfc/internal/qt_form.h"

class QHBoxLayout;

namespace media {
class ClipPlayer;
}

namespace wfc::detail {

// Paint areas, painted frames, labels and picture boxes show an image that handlers draw into.
// A check box whose text wraps onto further lines within its width (a Qt check box keeps one line). The
// property "word_wrap" tells the caption check to measure it wrapped.
class WWrapCheckBox : public QCheckBox {
 public:
  WWrapCheckBox(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// A multi-line push button: its caption, centred, breaks at blanks onto further lines when it does not
// fit the button's width (a Qt push button keeps one line). The property "word_wrap" tells the caption
// check to measure it wrapped.
class WWrapButton : public QPushButton {
 public:
  WWrapButton(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class WPaintArea : public QFrame {
 public:
  WPaintArea(Form::Impl* form, int id, QWidget* parent) : QFrame(parent), form_(form), id_(id) {}
  QImage& screen();
  void detach() { form_ = nullptr; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Form::Impl* form_;
  int id_;
  QImage screen_;
};

class WSplitBar : public QFrame {
 public:
  WSplitBar(Form::Impl* form, int id, bool vertical, QWidget* parent);
  bool vertical() const { return vertical_; }
  void set_margins(int before, int after) {
    before_ = before;
    after_ = after;
  }
  // Moves the bar to `pos` (held within the margins) and reports the move.
  void drag_to(int pos);
  void detach() { form_ = nullptr; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  int clamp(int pos) const;
  Form::Impl* form_;
  int id_;
  bool vertical_;
  int before_ = 0;
  int after_ = 0;
  bool dragging_ = false;
  int grab_ = 0;
  int start_ = 0;
};

class WStatusBar : public QFrame {
 public:
  explicit WStatusBar(QWidget* parent, bool grip);
  void set_panes(const std::vector<int>& widths);
  void set_text(int pane, const QString& text);
  QString text(int pane) const;

 private:
  QHBoxLayout* layout_;
  std::vector<QLabel*> panes_;
  bool grip_;
};

class WUpDown : public QWidget {
 public:
  WUpDown(Form::Impl* form, int id, bool vertical, QWidget* parent);
  int min = 0;
  int max = 100;
  int pos = 0;
  int step_size = 1;
  bool wrap = false;
  // One arrow press: +1 up, -1 down. Raises delta_position first; a handled one refuses the move.
  void step(int direction);
  void detach() { form_ = nullptr; }

 private:
  Form::Impl* form_;
  int id_;
};

class WPictureBox : public QFrame {
 public:
  WPictureBox(QWidget* parent) : QFrame(parent) {}
  QImage picture;
  bool scaled = false;
  bool centered = false;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class WComboBox : public QComboBox {
 public:
  WComboBox(Form::Impl* form, int id, QWidget* parent) : QComboBox(parent), form_(form), id_(id) {}
  bool sorted = false;
  bool shown = false;
  void detach() { form_ = nullptr; }
  void showPopup() override;
  void hidePopup() override;

 private:
  Form::Impl* form_;
  int id_;
};

class WListBox : public QListWidget {
 public:
  explicit WListBox(QWidget* parent) : QListWidget(parent) {}
  bool sorted = false;
};

// The clip control: the media layer's clip player, reporting its stops as the control's event.
class WClip : public QFrame {
 public:
  WClip(Form::Impl* form, int id, QWidget* parent);
  media::ClipPlayer* player() const { return player_; }
  void detach() { form_ = nullptr; }

 private:
  Form::Impl* form_;
  int id_;
  media::ClipPlayer* player_ = nullptr;
};

}  // namespace wfc::detail
