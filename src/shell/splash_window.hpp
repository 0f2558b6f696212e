#pragma once

#include "platform/control_array.hpp"
#include "platform/form.hpp"

class QTimer;

namespace lum {

class Image;
class Label;

// The start-up window: a picture without border or title bar. Three seconds after it
// has loaded, its timer runs the loading sequence, then opens the main window and
// unloads the splash.
class frmStartBild : public Form {
    Q_OBJECT
public:
    frmStartBild();

    Image* Image1;
    Label* lblBauGru;
    Label* lblKurFor;
    Label* lblVerNum;
    Label* lblDatIni;
    Label* lblDatRan;
    ControlArray<Label> lblDatFor; // the ten progress blocks
    QTimer* tmrStaTim1;

    void tmrStaTim1_Timer();

protected:
    void Form_Load() override;
    // Only the window itself closes it; there is nothing to close it with.
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Sequence { NotStarted, Running, Finished };
    void runLoadingSequence();

    Sequence sequence_ = Sequence::NotStarted;
};

} // namespace lum
