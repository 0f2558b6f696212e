// The two help text windows.
#include "shell/info_windows.hpp"

#include "common/colors.hpp"
#include "common/lum_error.hpp"
#include "common/quoted.hpp"
#include "platform/command_button.hpp"
#include "platform/data_places_override.hpp"
#include "platform/layout_font.hpp"
#include "platform/message_boxes.hpp"
#include "platform/multi_line_text_box.hpp"
#include "platform/qt_adapters.hpp"
#include "platform/twips_geometry.hpp"
#include "shell/help_text_file.hpp"

namespace lum {

namespace {

constexpr int kHelpClientWidth = 6930;

} // namespace

HelpTextWindow::HelpTextWindow(const QString& name, const QString& caption, int clientHeightTwips, std::string fileName,
                               Qt::WindowFlags frame)
    : fileName_(std::move(fileName))
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(frame);
    setBackColor(ToQColor(kLightGrey));
    setClientSizeTwips(kHelpClientWidth, clientHeightTwips);
    // A fixed size also keeps the window manager from offering to maximise it.
    setFixedSize(size());
    const QFont arial = LayoutFont(QStringLiteral("Arial"), 9.75);

    txtHilfe = new MultiLineTextBox(&client(), QStringLiteral("txtHilfe"));
    PlaceInTwips(*txtHilfe, {0, 0, 6945, 5370});
    txtHilfe->setFont(arial);
    txtHilfe->setLocked(false);
    txtHilfe->setTabChangesFocus(true);
    // Wrapping "at word boundaries or anywhere" takes time that grows with the square of
    // an unbroken run, so a long line without blanks would freeze the window. Words
    // wider than the box run past its edge instead.
    txtHilfe->setWordWrapMode(QTextOption::WordWrap);

    cmdSchließen = new CommandButton(&client(), QStringLiteral("cmdSchließen"), QStringLiteral("Schließen"));
    PlaceInTwips(*cmdSchließen, {2730, 5460, 1590, 540});
    cmdSchließen->setFont(LayoutFont(QStringLiteral("Arial"), 9.75, true));
    connect(cmdSchließen, &CommandButton::Click, this, &HelpTextWindow::cmdSchließen_Click);
    setEscapeButton(*cmdSchließen);
}

void HelpTextWindow::Form_Load()
{
    // Before the places are known, the message can only speak of them in general.
    QString directory = QStringLiteral("das Verzeichnis der Programmdaten");
    try {
        const DataPlaces places = AppDataPlaces();
        directory = QStringLiteral("das Verzeichnis „") + ToQString(places.dataDirectory) + QStringLiteral("“");
        txtHilfe->setPlainText(ToQString(DisplayedHelpText(ReadHelpTextFile(places.dataFile(fileName_)))));
    } catch (const LumError& error) {
        txtHilfe->clear();
        Messages().ok(windowTitle(), ToQString(error.what())
                                         + QStringLiteral("\n\nDas Fenster bleibt leer. Legen Sie die Datei ")
                                         + ToQString(Quoted(fileName_)) + QStringLiteral(" in ") + directory
                                         + QStringLiteral(" und öffnen Sie das Fenster erneut."));
    }
}

void HelpTextWindow::cmdSchließen_Click() { unload(); }

LUMF3::LUMF3()
    : HelpTextWindow(QStringLiteral("LUMF3"), QStringLiteral("Hilfe zum Programm"), 6150, "LUM-HLP.txt",
                     Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{}

LUMF4::LUMF4()
    : HelpTextWindow(QStringLiteral("LUMF4"), QStringLiteral("Erläuterungen zum Hardwaremodul"), 6165, "LUM-HWM.txt",
                     Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowCloseButtonHint)
{}

} // namespace lum
