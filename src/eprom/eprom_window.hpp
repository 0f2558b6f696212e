#pragma once

#include "platform/form.hpp"

namespace lum {

class CommandButton;

// "EPROM-Erstellung": the EPROM image builder.
class LUMF5 : public Form {
    Q_OBJECT
public:
    LUMF5();
    CommandButton* cmdSchließen;
};

} // namespace lum
