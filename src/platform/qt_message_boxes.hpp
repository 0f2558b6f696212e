#pragma once

#include "platform/message_boxes.hpp"

namespace lum {

// Real, application-modal QMessageBoxes with German button texts.
class QtMessageBoxes : public MessageBoxes {
public:
    void ok(const QString& title, const QString& text) override;
    bool yesNo(const QString& title, const QString& text) override;
};

} // namespace lum
