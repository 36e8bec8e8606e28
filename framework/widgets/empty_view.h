#pragma once

#include <QWidget>

#include "framework/widgets/qor_view.h"

namespace qor {

// The view of a program whose own view has not been given: an empty client area.
class CEmptyView : public QWidget, public CQorView {
  Q_OBJECT
 public:
  explicit CEmptyView(QWidget* parent = nullptr);
};

}  // namespace qor
