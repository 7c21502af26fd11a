#include "GuiMailbox.h"

#include <utility>

GuiMailbox::GuiMailbox(QObject* owner) : owner_(owner) {}

bool GuiMailbox::post(std::function<void()> call) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!owner_) return false;
    // Posting under the lock: close() cannot return, and the owner cannot be
    // destroyed, while the event is being queued.
    return QMetaObject::invokeMethod(owner_, std::move(call), Qt::QueuedConnection);
}

void GuiMailbox::close() {
    std::lock_guard<std::mutex> lock(mutex_);
    owner_ = nullptr;
}
