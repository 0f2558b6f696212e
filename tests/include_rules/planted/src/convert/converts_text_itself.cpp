// A window that converts text between std and Qt itself: the include check must refuse it.
#include <QString>

#include <string>

QString Shown(const std::string& text) { return QString::fromStdString(text); }

std::string Typed(const QString& text) { return text.toStdString(); }
