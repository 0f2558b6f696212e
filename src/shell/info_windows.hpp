#pragma once

#include "platform/form.hpp"

namespace lum {

class CommandButton;

// "Information Autoren und Version": name and version of the program.
class LUMF2 : public Form {
    Q_OBJECT
public:
    LUMF2();
    CommandButton* cmdSchließen;
};

// "Hilfe zum Programm": the help text.
class LUMF3 : public Form {
    Q_OBJECT
public:
    LUMF3();
    CommandButton* cmdSchließen;
};

// "Erläuterungen zum Hardwaremodul": the hardware module explained.
class LUMF4 : public Form {
    Q_OBJECT
public:
    LUMF4();
    CommandButton* cmdSchließen;
};

} // namespace lum
