/*
 * Passes the parent on to QWidget and adds no content or behaviour.
 */
#include "framework/widgets/empty_view.h"

namespace qor {

CEmptyView::CEmptyView(QWidget* parent) : QWidget(parent) {}

}  // namespace qor
