#include "messaging/common/widgets/gone_item.h"

#include <QMetaObject>
#include <QWidget>

#include "platform/message_box.h"

namespace qor {

void CloseGoneItemViewer(QWidget* frame, bool listTold, const char* goneText) {
  if (!listTold) ShowAppMessage(goneText, MessageButtons::kOk, MessageIcon::kWarning);
  QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace qor
