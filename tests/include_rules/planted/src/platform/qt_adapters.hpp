// The one place where text crosses between std and Qt: no fault.
#include <QString>

#include <string>

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }
