#include "framework/widgets/empty_view.h"

CEmptyView::CEmptyView(QWidget* parent) : QWidget(parent) {}
