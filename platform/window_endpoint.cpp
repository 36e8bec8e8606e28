/*
 * Turns bus calls into queued functors on the owning registration, which then runs Dispatch or
 * emits the activation signal in its own thread.
 */
#include "platform/window_endpoint.h"

#include "platform/window_registration.h"

namespace qor {

WindowEndpoint::WindowEndpoint(WindowRegistration* owner) : QObject(owner), owner_(owner) {}

void WindowEndpoint::Post(uint message, qlonglong wParam, qlonglong lParam) {
  // owner_ is also the context object, so Qt drops a queued call whose registration is destroyed
  // first.
  QMetaObject::invokeMethod(
      owner_, [owner = owner_, message, wParam, lParam] { owner->Dispatch(message, wParam, lParam); },
      Qt::QueuedConnection);
}

void WindowEndpoint::Activate() {
  QMetaObject::invokeMethod(
      owner_, [owner = owner_] { emit owner->activationRequested(); }, Qt::QueuedConnection);
}

}  // namespace qor
