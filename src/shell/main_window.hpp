#pragma once

#include <QWidget>

namespace lum {

// The main window "Punktmatrixanzeige LUM".
class LUM : public QWidget {
    Q_OBJECT
public:
    explicit LUM(QWidget* parent = nullptr);
};

} // namespace lum
