#pragma once

#include "platform/control_array.hpp"
#include "platform/form.hpp"

#include <memory>
#include <string>

namespace lum {

class CommandButton;
class Image;
class Label;
class Line;
class MultiLineTextBox;

// A window that shows one help text file of the program's data directory (AppDataPlaces,
// so tests can point it elsewhere). The file is read
// once, when the window is built; the text box may be edited, the file is never written.
// A file that cannot be read leaves the box empty and says so in a message box.
class HelpTextWindow : public Form {
    Q_OBJECT
public:
    const std::string& fileName() const { return fileName_; }

    MultiLineTextBox* txtHilfe = nullptr;
    CommandButton* cmdSchließen = nullptr;

protected:
    HelpTextWindow(const QString& name, const QString& caption, int clientHeightTwips, std::string fileName,
                   Qt::WindowFlags frame);
    void Form_Load() override;

private:
    void cmdSchließen_Click();

    std::string fileName_;
};

// "Hilfe zum Programm": how to use the program, from "LUM-HLP.txt". No close button in
// the title bar; only "Schließen" closes it.
class LUMF3 : public HelpTextWindow {
    Q_OBJECT
public:
    LUMF3();
};

// "Erläuterungen zum Hardwaremodul": the display module, from "LUM-HWM.txt".
class LUMF4 : public HelpTextWindow {
    Q_OBJECT
public:
    LUMF4();
};

// "Information Autoren und Version": name and version of the program and a contact.
// Fixed content; not shown in the task bar.
class LUMF2 : public Form {
    Q_OBJECT
public:
    LUMF2();
    ~LUMF2() override;

    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    std::unique_ptr<ControlArray<Label>> Label4; // 1 ... 6
    Image* Image1 = nullptr;
    CommandButton* cmdSchließen = nullptr;
    // The blue frame: Line2 top and bottom, Line1 left and right.
    std::unique_ptr<ControlArray<Line>> Line1;
    std::unique_ptr<ControlArray<Line>> Line2;

private:
    void buildLabels();
    void buildFrame();
    void cmdSchließen_Click();
};

} // namespace lum
